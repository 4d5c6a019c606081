# Runs a session script that saves "before.dxf" and then one or more "after-*.dxf", and fails
# unless every later save is byte for byte the first: the editor left the drawing as it was.
# Arguments: -DKYHOST= -DDRAWING= -DSCRIPT= -DFOLDER=
include(${CMAKE_CURRENT_LIST_DIR}/RunSessionScript.cmake)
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
