#!/bin/sh
# Builds the Debian package with CPack into a scratch folder and lists it:
# its fields (the dependencies dpkg-shlibdeps found among them) and its
# contents, which must hold every program, the bundled game, the desktop
# entry, the metainfo, the icon and the manual pages.
#   deb.sh BUILD "PROGRAMS" VERSION
set -u
build=$1 programs=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
deb=$scratch/ostrimar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$scratch"; echo "FAIL: no $(basename "$deb")"; exit 1; }

echo "== $(basename "$deb")"
dpkg-deb --info "$deb" || fail "dpkg-deb --info"
dpkg-deb --contents "$deb" >"$scratch/contents" || fail "dpkg-deb --contents"
cat "$scratch/contents"

depends=$(dpkg-deb --field "$deb" Depends)
echo "== Depends: $depends"
need="libc6 libstdc++6"
case " $programs " in *" ostrimar-tui "*) need="$need libncursesw6" ;; esac
case " $programs " in *" ostrimar "*) need="$need libqt6widgets6 libqt6gui6 libqt6core6" ;; esac
case " $programs " in *" ostrimar-lines "*) need="$need libedit2" ;; esac
for package in $need; do
    echo "$depends" | tr ',' '\n' | awk '{print $1}' | grep -qxF "$package" || fail "Depends lacks $package"
done
# The project declares no licence: no program links a GPL library such as GNU
# readline (the line mode edits with editline).
echo "$depends" | tr ',' '\n' | awk '{print $1}' | grep -q '^libreadline' &&
    fail "Depends names GNU readline"
[ "$(dpkg-deb --field "$deb" Package)" = ostrimar ] || fail "the package is not named ostrimar"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the version is not $version"

app=cz.ostrimar.Ostrimar
expected="./usr/share/ostrimar/games/ostrimar/ostrimar.vmr
./usr/share/applications/$app.desktop
./usr/share/metainfo/$app.metainfo.xml
./usr/share/icons/hicolor/scalable/apps/$app.svg
./usr/share/icons/hicolor/256x256/apps/$app.png
./usr/share/man/man6/ostrimar.6
./usr/share/man/man6/ostrimar-tui.6
./usr/share/man/man6/ostrimar-lines.6
./usr/share/doc/ostrimar/authoring.md"
for program in $programs; do
    expected="$expected
./usr/bin/$program"
done
for path in $expected; do
    awk '{print $6}' "$scratch/contents" | grep -qxF "$path" || fail "the package lacks $path"
done
exit $failed
