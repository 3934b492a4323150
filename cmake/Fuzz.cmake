# Builds fuzz/ with clang as an external project and adds one bounded test run per target,
# from a copy of its seed corpus (so runs never write into the source tree).
find_program(KESTREL_CLANGXX NAMES clang++ clang++-14)
if(NOT KESTREL_CLANGXX)
  message(STATUS "Fuzz targets skipped: no clang++")
  return()
endif()
include(ExternalProject)
set(KESTREL_FUZZ_BIN "${CMAKE_BINARY_DIR}/fuzz")
set(fuzz_args -DCMAKE_CXX_COMPILER=${KESTREL_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -G Ninja)
if(KESTREL_CCACHE)
  # As the main build does: hashed relative to the source tree (see the top CMakeLists.txt).
  list(APPEND fuzz_args "-DCMAKE_CXX_COMPILER_LAUNCHER=env|CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}|CCACHE_NOHASHDIR=true|${KESTREL_CCACHE}")
endif()
ExternalProject_Add(kestrel_fuzz
  LIST_SEPARATOR |
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/fuzz"
  BINARY_DIR "${KESTREL_FUZZ_BIN}"
  CMAKE_ARGS ${fuzz_args}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

foreach(target fuzz_xpr_feed fuzz_xpr_cache)
  string(REPLACE "fuzz_" "" corpus ${target})
  set(work "${KESTREL_FUZZ_BIN}/${corpus}_corpus")
  add_test(NAME ${target}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1
                   ${CMAKE_COMMAND} -DFUZZER=${KESTREL_FUZZ_BIN}/${target} -DSEEDS=${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus}
                   -DWORK=${work} -DSECONDS=${KESTREL_FUZZ_SECONDS} -P ${CMAKE_SOURCE_DIR}/fuzz/RunFuzzer.cmake)
  set_tests_properties(${target} PROPERTIES TIMEOUT 300)
endforeach()
