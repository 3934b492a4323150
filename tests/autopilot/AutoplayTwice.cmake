# Plays the missions twice with the same seed: every one must be won both times, and the
# two reports must agree on everything but the wall-clock times.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(run first second)
  execute_process(COMMAND "${KESTREL}" --headless --seed 7 --autoplay "${MISSIONS}" --report "${WORK}/${run}.json"
                          --data-dir "${WORK}/data"
                  RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE log)
  message("${table}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "autoplay (${run} run) did not win every mission:\n${log}")
  endif()
  file(READ "${WORK}/${run}.json" report)
  # Wall-clock seconds differ from run to run; nothing else may.
  string(REGEX REPLACE "\"wall_seconds\": [0-9.e+-]+" "" ${run}_report "${report}")
endforeach()
if(NOT first_report STREQUAL second_report)
  message(FATAL_ERROR "two autoplay runs with the same seed differ:\n${first_report}\n---\n${second_report}")
endif()
