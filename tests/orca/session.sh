#!/bin/bash
# Starts a headless desktop with a screen reader and runs "$@" inside it:
# Xvfb, a D-Bus session bus, openbox, the AT-SPI bus, speech-dispatcher with
# the stand-in synthesizer (fakesynth.sh: logs what would be spoken and for
# how long), and Orca with its debug log. Tears down only what it started.
#
# Usage: RUN=/tmp/some-dir session.sh COMMAND...
#   RUN          output folder (created; default /tmp/orca-run)
#   DISPLAY_NUM  X display number (default: a free one, chosen by Xvfb)
#   FAKE_CPS     characters a second the stand-in synthesizer "speaks" (25)
#   ORCA_LANG    locale for Orca and the programs (default C.UTF-8)
#   ORCA_CUSTOM  Python lines for Orca's orca-customizations.py, e.g.
#                "import orca.settings as s; s.enablePositionSpeaking = True"
# Inside COMMAND: DISPLAY, DBUS_SESSION_BUS_ADDRESS, RUN, ORCA_DEBUG,
# SYNTH_LOG, SSIP_LOG are set.
# Logs in $RUN/logs: orca-debug.out (Orca's own log; the lines
# "SPEECH OUTPUT: '...'" are what Orca speaks), ssip.log (every message
# speech-dispatcher received), synth.log (utterances begun B / ended E).
set -u
export PYTHONDONTWRITEBYTECODE=1
LIB=$(cd "$(dirname "$0")" && pwd)
RUN=${RUN:-/tmp/orca-run}
mkdir -p "$RUN/logs" "$RUN/conf/modules" "$RUN/xdg" "$RUN/orca-prefs"
chmod 700 "$RUN/xdg"
LOGS=$RUN/logs
: >"$LOGS/synth.log"
sed "s|@RUN@|$RUN|g" "$LIB/speechd/speechd.conf.in" >"$RUN/conf/speechd.conf"
sed "s|@LIB@|$LIB|g" "$LIB/speechd/modules/fake.conf.in" >"$RUN/conf/modules/fake.conf"

export LANG=${ORCA_LANG:-C.UTF-8} LC_ALL=${ORCA_LANG:-C.UTF-8}
export XDG_RUNTIME_DIR=$RUN/xdg
export FAKE_SYNTH_LOG=$LOGS/synth.log FAKE_CPS=${FAKE_CPS:-25}
export RUN ORCA_DEBUG=$LOGS/orca-debug.out SYNTH_LOG=$LOGS/synth.log SSIP_LOG=$LOGS/ssip.log
PIDS=()
cleanup() {
    # Orca first, and let it end: it writes the tail of its debug log as it
    # exits. Then the rest, newest first; only the processes started here.
    if [ -n "${ORCA_PID:-}" ]; then
        kill "$ORCA_PID" 2>/dev/null
        for i in $(seq 100); do kill -0 "$ORCA_PID" 2>/dev/null || break; sleep 0.1; done
    fi
    for ((i=${#PIDS[@]}-1; i>=0; i--)); do kill "${PIDS[$i]}" 2>/dev/null; done
    sleep 0.5
    for ((i=${#PIDS[@]}-1; i>=0; i--)); do kill -9 "${PIDS[$i]}" 2>/dev/null; done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
}
trap cleanup EXIT

# A display number of its own, free as a lock file and as a socket (other
# X servers on this machine may live in other /tmp folders yet share the
# abstract socket names), so that this session runs beside other tests.
free_display() {
    [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] &&
        ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}
XVFB=
for try in $(seq 20); do
    N=${DISPLAY_NUM:-$((200 + RANDOM % 700))}
    if ! free_display "$N"; then
        [ -n "${DISPLAY_NUM:-}" ] && { echo "session.sh: display :$N is taken" >&2; exit 4; }
        continue
    fi
    Xvfb :$N -screen 0 1280x900x24 -nolisten tcp >"$LOGS/xvfb.log" 2>&1 &
    XVFB=$!
    for i in $(seq 600); do
        kill -0 $XVFB 2>/dev/null || break
        DISPLAY=:$N xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    # An X server whose socket name another server already holds answers
    # with the other one's display, then gives up: make sure it is ours.
    sleep 1
    if kill -0 $XVFB 2>/dev/null && DISPLAY=:$N xdpyinfo >/dev/null 2>&1 &&
        ! grep -q "already running\|Cannot establish" "$LOGS/xvfb.log"; then
        break
    fi
    kill $XVFB 2>/dev/null
    XVFB=
    [ -n "${DISPLAY_NUM:-}" ] && break
done
[ -n "$XVFB" ] || { echo "session.sh: no X server could be started" >&2; exit 3; }
PIDS+=($XVFB)
export DISPLAY=:$N
eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS
openbox >"$LOGS/openbox.log" 2>&1 &
PIDS+=($!)
# Windows are activated (and a screen reader follows them) only with a
# window manager: wait until it has taken the screen.
for i in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "session.sh: the window manager did not start" >&2; exit 3; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$LOGS/atspi.log" 2>&1 &
PIDS+=($!)
sleep 1.5
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0 GTK_MODULES=

speech-dispatcher -s -t 0 -C "$RUN/conf" -L "$LOGS" >"$LOGS/speechd.out" 2>&1 &
PIDS+=($!)
for i in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done

# Orca's default settings (a fresh preferences folder each run), unless
# ORCA_CUSTOM changes some.
rm -rf "$RUN/orca-prefs"; mkdir -p "$RUN/orca-prefs"
# Orca's debug log line-buffered: it may not get the chance to flush its
# buffer at the end (it often ignores SIGTERM while busy), and the last key's
# speech would be lost.
{
    echo 'import orca.debug'
    echo 'if orca.debug.debugFile: orca.debug.debugFile.reconfigure(line_buffering=True)'
    printf '%s\n' "${ORCA_CUSTOM:-}"
} >"$RUN/orca-prefs/orca-customizations.py"
/usr/bin/python3 "$LIB/orca_alone.py" -u "$RUN/orca-prefs" --debug-file="$ORCA_DEBUG" >"$LOGS/orca.out" 2>&1 &
ORCA_PID=$!
PIDS+=($ORCA_PID)
# Orca is up when it has said its greeting ("Screen reader on.").
for i in $(seq 300); do grep -q '^B ' "$SYNTH_LOG" 2>/dev/null && break; sleep 0.1; done
if ! grep -q '^B ' "$SYNTH_LOG"; then echo "session.sh: Orca said nothing in 30 s" >&2; exit 3; fi
sleep 1.5
"$@"
RC=$?
exit $RC
