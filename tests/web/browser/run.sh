#!/bin/sh
# Runs the browser tests of the web page against a built site:
#   tests/web/browser/run.sh build-web/site
# Exit status 0 when all pass; the failures are printed. Installs the pinned
# npm packages (playwright-core) on the first run.
set -e
if [ $# -ne 1 ] || [ ! -f "$1/index.html" ] || [ ! -f "$1/ostrimar-web.mjs" ]; then
    echo "usage: $0 SITE_DIR (a built site: scripts/build-web.sh makes build-web/site)" >&2
    exit 2
fi
site=$(cd "$1" && pwd)
cd "$(dirname "$0")"
if [ ! -d node_modules/playwright-core ]; then
    if ! command -v npm >/dev/null; then
        echo "npm is missing: it installs the pinned playwright-core (Debian: apt-get install npm)" >&2
        exit 1
    fi
    npm ci --no-audit --no-fund >/dev/null
fi
OSTRIMAR_SITE="$site" exec node --test browser.test.mjs real-use.test.mjs
