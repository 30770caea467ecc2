#!/bin/sh
# A walkthrough of the bundled game played by the headless runner built as
# WebAssembly, under node; its transcript must equal the native one's
# expected file.
#   node_walkthrough.sh NODE RUNNER_JS GAME_FILE WALKTHROUGH (path without .txt)
# The save-and-load walkthrough is spliced into the winning path before its
# first "print focus", as the native test plays it.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$3" "$dir/ostrimar.vmr"
script="$4.txt"
case "$4" in
*walkthrough_save_load)
    win="$(dirname "$4")/walkthrough_win.txt"
    at=$(grep -n -x -m1 "print focus" "$win" | cut -d: -f1)
    { head -n $((at - 1)) "$win"; cat "$script"; tail -n +"$at" "$win"; } >"$dir/script.txt"
    script="$dir/script.txt"
    ;;
esac
status=0
"$1" "$2" --seed 1 --dir "$dir" "$script" >"$dir/out" 2>"$dir/err" || status=$?
if [ "$status" -ne 0 ] || [ -s "$dir/err" ]; then
    echo "the runner ended with $status:"
    cat "$dir/err"
    exit 1
fi
diff -u "$4.expected" "$dir/out"
