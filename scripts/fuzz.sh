#!/bin/sh
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs one.
#   scripts/fuzz.sh TARGET [SECONDS] [extra libFuzzer options...]
# TARGET: scenario, lint, save, condition, script or commands; SECONDS: 60 unless
# given. New inputs go to build-fuzz/corpus/TARGET (the seeds in
# fuzz/corpus/TARGET stay as they are); a crash is written to
# build-fuzz/crash-* and names the input that caused it.
# FUZZ_SANITIZE=undefined builds without ASan, in build-fuzz-undefined/:
# two to three times the executions per second, for long runs that look for
# hangs, undefined behaviour and assertion failures rather than memory errors.
set -e
cd "$(dirname "$0")/.."
target="$1"
seconds="${2:-60}"
case "$target" in
    scenario|lint|save|condition|script|commands) ;;
    *) echo "usage: $0 scenario|lint|save|condition|script|commands [SECONDS] [libFuzzer options]" >&2; exit 2 ;;
esac
shift
[ $# -gt 0 ] && shift

# clang 14 and its runtime (libFuzzer, the sanitizers), when missing.
missing=""
for p in clang-14 libclang-rt-14-dev cmake libgtest-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

sanitize="${FUZZ_SANITIZE:-address,undefined}"
case "$sanitize" in
    address,undefined) dir=build-fuzz ;;
    undefined) dir=build-fuzz-undefined ;;
    *) echo "FUZZ_SANITIZE: address,undefined or undefined" >&2; exit 2 ;;
esac
flags="-fsanitize=fuzzer-no-link,$sanitize -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitize" \
    -DOSTRIMAR_FUZZ=ON -DOSTRIMAR_TESTS=OFF -DOSTRIMAR_BENCH=OFF -DOSTRIMAR_QT=OFF >/dev/null
cmake --build "$dir" -j"${FUZZ_BUILD_JOBS:-2}" --target "fuzz_$target"

mkdir -p "$dir/corpus/$target"
# Lint reads scenario files: it starts from their seeds and dictionary.
inputs="$target"
[ "$target" = lint ] && inputs=scenario
seeds="fuzz/corpus/$inputs"
# The bundled game seeds the scenario targets too.
[ "$inputs" = scenario ] && seeds="$seeds games/ostrimar"
cd "$dir"
exec "./fuzz/fuzz_$target" -max_total_time="$seconds" -dict="../fuzz/dict/$inputs.dict" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" "corpus/$target" $(for s in $seeds; do echo "../$s"; done)
