# One end-to-end run, twice: KELVORIN (the program) runs headless in a fresh
# copy of DATA under WORK with SCRIPT as its input; it must exit 0, both runs
# must write the same shots byte for byte, and CHECK (when given) is run on
# the first run's shots with CHECKARGS. ARGS (optional) are the program's
# command-line words; EXPECT (optional) names shots that must have been
# written; OUTMATCH and OUTNOT (optional) are patterns the program's
# output must and must not hold. SAME (optional) names shots that must all
# be identical, DIFFER shots that must differ from the first of SAME.
# WAV (optional) names a file under the shots that the run's sound is
# captured into; it too must be the same in both runs.
# ENV (optional) holds NAME=VALUE words for the program's environment.
# SOUNDCFG (optional) is written as
# saver\sound.cfg first, in printf's notation ("\\001\\000").
# PUTFILE and PUTTEXT (optional): a file of the data folder written with
# that text first (a damaged saved game, for instance).
foreach(var KELVORIN DATA WORK SCRIPT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_e2e.cmake needs -D${var}=...")
  endif()
endforeach()

function(run_once name)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/shots)
  # Unit tests running beside this one make and delete scratch files in the
  # data folder; one that vanishes during the copy is no part of the game.
  file(COPY ${DATA}/ DESTINATION ${dir}/data
    PATTERN "testtmp*" EXCLUDE PATTERN "test_*" EXCLUDE PATTERN "fdgfiles_*" EXCLUDE PATTERN "fdgtexthalf.raw" EXCLUDE)
  if(DEFINED SOUNDCFG)
    execute_process(COMMAND printf "${SOUNDCFG}" OUTPUT_FILE ${dir}/data/saver/sound.cfg)
  endif()
  if(DEFINED PUTFILE)
    file(WRITE ${dir}/data/${PUTFILE} "${PUTTEXT}")
  endif()
  set(capture "")
  if(DEFINED WAV)
    set(capture KELVORIN_AUDIO_CAPTURE=${dir}/shots/${WAV})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KELVORIN_HEADLESS=1 KELVORIN_SCRIPT=${SCRIPT} KELVORIN_SHOTS=${dir}/shots ${ENV}
            ${capture} ${KELVORIN} ${ARGS}
    WORKING_DIRECTORY ${dir}/data
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(NOT out MATCHES "Initializing Kelvorin V1\\.11\\.\\.\\.")
    message(FATAL_ERROR "run ${name}: no start-up line\nstdout: ${out}")
  endif()
  if(NOT out MATCHES "Exiting Kelvorin\\.\\.\\.")
    message(FATAL_ERROR "run ${name}: no exit line\nstdout: ${out}")
  endif()
  if(DEFINED OUTMATCH AND NOT out MATCHES "${OUTMATCH}")
    message(FATAL_ERROR "run ${name}: no \"${OUTMATCH}\" in\n${out}")
  endif()
  if(DEFINED OUTNOT AND out MATCHES "${OUTNOT}")
    message(FATAL_ERROR "run ${name}: \"${OUTNOT}\" in\n${out}")
  endif()
endfunction()

run_once(first)
run_once(second)

file(GLOB shots RELATIVE ${WORK}/first/shots ${WORK}/first/shots/*.png ${WORK}/first/shots/*.wav)
if(NOT shots)
  message(FATAL_ERROR "the run wrote no shots")
endif()
foreach(shot ${shots})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/shots/${shot} ${WORK}/second/shots/${shot}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${shot} differs between two runs of the same script")
  endif()
endforeach()

foreach(shot ${EXPECT})
  if(NOT EXISTS ${WORK}/first/shots/${shot})
    message(FATAL_ERROR "the run wrote no ${shot}")
  endif()
endforeach()

foreach(shot ${SAME})
  list(GET SAME 0 base)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/shots/${base} ${WORK}/first/shots/${shot}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${shot} differs from ${base}")
  endif()
endforeach()
foreach(shot ${DIFFER})
  list(GET SAME 0 base)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/shots/${base} ${WORK}/first/shots/${shot}
                  RESULT_VARIABLE differ)
  if(NOT differ)
    message(FATAL_ERROR "${shot} is the same as ${base}")
  endif()
endforeach()

if(DEFINED CHECK)
  execute_process(COMMAND ${CHECK} ${CHECKARGS} WORKING_DIRECTORY ${WORK}/first/shots
                  RESULT_VARIABLE bad OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(bad)
    message(FATAL_ERROR "check failed:\n${out}")
  endif()
endif()
