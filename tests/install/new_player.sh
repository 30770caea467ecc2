#!/bin/sh
# A new player's first game, as from the application menu: the installed
# ostrimar-tui is started in tmux from an empty folder with a fresh home. It
# must play the bundled game, and the game saved in slot 1 must land in the
# player's folder under ~/.local/share, not in the folder it started from.
#   new_player.sh BUILD
set -u
build=$1
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
[ -x "$build/ostrimar-tui" ] || { echo "FAIL: ostrimar-tui was not built (no ncursesw)"; exit 1; }
scratch=$(mktemp -d)
socket="ostrimar-new-player-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT

if ! DESTDIR="$scratch/dest" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
mkdir -p "$scratch/home" "$scratch/empty"
tmux -L "$socket" -f /dev/null new-session -d -s game -x 100 -y 30 \
    "cd '$scratch/empty' && env -u XDG_DATA_HOME HOME='$scratch/home' LANG=C.UTF-8 LC_ALL=C.UTF-8 \
     TERM=tmux-256color '$scratch/dest/usr/bin/ostrimar-tui'; sleep 60"

screen() { tmux -L "$socket" capture-pane -p -t game; }
keys() { tmux -L "$socket" send-keys -t game "$@"; }
# Polls the screen for the text, for ten seconds at most.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        screen | grep -qF "$1" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    echo "FAIL: waited for \"$1\"; the screen:"
    screen
    exit 1
}

wait_for "Nová hra"
keys Down Enter
wait_for "Jak se jmenuješ"
wait_for "Vlož text"
keys -l "Jan"
keys Enter
wait_for "Strážný se usměje"
# Back to the menu, then "Pokračuj".
keys Enter
wait_for "═ Nabídka"
keys Enter
wait_for "Starostka Drahomíra"
# Back to the menu, its last row "Menu", then "Ulož" and slot 1.
keys Enter End Enter
wait_for "Zpět do hry"
keys Home Down Down Down Enter
wait_for "Prázdná pozice 1"
keys Home Enter
wait_for "Prostředí"

player=$scratch/home/.local/share/ostrimar/ostrimar
i=0
while [ ! -f "$player/saves.cfg" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
failed=0
for file in ostrimar.vmr pozice1.sav saves.cfg; do
    [ -f "$player/$file" ] || { echo "FAIL: $player/$file is missing"; failed=1; }
done
cmp -s "$player/ostrimar.vmr" "$scratch/dest/usr/share/ostrimar/games/ostrimar/ostrimar.vmr" ||
    { echo "FAIL: the player's scenario is not the bundled one"; failed=1; }
if [ -n "$(ls -A "$scratch/empty")" ]; then
    echo "FAIL: files landed in the folder it started from: $(ls -A "$scratch/empty")"
    failed=1
fi
[ $failed -eq 0 ] && echo "the new player's game was saved in $player: $(ls "$player" | tr '\n' ' ')"
exit $failed
