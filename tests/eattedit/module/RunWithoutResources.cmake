# cmake -DTEST=<program> -DHOST=<libkyhost.so> -DFOLDER=<empty folder> -P RunWithoutResources.cmake
# Runs a test program from a folder of its own, with its copy of the host library, so that the
# folders searched for the resource module hold none.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${TEST} ${HOST} DESTINATION ${FOLDER})
get_filename_component(program ${TEST} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${FOLDER} ${FOLDER}/${program}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${program} failed (${code}):\n${output}${errors}")
endif()
