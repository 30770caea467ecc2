#!/bin/sh
# Builds the engine and starts the game.
set -e
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
echo "The engine is built. The game's front-ends are not part of this build yet."
