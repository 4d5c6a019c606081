# Runs a session script that saves "before.dxf" and then one or more "after-*.dxf", and fails
# unless every later save is byte for byte the first: the editor left the drawing as it was.
# Arguments: -DKYHOST= -DDRAWING= -DSCRIPT= -DFOLDER=
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${KYHOST} ${DRAWING} --script ${SCRIPT} WORKING_DIRECTORY ${FOLDER}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kyhost exited with ${result}:\n${output}")
endif()
file(GLOB afters ${FOLDER}/after-*.dxf)
if(NOT EXISTS ${FOLDER}/before.dxf OR NOT afters)
  message(FATAL_ERROR "the script saved no before.dxf and after-*.dxf to compare")
endif()
foreach(after ${afters})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/before.dxf ${after} RESULT_VARIABLE differs)
  if(differs)
    get_filename_component(name ${after} NAME)
    message(FATAL_ERROR "${name} differs from before.dxf")
  endif()
endforeach()
