# What `cmake --install` puts where (any prefix, DESTDIR respected), then the
# Debian package built from the same tree.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndCommon.cmake)

set(OSTRIMAR_APP_ID cz.ostrimar.Ostrimar)

foreach(program ostrimar ostrimar-tui ostrimar-lines ostrimar-headless vmr)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES games/ostrimar/ostrimar.vmr games/ostrimar/WALKTHROUGH.md
  DESTINATION ${OSTRIMAR_GAME_INSTALL_DIR})

install(FILES data/${OSTRIMAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${OSTRIMAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/${OSTRIMAR_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The sizes are rendered from the SVG by data/icons/render.sh and committed,
# so that building needs no SVG renderer.
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES data/icons/${size}/${OSTRIMAR_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES docs/man/ostrimar.6 docs/man/ostrimar-tui.6 docs/man/ostrimar-lines.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/man/vmr.1)
  install(FILES docs/man/vmr.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES README.md docs/authoring.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
