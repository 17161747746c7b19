# Every bad command line is refused with a message and exit code 2, before anything runs:
# an empty save path, a frame time that is not a number in range, a script, level file or
# remote configuration that is not a regular readable file.
#   cmake -DSIM=<kerbside-sim> -DWORK=<scratch folder> -P bad_arguments.cmake
file(MAKE_DIRECTORY "${WORK}")
set(cases
  "--save|"
  "--dt|nan"
  "--dt|inf"
  "--dt|5"
  "--script|${WORK}"
  "--level-file|${WORK}"
  "--level-file|/dev/urandom"
  "--remote-config|${WORK}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  execute_process(COMMAND "${SIM}" ${arguments} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "kerbside-sim ${arguments}: exit ${rc}, message \"${err}\", output \"${out}\"")
  endif()
endforeach()
