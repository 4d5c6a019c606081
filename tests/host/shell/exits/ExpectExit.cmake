# cmake -DKYHOST=<program> -DSCRIPT=<name.kys> -DTEST_MODULE=<module> -P ExpectExit.cmake
# Runs kyhost on a script of this folder and checks its exit code and output against the
# script's header comments: "# exit: N", "# stderr: TEXT" and "# stdout: TEXT" (a part of each),
# and which module to start with: "# module: none", "test" (the test module, with the commands
# ABORTNOW and TESTDIALOG) or "missing".
get_filename_component(folder ${CMAKE_SCRIPT_MODE_FILE} DIRECTORY)
file(STRINGS ${folder}/${SCRIPT} header LIMIT_COUNT 5 REGEX "^# [a-z]+: ")
set(arguments "")
foreach(line ${header})
  if(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# stderr: (.+)$")
    set(expected_error "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# stdout: (.+)$")
    set(expected_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# module: none$")
    list(APPEND arguments --no-module)
  elseif(line MATCHES "^# module: test$")
    list(APPEND arguments --module ${TEST_MODULE})
  elseif(line MATCHES "^# module: missing$")
    list(APPEND arguments --module ${folder}/no-such-module.so)
  endif()
endforeach()
execute_process(COMMAND ${KYHOST} ${arguments} --script ${SCRIPT}
                WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
include(${folder}/../../../cmake/ExpectRunResult.cmake)
expect_run_result(${SCRIPT} "${code}" "${output}" "${errors}" "${expected_exit}" "${expected_error}"
                  "${expected_output}")
