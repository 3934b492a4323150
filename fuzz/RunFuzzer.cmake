# cmake -DFUZZER=... -DSEEDS=dir -DWORK=dir -DSECONDS=n -P RunFuzzer.cmake
# One bounded libFuzzer run from a fresh copy of the seeds; any finding fails the test.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/findings")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${WORK}/corpus")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SECONDS} -rss_limit_mb=2048 -max_len=65536
                        -artifact_prefix=${WORK}/findings/ "${WORK}/corpus"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a problem (exit ${result}); see ${WORK}/findings")
endif()
