#!/bin/sh
# Takes docs/screenshot.png: the desktop program on a virtual X display
# (Xvfb), a new game of the bundled "Ostrimar" played up to the town square
# with the party status shown, the window captured without decorations.
#   scripts/screenshot.sh [OUTPUT.png]
# Installs what it needs (Xvfb, xdotool, xwd, netpbm) with apt-get when
# missing, as scripts/install-deps.sh does for the build.
set -e
cd "$(dirname "$0")/.."
repo=$(pwd)
out=${1:-$repo/docs/screenshot.png}
case $out in /*) ;; *) out=$repo/$out ;; esac

scripts/install-deps.sh
tools="xvfb xdotool x11-apps netpbm"
missing=""
for p in $tools; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target ostrimar

work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp games/ostrimar/ostrimar.vmr "$work/"

# A display number nobody uses.
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    sleep 0.1
done

(cd "$work" && QT_QPA_PLATFORM=xcb exec "$repo/build/ostrimar") >"$work/game.log" 2>&1 &
game=$!
window=$(xdotool search --sync --name '^Ostrimar$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1

key() { xdotool key --window "$window" --delay 120 "$@"; sleep 0.6; }
# "Nová hra"; the guard asks the name.
key Down Return
sleep 0.5
xdotool type --window "$window" --delay 80 "Jan"
key Return
# Back to the menu, "Pokračuj", back to the menu.
key Return
key Return
key Return
# "Jdi" -> "Náměstí"; then the party status.
key Home Down Return
key Home Return
sleep 1.5
key semicolon
sleep 0.5

mkdir -p "$(dirname "$out")"
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out"
