# A fresh install into a temporary prefix, run from there: the launcher files are in place,
# the installed program reads the installed assets (not the source tree's), opens on the
# menu and reaches the driving scene through Play and Go.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -P InstallAndRun.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/kestrel
          share/applications/com.brindle.Kestrelrun.desktop
          share/metainfo/com.brindle.Kestrelrun.metainfo.xml
          share/icons/hicolor/256x256/apps/com.brindle.Kestrelrun.png
          share/kestrelrun/assets/scenes/Menu.json
          share/kestrelrun/assets/scenes/FreeFlight.json
          share/kestrelrun/assets/scenes/Garage.json)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE scripts "${prefix}/share/kestrelrun/assets/*.py")
if(scripts)
  message(FATAL_ERROR "generator scripts were installed: ${scripts}")
endif()
file(READ "${prefix}/share/applications/com.brindle.Kestrelrun.desktop" desktop)
if(NOT desktop MATCHES "Exec=kestrel" OR NOT desktop MATCHES "Icon=com.brindle.Kestrelrun")
  message(FATAL_ERROR "the launcher does not start the program with its icon")
endif()

# Started from elsewhere, with nothing pointing it at the source tree.
unset(ENV{KESTREL_ASSETS})
execute_process(COMMAND "${prefix}/bin/kestrel" --headless --frames 2 --dump paths --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${rc}): ${err}")
endif()
string(JSON assets GET "${out}" paths assets)
file(REAL_PATH "${prefix}/share/kestrelrun/assets" expected)
file(REAL_PATH "${assets}" got)
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "the installed program reads its assets from ${got}, not ${expected}")
endif()

execute_process(COMMAND "${prefix}/bin/kestrel" --headless --autoplay 3 --from-menu --seed 1 --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "won")
  message(FATAL_ERROR "the installed program did not drive from the menu (${rc}): ${out} ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
