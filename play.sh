#!/bin/sh
# Builds the desktop game and starts it in the folder that holds the scenario.
set -e
here=$(pwd)
cd "$(dirname "$0")"
repo=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target ostrimar
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "The desktop game needs a graphical session, and none is available" >&2
    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start ./play.sh from a" >&2
    echo "desktop session, or with ssh -X. A terminal version is planned." >&2
    exit 1
fi
# The game reads its scenario and keeps its saves and options in its working
# folder: the bundled game's folder when there is one, else where you are.
if [ -d "$repo/games/ostrimar" ]; then cd "$repo/games/ostrimar"; else cd "$here"; fi
exec "$repo/build/ostrimar"
