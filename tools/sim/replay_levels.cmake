# Plays the committed solutions of the first six levels (the built-in order plays the
# files 1, 2, 3, 4, 100 and 101) one after another in one simulator run from a fresh
# in-memory store, and checks from the simulator's output that each level is won in
# turn, with no loss, timeout or script error, and that the store ends on level 7.
#   cmake -DSIM=<kerbside-sim> -DCONTENT=<content folder> -DWORK=<scratch folder> -P replay_levels.cmake
set(files 1 2 3 4 100 101)
file(MAKE_DIRECTORY "${WORK}")
set(script "")
foreach(n IN LISTS files)
  file(READ "${CONTENT}/Levels/${n}.solution" text)
  string(APPEND script "# Levels/${n}.solution\n${text}\n")
endforeach()
file(WRITE "${WORK}/levels.script" "${script}")

execute_process(COMMAND "${SIM}" --data-dir "${CONTENT}" --save :memory: --script "${WORK}/levels.script"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORK}/levels.jsonl" "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kerbside-sim exited with ${rc}: ${err}")
endif()

# Semicolons separate CMake list items; keep them out of the lines.
string(REPLACE ";" "," out "${out}")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(wins "")
set(ended FALSE)
foreach(line IN LISTS lines)
  string(JSON event GET "${line}" event)
  if(event STREQUAL "win")
    string(JSON level GET "${line}" level)
    list(APPEND wins ${level})
  elseif(event MATCHES "^(lose|timeout|error)$")
    message(FATAL_ERROR "Replay went wrong (see ${WORK}/levels.jsonl): ${line}")
  elseif(event STREQUAL "end")
    set(ended TRUE)
    string(JSON level GET "${line}" level)
    string(JSON left GET "${line}" passengers)
    if(NOT level EQUAL 7 OR NOT left EQUAL 0)
      message(FATAL_ERROR "Replay ended on level ${level} with ${left} passengers on the board: ${line}")
    endif()
  endif()
endforeach()
if(NOT wins STREQUAL "1;2;3;4;5;6" OR NOT ended)
  message(FATAL_ERROR "Expected wins of levels 1 to 6 in turn and an end report, got wins '${wins}' (see ${WORK}/levels.jsonl)")
endif()
message(STATUS "Levels 1 to 6 won in turn")
