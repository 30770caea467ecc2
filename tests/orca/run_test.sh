#!/bin/bash
# One Orca test of the suite: a short key sequence under the screen reader,
# then a check of what it spoke.
#   run_test.sh desktop PROGRAM SCENARIO
#   run_test.sh web SITE_DIR
# Skipped (return code 77) when Orca or a part of the session is missing;
# install-deps.sh installs them all.
set -u
export PYTHONDONTWRITEBYTECODE=1
HERE=$(cd "$(dirname "$0")" && pwd)
kind=$1
shift
missing=""
for tool in orca speech-dispatcher Xvfb openbox dbus-launch xdotool xdpyinfo /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing="$missing python3-pyatspi"
[ "$kind" = web ] && { command -v chromium >/dev/null 2>&1 || missing="$missing chromium"; }
if [ -n "$missing" ]; then
    echo "SKIPPED: the screen reader test needs$missing (scripts/install-deps.sh installs them)"
    exit 77
fi
# A fast stand-in voice keeps the test short; announcements still queue.
export FAKE_CPS=${FAKE_CPS:-60}
# A session whose X server or window manager could not be set up (3, 4) is
# started again; so is, once, a run whose speech missed a step: Orca's timing
# on a machine busy with builds is not what the test is about.
checks=0
for try in 1 2 3 4; do
    RUN=$(mktemp -d /tmp/ostrimar-orca.XXXXXX)
    export RUN
    "$HERE/session.sh" /usr/bin/python3 "$HERE/${kind}_check.py" "$@"
    rc=$?
    if [ $rc -eq 3 ] || [ $rc -eq 4 ]; then
        echo "the session could not be set up ($rc, try $try); logs in $RUN/logs"
        continue
    fi
    if [ $rc -ne 0 ]; then
        echo "the session failed ($rc); logs in $RUN/logs"
        exit 1
    fi
    /usr/bin/python3 "$HERE/report.py" "$RUN" || { echo "no report; logs in $RUN/logs"; exit 1; }
    if /usr/bin/python3 "$HERE/${kind}_check.py" --check "$RUN"; then
        rm -rf "$RUN"
        exit 0
    fi
    echo "logs in $RUN/logs"
    checks=$((checks + 1))
    [ $checks -ge 2 ] && exit 1
done
exit 1
