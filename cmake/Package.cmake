# `cpack -G DEB` builds ostrimar_VERSION_amd64.deb from the install rules,
# with the libraries the programs link declared as dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrimar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ostrimar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Czech text adventure with turn-based fights")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ostrimar developers <ostrimar@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# "Arial" in the window resolves to a font of the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_PACKAGE_DESCRIPTION
  "An engine for menu-driven Czech text adventures with turn-based role-playing fights, with the bundled game \"Ostrimar\": a desktop program (ostrimar), a terminal program (ostrimar-tui), a line mode for screen readers and braille displays (ostrimar-lines), the scenario authors' tool vmr and the headless runner for automated playtests (ostrimar-headless).")
include(CPack)
