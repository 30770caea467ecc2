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
# No window manager: the focus is given by hand, and keys go to the focused
# window as typed ones do.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
key() { xdotool key --delay 150 "$@"; sleep 0.8; }
focus "$window"
sleep 1
# Chooses menu row N (from 0): a click into the list's empty lower part
# gives it the focus wherever the focus was, then the keys pick the row.
choose() {
    focus "$window"
    xdotool mousemove --window "$window" 60 380 click 1
    sleep 0.3
    downs=""
    n=0
    while [ $n -lt "$1" ]; do downs="$downs Down"; n=$((n + 1)); done
    key Home $downs Return
}
# "Nová hra"; the guard asks the name in the text-input dialog.
choose 0
dialog=$(xdotool search --sync --name '^Vlož text' | head -n 1)
focus "$dialog"
xdotool type --delay 80 "Jan"
key Return
# "Pokračuj", then "Jdi" -> "Náměstí", and a few seconds for the town-hall bell.
choose 0
choose 1
choose 0
sleep 4
# The party status, then back to the menu with "V dohledu" highlighted.
key semicolon
focus "$window"
xdotool mousemove --window "$window" 60 380 click 1
key Home Down Down
mkdir -p "$(dirname "$out")"
xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out"
