# cmake -DKYHOST= -DARGUMENTS= -DSCRIPT= -DEXIT= -DERROR_TEXT= -P ExpectExit.cmake
# Runs a scenario that must end with exit code EXIT and say ERROR_TEXT among its errors.
execute_process(COMMAND ${KYHOST} ${ARGUMENTS} --script ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ExpectRunResult.cmake)
expect_run_result(${SCRIPT} "${code}" "${output}" "${errors}" "${EXIT}" "${ERROR_TEXT}" "")
