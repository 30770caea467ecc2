#!/bin/sh
# Builds the engine and starts the game.
set -e
here="$(pwd)"
cd "$(dirname "$0")"
root="$(pwd)"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
# Without a display the game is played in this terminal, in the folder the
# script was started from.
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    cd "$here"
    exec "$root/build/ostrimar-tui"
fi
echo "The engine is built. The game's front-ends are not part of this build yet."
