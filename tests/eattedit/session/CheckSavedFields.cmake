# Runs a session script in a fresh folder, then has ezdxf check the fields of every drawing the
# script saved (field_objects.py). Arguments: -DKYHOST= -DDRAWING= -DSCRIPT= -DFOLDER= -DCHECKER=
include(${CMAKE_CURRENT_LIST_DIR}/RunSessionScript.cmake)
execute_process(COMMAND /usr/bin/python3 -c "import ezdxf" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
if(missing)
  message(FATAL_ERROR "python3-ezdxf is missing under /usr/bin/python3 (scripts/deps.sh installs it)")
endif()
execute_process(COMMAND /usr/bin/python3 ${CHECKER} ${SCRIPT} ${FOLDER} RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ezdxf reads the saved fields otherwise:\n${output}")
endif()
