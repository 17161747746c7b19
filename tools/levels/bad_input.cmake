# kerbside-levels on bad input: one clear message and its exit code, never a crash or a
# hang. A file that cannot be read as a level exits 2, a search stopped by a limit 3, a
# level that cannot be won 1; options out of range are refused with exit 2.
#   cmake -DLEVELS=<kerbside-levels> -DCONTENT=<content folder> -DWORK=<scratch folder> -P bad_input.cmake
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/not-json.json" "this is no level {")
file(WRITE "${WORK}/not-a-level.json" "[1, 2, 3]")
file(WRITE "${WORK}/too-large.json" "{\"gridX\": 100000, \"gridY\": 1, \"cellMatrix\": [], \"busConfigs\": []}")
# The blue bus never fills, so the red passengers can only wait, in two slots.
file(WRITE "${WORK}/lost.json" "{\"gridX\": 1, \"gridY\": 3, \"cellMatrix\": [
  {\"cellArray\": [{\"passengers\": [{\"color\": 4}]}]},
  {\"cellArray\": [{\"passengers\": [{\"color\": 4}]}]},
  {\"cellArray\": [{\"passengers\": [{\"color\": 5}]}]}],
  \"busConfigs\": [{\"color\": 5, \"passengerCapacity\": 1}, {\"color\": 4, \"passengerCapacity\": 2}]}")

set(cases
  "2|solve|${WORK}/not-json.json"
  "2|solve|${WORK}/not-a-level.json"
  "2|solve|${WORK}/too-large.json"
  "2|solve|${WORK}"
  "2|solve|${WORK}/missing.json"
  "3|solve|--max-states|2|${CONTENT}/Levels/101.json"
  "1|solve|--slots|2|${WORK}/lost.json"
  "2|solve|--slots|0|${CONTENT}/Levels/1.json"
  "2|generate|--seed|1|--colours|11|-o|${WORK}/g.json"
  "2|generate|--seed|1|--cols|2|--rows|2|--max-moves|30|-o|${WORK}/g.json"
  "2|generate|--seed|1|--slack|5|-o|${WORK}/g.json"
  "3|generate|--seed|1|--max-states|1|--attempts|3|-o|${WORK}/g.json")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments expected)
  execute_process(COMMAND "${LEVELS}" ${arguments} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL expected OR "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "kerbside-levels ${arguments}: exit ${rc} (expected ${expected}), message \"${err}\", output \"${out}\"")
  endif()
endforeach()
