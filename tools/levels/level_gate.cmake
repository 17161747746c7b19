# The gate of one shipped level: kerbside-levels validate finds nothing to fix, solve
# proves it can be won, a .solution script lies beside it, and kerbside-sim plays that
# script on the real game to a win with no loss, timeout or script error.
#   cmake -DLEVELS=<kerbside-levels> -DSIM=<kerbside-sim> -DCONTENT=<content folder>
#         -DLEVEL=<level file> -DWORK=<scratch folder> -P level_gate.cmake
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${LEVELS}" validate "${LEVEL}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "validate: ${out}${err}")
endif()

execute_process(COMMAND "${LEVELS}" solve "${LEVEL}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "solve exited with ${rc}: ${out}${err}")
endif()
message(STATUS "${out}")

string(REGEX REPLACE "\\.json$" ".solution" solution "${LEVEL}")
if(NOT EXISTS "${solution}")
  message(FATAL_ERROR "${LEVEL} has no ${solution}: every shipped level comes with the taps that win it")
endif()

# Stored level 2: no tutorial, and the waiting slots a player has open until level 100.
execute_process(COMMAND "${SIM}" --data-dir "${CONTENT}" --save :memory: --level 2 --level-file "${LEVEL}"
                        --script "${solution}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORK}/replay.jsonl" "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kerbside-sim exited with ${rc}: ${err}")
endif()
string(REPLACE ";" "," out "${out}")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(won FALSE)
foreach(line IN LISTS lines)
  string(JSON event GET "${line}" event)
  if(event STREQUAL "win")
    set(won TRUE)
  elseif(event MATCHES "^(lose|timeout|error)$")
    message(FATAL_ERROR "The replay of ${solution} went wrong (see ${WORK}/replay.jsonl): ${line}")
  endif()
endforeach()
if(NOT won)
  message(FATAL_ERROR "The replay of ${solution} did not win (see ${WORK}/replay.jsonl)")
endif()
