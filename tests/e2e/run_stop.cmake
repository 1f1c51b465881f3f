# A start-up or a game that must stop on a missing or damaged file: the
# program (KELVORIN) runs headless in a fresh copy of DATA under WORK, with
# REMOVE (a file of the copy, optional) deleted and CUT (a file, optional)
# cut to 40 bytes; SCRIPT (optional) is its input and ENV (optional)
# NAME=VALUE words for its environment. It must exit with a code other than
# 0 and print OUTMATCH.
foreach(var KELVORIN DATA WORK OUTMATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_stop.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
if(DEFINED REMOVE)
  file(REMOVE ${WORK}/data/${REMOVE})
endif()
if(DEFINED CUT)
  execute_process(COMMAND truncate -s 40 ${WORK}/data/${CUT})
endif()
set(script "")
if(DEFINED SCRIPT)
  set(script KELVORIN_SCRIPT=${SCRIPT})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KELVORIN_HEADLESS=1 ${script} ${ENV} ${KELVORIN}
  WORKING_DIRECTORY ${WORK}/data
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "exit 0, which a caller cannot tell from a quit\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "${OUTMATCH}")
  message(FATAL_ERROR "exit ${rc} without \"${OUTMATCH}\"\nstdout: ${out}\nstderr: ${err}")
endif()
