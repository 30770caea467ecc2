#!/bin/sh
# Builds the engine and runs the whole test suite.
#   ./run-tests.sh             the normal build in build/, and the WebAssembly
#                              build in build-web/ (node and the browser)
#   ./run-tests.sh --sanitize  the same under AddressSanitizer and UBSan, in build-asan/
set -e
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "$1" = "--sanitize" ]; then
    dir=build-asan
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DOSTRIMAR_SANITIZE=ON -DOSTRIMAR_BENCH=OFF
else
    dir=build
    # The WebAssembly build too: its runner and its page are tested with the rest.
    scripts/build-web.sh
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRIMAR_WEB_BUILD_DIR="$(pwd)/build-web"
fi
cmake --build "$dir" -j2
ctest --test-dir "$dir" --output-on-failure -j2
