# expect_run_result(NAME CODE OUTPUT ERRORS EXIT ERROR_TEXT OUTPUT_TEXT): fails the check unless a
# run of NAME ended with exit code EXIT and said ERROR_TEXT among its errors and OUTPUT_TEXT in
# its output (an empty text is always there).
function(expect_run_result name code output errors exit error_text output_text)
  if(NOT code STREQUAL exit)
    message(FATAL_ERROR "${name}: exit code ${code}, expected ${exit}\n${output}${errors}")
  endif()
  string(FIND "${errors}" "${error_text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: the errors lack \"${error_text}\":\n${errors}")
  endif()
  string(FIND "${output}" "${output_text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: the output lacks \"${output_text}\":\n${output}")
  endif()
endfunction()
