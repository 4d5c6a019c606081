include(GoogleTest)

# ky_add_gtest(NAME <target> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest program whose cases CTest lists one by one.
function(ky_add_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
