# The front-ends' shared start-up: command line, and the folder a game
# program plays in. Of the engine it uses only the game data's number reading.
include(GNUInstallDirs)

# The way from the installed programs to the installed bundled game, so that
# any prefix (and DESTDIR, and a moved tree) finds it.
set(OSTRIMAR_GAME_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/ostrimar/games/ostrimar")
file(RELATIVE_PATH OSTRIMAR_BIN_TO_GAME
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/ostrimar/games/ostrimar")

add_library(ostrimar_ui_common STATIC
  src/ui/common/game_folder.cpp src/ui/common/program_args.cpp src/ui/common/startup.cpp
  src/ui/common/warnings.cpp)
target_include_directories(ostrimar_ui_common PUBLIC src)
target_link_libraries(ostrimar_ui_common PUBLIC ostrimar_scenario)
target_compile_definitions(ostrimar_ui_common PRIVATE
  OSTRIMAR_VERSION="${PROJECT_VERSION}"
  OSTRIMAR_BUNDLED_GAME_RELATIVE="${OSTRIMAR_BIN_TO_GAME}")

# The headless runner's warnings go through the shared sink.
if(TARGET ostrimar_headless_host)
  target_link_libraries(ostrimar_headless_host PUBLIC ostrimar_ui_common)
endif()

foreach(program ostrimar ostrimar-tui ostrimar-lines ostrimar-headless ostrimar_tests)
  if(TARGET ${program})
    target_link_libraries(${program} PRIVATE ostrimar_ui_common)
  endif()
endforeach()
if(TARGET ostrimar_tests)
  target_compile_definitions(ostrimar_tests PRIVATE OSTRIMAR_VERSION="${PROJECT_VERSION}")
endif()
