#!/bin/sh
# Installs the build into a scratch DESTDIR under an unusual prefix and checks
# the tree; validates the desktop entry and the metainfo; renders every
# manual page; runs the installed programs' --help and --version; and starts
# the installed desktop program (offscreen) from an empty folder and from a
# folder with a scenario of its own, to see which folder it plays in.
#   install_tree.sh BUILD SOURCE "PROGRAMS" VERSION
set -u
build=$1 source=$2 programs=$3 version=$4
app=cz.ostrimar.Ostrimar
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! DESTDIR="$scratch/dest" cmake --install "$build" --prefix /opt/games/ostrimar >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
root=$scratch/dest/opt/games/ostrimar

# The tree.
expected="share/ostrimar/games/ostrimar/ostrimar.vmr
share/ostrimar/games/ostrimar/WALKTHROUGH.md
share/applications/$app.desktop
share/metainfo/$app.metainfo.xml
share/icons/hicolor/scalable/apps/$app.svg
share/man/man6/ostrimar.6
share/man/man6/ostrimar-tui.6
share/man/man6/ostrimar-lines.6
share/doc/ostrimar/authoring.md
share/doc/ostrimar/README.md"
for size in 16 24 32 48 64 128 256 512; do
    expected="$expected
share/icons/hicolor/${size}x$size/apps/$app.png"
done
for program in $programs; do
    expected="$expected
bin/$program"
    [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done
[ -f "$source/docs/man/vmr.1" ] && expected="$expected
share/man/man1/vmr.1"
echo "$expected" | sort >"$scratch/expected"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed"
if ! diff -u "$scratch/expected" "$scratch/installed"; then
    fail "the installed tree differs from the expected one (- expected, + installed)"
fi
cmp -s "$source/games/ostrimar/ostrimar.vmr" "$root/share/ostrimar/games/ostrimar/ostrimar.vmr" ||
    fail "the installed bundled game differs from games/ostrimar/ostrimar.vmr"
for size in 16 24 32 48 64 128 256 512; do
    file "$root/share/icons/hicolor/${size}x$size/apps/$app.png" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size}x$size icon is not a PNG of that size"
done

# The validators.
desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -q '^Name\[cs\]=\|^GenericName\[cs\]=' "$root/share/applications/$app.desktop" ||
    fail "the desktop entry has no Czech name"
grep -q '^Comment\[cs\]=' "$root/share/applications/$app.desktop" ||
    fail "the desktop entry has no Czech comment"
appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"

# The version the files name by hand is the build's.
grep -q "<release version=\"$version\"" "$root/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo's newest release is not $version"
for page in ostrimar.6 ostrimar-tui.6 ostrimar-lines.6; do
    grep -q "^\.TH .*\"Ostrimar $version\"" "$root/share/man/man6/$page" || fail "$page is not of version $version"
done

# The manual pages render without a warning.
for page in $(cd "$root/share/man" && ls man*/*); do
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings=w "$root/share/man/$page" \
        >"$scratch/page" 2>"$scratch/page.err"; then
        fail "man -l $page"
    fi
    [ -s "$scratch/page.err" ] && { cat "$scratch/page.err"; fail "man -l $page warns"; }
    grep -q '^NAME' "$scratch/page" && grep -q '^SYNOPSIS' "$scratch/page" ||
        fail "man -l $page has no NAME and SYNOPSIS"
done

# --help, --version and a refused argument.
for program in $programs; do
    [ "$program" = vmr ] && continue
    out=$("$root/bin/$program" --version 2>&1)
    [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
    "$root/bin/$program" --help >"$scratch/help" 2>&1 || fail "$program --help ended with $?"
    grep -q "^usage: $program" "$scratch/help" || fail "$program --help: $(cat "$scratch/help")"
    "$root/bin/$program" --no-such-option >/dev/null 2>"$scratch/err"
    status=$?
    [ $status -eq 2 ] || fail "$program --no-such-option ended with $status"
    grep -q "unknown argument '--no-such-option'" "$scratch/err" ||
        fail "$program --no-such-option said: $(cat "$scratch/err")"
done

# Which folder the installed desktop program plays in.
case " $programs " in *" ostrimar "*)
    start() { # FOLDER HOME XDG_DATA_HOME
        (cd "$1" && env -u XDG_DATA_HOME HOME="$2" ${3:+XDG_DATA_HOME="$3"} QT_QPA_PLATFORM=offscreen \
            OSTRIMAR_TEST_QUIT_AFTER_START=1 "$root/bin/ostrimar") >"$scratch/run.log" 2>&1 ||
            { cat "$scratch/run.log"; fail "ostrimar started in $1 ended with an error"; }
    }
    mkdir -p "$scratch/empty" "$scratch/home" "$scratch/own"
    start "$scratch/empty" "$scratch/home" ""
    player=$scratch/home/.local/share/ostrimar/ostrimar
    cmp -s "$player/ostrimar.vmr" "$source/games/ostrimar/ostrimar.vmr" ||
        fail "started from an empty folder, the bundled game was not copied to $player"
    [ -z "$(ls -A "$scratch/empty")" ] || fail "the empty folder got files: $(ls -A "$scratch/empty")"
    # A second start keeps what the player has there.
    echo "the player's own" >"$player/ostrimar.vmr"
    start "$scratch/empty" "$scratch/home" ""
    [ "$(cat "$player/ostrimar.vmr")" = "the player's own" ] || fail "the player's scenario was replaced"
    # XDG_DATA_HOME moves the player's folder.
    start "$scratch/empty" "$scratch/home" "$scratch/xdg"
    [ -f "$scratch/xdg/ostrimar/ostrimar/ostrimar.vmr" ] || fail "XDG_DATA_HOME was not followed"
    # A folder with a scenario of its own is played there.
    rm -rf "$scratch/home2"
    echo "own" >"$scratch/own/hra.vmr"
    start "$scratch/own" "$scratch/home2" ""
    [ ! -e "$scratch/home2" ] || fail "started beside hra.vmr, it still made a player's folder"
    ;;
esac

[ $failed -eq 0 ] && echo "installed tree under $root checked"
exit $failed
