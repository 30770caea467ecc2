#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -e
PACKAGES="build-essential cmake pkg-config libgtest-dev libbenchmark-dev"
# The desktop program: Qt 6 Widgets, and Liberation fonts so that "Arial"
# resolves to a font of the same metrics.
PACKAGES="$PACKAGES qt6-base-dev fonts-liberation2"
# The terminal program, and tmux for its end-to-end test.
PACKAGES="$PACKAGES libncurses-dev tmux"
# The line mode's line editing on a terminal (editline: BSD licence).
PACKAGES="$PACKAGES libedit-dev"
# The install and package tests: the desktop entry and metainfo validators,
# man to render the manual pages, file to check the icons, dpkg-dev for the
# package's dependencies.
PACKAGES="$PACKAGES desktop-file-utils appstream man-db file dpkg-dev"
# The authors' tool: its command line, the map drawn by Graphviz, groff for its manual page.
PACKAGES="$PACKAGES libcli11-dev libgraphviz-dev groff-base"
# The desktop program read through AT-SPI as a screen reader reads it: an X
# server, a window manager, D-Bus, the AT-SPI registry and its Python binding.
PACKAGES="$PACKAGES xvfb openbox dbus at-spi2-core python3-pyatspi"
# The web page: Debian's emscripten (its optimiser needs node-acorn), node for
# the WebAssembly runner, Python for `./play.sh --web`, chromium for the browser tests.
PACKAGES="$PACKAGES emscripten node-acorn nodejs python3 chromium"
# The screen reader tests: Orca speaking through speech-dispatcher (to a
# stand-in synthesizer that logs), keys pressed with xdotool, dbus-launch.
PACKAGES="$PACKAGES orca speech-dispatcher xdotool x11-utils dbus-x11"
# The web page's precompressed copies (.br beside .gz).
PACKAGES="$PACKAGES brotli"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends $missing
fi
# npm comes with some builds of node and is a package of its own in Debian's.
if ! command -v npm >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends npm
fi
# The browser tests' npm packages, at the versions of their lock file.
browser="$(dirname "$0")/../tests/web/browser"
if [ -f "$browser/package-lock.json" ] && [ ! -d "$browser/node_modules" ]; then
    (cd "$browser" && npm ci --no-audit --no-fund)
fi
