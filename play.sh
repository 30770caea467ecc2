#!/bin/sh
# Builds the game and starts it: the desktop window in a graphical session,
# else the terminal version in this terminal.
#
# The game reads its scenario from its working folder and keeps its saved
# games and options there. Started in a folder holding a scenario of your own
# (ostrimar.vmr or hra.vmr), it plays that one there; otherwise it plays the
# bundled game in ~/.local/share/ostrimar (XDG_DATA_HOME), so saves never
# land in the source tree.
set -e
here=$(pwd)
cd "$(dirname "$0")"
repo=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target ostrimar ostrimar-tui

if [ -f "$here/ostrimar.vmr" ] || [ -f "$here/hra.vmr" ]; then
    folder="$here"
else
    folder="${XDG_DATA_HOME:-$HOME/.local/share}/ostrimar"
    mkdir -p "$folder"
    # The bundled scenario is refreshed on every start; saves stay.
    cp "$repo/games/ostrimar/ostrimar.vmr" "$folder/ostrimar.vmr"
fi
cd "$folder"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$repo/build/ostrimar"
fi
exec "$repo/build/ostrimar-tui"
