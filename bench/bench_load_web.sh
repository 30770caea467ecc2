#!/bin/sh
# Loading the generated 10 MB scenario natively and as WebAssembly under
# node, side by side, and the ratio of the two medians.
#   bench/bench_load_web.sh [OBJECTS] [ROUNDS]
set -e
cd "$(dirname "$0")/.."
objects="${1:-20000}"
rounds="${2:-7}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target bench_load_timing >/dev/null
scripts/build-web.sh --target bench_load_timing >/dev/null
native=$(build/bench/bench_load_timing "$objects" "$rounds")
wasm=$(node build-web/bench_load_timing.js "$objects" "$rounds")
echo "native:      $native"
echo "WebAssembly: $wasm"
echo "$native" "$wasm" | awk '{ printf "ratio:       %.2f (WebAssembly / native)\n", $12 / $4 }'
