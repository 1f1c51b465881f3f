# The file-handle test of start-up: with the process allowed only a few open
# files, fewer than 12 opens of sound.dbs succeed at once, and the program
# says so on the text screen and ends with exit code 0 before graphics.
foreach(var KELVORIN DATA WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_handles.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KELVORIN_HEADLESS=1 sh -c "ulimit -n 12 && exec \"$0\"" ${KELVORIN}
  WORKING_DIRECTORY ${WORK}/data
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "^\nInitializing Kelvorin V1\\.11\\.\\.\\.\nNot enough file handles\\. ([0-9]+)$")
  message(FATAL_ERROR "unexpected output:\n${out}")
endif()
if(NOT CMAKE_MATCH_1 LESS 12)
  message(FATAL_ERROR "the count ${CMAKE_MATCH_1} is not below 12")
endif()
