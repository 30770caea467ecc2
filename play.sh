#!/bin/sh
# Builds the game and starts it: the desktop window in a graphical session,
# else the terminal version in this terminal.
#
# The programs are installed into build/stage and started from there, so
# they choose their folder as an installed game does: started in a folder
# holding a scenario of your own (ostrimar.vmr or hra.vmr), they play that
# one there; otherwise they play the bundled game in the player's folder,
# ~/.local/share/ostrimar/ostrimar (under XDG_DATA_HOME when set), copying
# the scenario in when it is missing. Saves never land in the source tree.
#
#   ./play.sh --web   builds the web page and serves it on http://127.0.0.1:8000
#                     (PORT=8080 ./play.sh --web for another port); the page
#                     keeps its games and saves in the browser.
set -e
here=$(pwd)
cd "$(dirname "$0")"
repo=$(pwd)
scripts/install-deps.sh
if [ "$1" = "--web" ]; then
    scripts/build-web.sh
    port="${PORT:-8000}"
    echo "Ostrimar on the web: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target ostrimar ostrimar-tui ostrimar-headless vmr
cmake --install build --prefix "$repo/build/stage" >/dev/null
cd "$here"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$repo/build/stage/bin/ostrimar"
fi
exec "$repo/build/stage/bin/ostrimar-tui"
