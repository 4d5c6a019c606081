include(GoogleTest)

# The real drawings the DXF tests round-trip: beside the checkout in CI (../shared/corpus), or
# wherever KY_CORPUS_DIR (in the environment or the cache) says. Tests skip when it is absent and
# say so, and CTest counts them as skipped.
if(DEFINED ENV{KY_CORPUS_DIR})
  set(ky_corpus_default $ENV{KY_CORPUS_DIR})
else()
  get_filename_component(ky_corpus_default ${PROJECT_SOURCE_DIR}/../shared/corpus ABSOLUTE)
endif()
set(KY_CORPUS_DIR ${ky_corpus_default} CACHE PATH "Folder of real DXF drawings the tests round-trip")

# Tests keep the dialog settings they write in the build folder, not in the user's configuration,
# however CTest is started: the file below is read with the tests, and every test inherits the
# environment it gives CTest.
file(WRITE ${PROJECT_BINARY_DIR}/TestEnvironment.cmake
     "set(ENV{KYHOST_SETTINGS} \"${PROJECT_BINARY_DIR}/test-settings.ini\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/TestEnvironment.cmake)

# ky_add_gtest(NAME <target> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest program whose cases CTest lists one by one.
function(ky_add_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KY_SOURCE_DIR=${PROJECT_SOURCE_DIR};KY_CORPUS_DIR=${KY_CORPUS_DIR}"
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
