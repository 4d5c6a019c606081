# Runs a session script through kyhost in a fresh folder, where it saves its drawings, and fails
# unless it exits 0. Included by the checks of what the script saved.
# Arguments: -DKYHOST= -DDRAWING= -DSCRIPT= -DFOLDER=
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${KYHOST} ${DRAWING} --script ${SCRIPT} WORKING_DIRECTORY ${FOLDER}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kyhost exited with ${result}:\n${output}")
endif()
