# cmake -DKYHOST=<program> -DSCRIPT=<name.kys> -DABORT_MODULE=<module> -P ExpectExit.cmake
# Runs kyhost on a script of this folder and checks the exit code and the error stream that the
# script's header comments name: "# exit: N", "# stderr: TEXT" (a part of it), and "# module:
# none", "# module: abort" (the test module whose command ends the host) or "# module: missing".
get_filename_component(folder ${CMAKE_SCRIPT_MODE_FILE} DIRECTORY)
file(STRINGS ${folder}/${SCRIPT} header LIMIT_COUNT 4 REGEX "^# [a-z]+: ")
set(arguments "")
foreach(line ${header})
  if(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# stderr: (.+)$")
    set(expected_error "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# module: none$")
    list(APPEND arguments --no-module)
  elseif(line MATCHES "^# module: abort$")
    list(APPEND arguments --module ${ABORT_MODULE})
  elseif(line MATCHES "^# module: missing$")
    list(APPEND arguments --module ${folder}/no-such-module.so)
  endif()
endforeach()
execute_process(COMMAND ${KYHOST} ${arguments} --script ${SCRIPT}
                WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code STREQUAL expected_exit)
  message(FATAL_ERROR "${SCRIPT}: exit code ${code}, expected ${expected_exit}\n${output}${errors}")
endif()
string(FIND "${errors}" "${expected_error}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${SCRIPT}: the errors lack \"${expected_error}\":\n${errors}")
endif()
