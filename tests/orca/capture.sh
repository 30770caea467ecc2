#!/bin/bash
# The whole capture of what Orca speaks, for reading rather than checking:
# the desktop program and the web page, a blind player's first minutes
# (sequence.py), a table per front-end of what Orca spoke for each key.
#
# Usage: tests/orca/capture.sh BUILD_DIR SITE_DIR [OUT_DIR]
#   BUILD_DIR  holds the desktop program (ostrimar); SITE_DIR the built page
#   OUT_DIR    default /tmp/orca-capture; gets desktop/ and web/, each with
#              report.md (the table), report.json, steps.json and logs/
# About ten minutes. Env: DISPLAY_NUM, FAKE_CPS (25), ORCA_CUSTOM (see session.sh).
set -u
export PYTHONDONTWRITEBYTECODE=1
HERE=$(cd "$(dirname "$0")" && pwd)
PROJECT=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:?usage: capture.sh BUILD_DIR SITE_DIR [OUT_DIR]}" && pwd)
SITE=$(cd "${2:?usage: capture.sh BUILD_DIR SITE_DIR [OUT_DIR]}" && pwd)
OUT=${3:-/tmp/orca-capture}
PY=/usr/bin/python3
mkdir -p "$OUT/bin" "$OUT/site"
# Copies: a build tree may be rebuilt while this runs.
cp "$BUILD/ostrimar" "$OUT/bin/ostrimar"
cp "$PROJECT/games/ostrimar/ostrimar.vmr" "$OUT/bin/ostrimar.vmr"
cp -r "$SITE/." "$OUT/site/"
rm -rf "$OUT/desktop" "$OUT/web"
RC=0
RUN=$OUT/desktop "$HERE/session.sh" $PY "$HERE/desktop.py" "$OUT/bin/ostrimar" "$OUT/bin/ostrimar.vmr" || RC=1
$PY "$HERE/report.py" "$OUT/desktop" >/dev/null || RC=1
RUN=$OUT/web "$HERE/session.sh" $PY "$HERE/web.py" "$OUT/site" || RC=1
$PY "$HERE/report.py" "$OUT/web" >/dev/null || RC=1
echo "reports: $OUT/desktop/report.md $OUT/web/report.md"
exit $RC
