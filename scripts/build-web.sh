#!/bin/sh
# Builds the WebAssembly targets in build-web/ with Debian's emscripten: the
# headless runner for node (build-web/ostrimar-headless.js) and the web page
# as a static site (build-web/site/).
set -e
cd "$(dirname "$0")/.."
# Emscripten's optimiser needs Debian's acorn, which node only finds here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Optimised for size: the engine is the bulk of a first visit
# (bench/first_start.mjs); bench/bench_load_web.sh measures its speed.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" \
    -DOSTRIMAR_TESTS=OFF \
    -DOSTRIMAR_BENCH=OFF -DOSTRIMAR_QT=OFF >/dev/null
cmake --build build-web -j2 "$@"
