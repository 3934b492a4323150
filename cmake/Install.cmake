# cmake --install: the program, its assets and the desktop launcher in the usual places
# (GNU install directories under the prefix). The installed program finds its assets in
# <prefix>/share/kestrelrun/assets, beside the bin folder it runs from.
include(GNUInstallDirs)

set(KESTREL_APP_ID "com.brindle.Kestrelrun")

if(TARGET kestrel)
  install(TARGETS kestrel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
# The generator scripts stay in the source tree; the data they wrote is what ships.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/kestrelrun/assets"
        PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/dist/${KESTREL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/${KESTREL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/dist/${KESTREL_APP_ID}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
