#!/bin/sh
# A desktop session for the accessibility test: an X server of its own, a
# window manager (focus comes back after a modal dialog only with one), the
# AT-SPI registry on the D-Bus session this runs in (dbus-run-session).
#   atspi_session.sh PROGRAM GAME_FILE CHECK_SCRIPT
set -e
# Without the session's parts the test is skipped (ctest: return code 77).
for tool in Xvfb openbox /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "missing: python3-pyatspi"; exit 77; }
program=$(realpath "$1") game=$2 check=$3
work=$(mktemp -d)
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/game"
cp "$game" "$work/game/ostrimar.vmr"
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
/usr/bin/python3 "$check" "$program" "$work/game"
