# cmake -DKYHOST= -DARGUMENTS= -DSCRIPT= -DEXIT= -DERROR_TEXT= -P ExpectExit.cmake
# Runs a scenario that must end with exit code EXIT and say ERROR_TEXT among its errors.
execute_process(COMMAND ${KYHOST} ${ARGUMENTS} --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code STREQUAL EXIT)
  message(FATAL_ERROR "${SCRIPT}: exit code ${code}, expected ${EXIT}\n${output}${errors}")
endif()
string(FIND "${errors}" "${ERROR_TEXT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${SCRIPT}: the errors lack \"${ERROR_TEXT}\":\n${errors}")
endif()
