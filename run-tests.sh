#!/bin/sh
# Builds the engine and runs the whole test suite.
#   ./run-tests.sh             the normal build in build/
#   ./run-tests.sh --sanitize  the same under AddressSanitizer and UBSan, in build-asan/
set -e
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "$1" = "--sanitize" ]; then
    dir=build-asan
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DOSTRIMAR_SANITIZE=ON -DOSTRIMAR_BENCH=OFF
else
    dir=build
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$dir" -j2
ctest --test-dir "$dir" --output-on-failure -j2
