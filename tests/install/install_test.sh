#!/usr/bin/env bash
# Installs the build into a read-only temporary prefix (DESTDIR) and runs the
# installed programs there as the unprivileged user "nobody", with a fresh
# home and from an unrelated working folder: the preferences, charts and
# downloaded countries must land in that home, nothing in the prefix.
#   install_test.sh BUILD-DIR TEST-DATA-DIR
set -euo pipefail
build="$1"
data="$2"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "needs root and setpriv to run as another user: skipped"
  exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
root="$work/root"
prefix=/opt/ortolan
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log"
installed="$root$prefix"

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/ortolan bin/ortolan-cli lib/ortolan/libortolan-mapview.so lib/ortolan/libortolan-clidraw.so \
         share/ortolan/res.lng \
         share/ortolan/res_de.lng share/ortolan/settings/dirs.ini share/ortolan/help/tutorial.html \
         share/ortolan/geo5.html share/ortolan/map/ortolan-map.js \
         share/applications/invalid.ortolan.Ortolan.desktop \
         share/metainfo/invalid.ortolan.Ortolan.metainfo.xml \
         share/mime/packages/invalid.ortolan.Ortolan.xml \
         share/icons/hicolor/scalable/apps/invalid.ortolan.Ortolan.svg \
         share/icons/hicolor/48x48/apps/invalid.ortolan.Ortolan.png; do
  [ -e "$installed/$f" ] || fail "$f was not installed"
done
for exe in bin/ortolan bin/ortolan-cli lib/ortolan/libortolan-mapview.so lib/ortolan/libortolan-clidraw.so; do
  file -b "$installed/$exe" | grep -q 'not stripped' && fail "$exe is not stripped"
  [ -z "$(readelf -S "$installed/$exe" | grep -F .debug_info || true)" ] || fail "$exe keeps debug information"
done

# Read-only for everyone, as a package's files are for a user.
chmod -R a-w,a+rX "$root"
home="$work/home"
runtime="$work/runtime"
mkdir -p "$home" "$runtime"
chown 65534:65534 "$home" "$runtime"
chmod 700 "$runtime"
touch "$work/stamp"
as_user() {
  (cd / && setpriv --reuid=65534 --regid=65534 --clear-groups \
     env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 "$@")
}

# Help and version without a display.
as_user "$installed/bin/ortolan" --help >"$work/help.txt" || fail "ortolan --help failed without a display"
grep -q -- '--two' "$work/help.txt" || fail "ortolan --help does not list its options"
as_user "$installed/bin/ortolan" --version | grep -q '^ortolan [0-9]' || fail "ortolan --version"
as_user "$installed/bin/ortolan-cli" version >"$work/version.txt" || fail "ortolan-cli version failed"
cat "$work/version.txt"
grep -q '^Swiss Ephemeris [0-9]' "$work/version.txt" || fail "no Swiss Ephemeris version"
grep -qF "Preferences: $home/.config/ortolan/" "$work/version.txt" || fail "preferences not in the user's folder"
grep -qF "Charts: $home/.local/share/ortolan/charts/" "$work/version.txt" || fail "charts not in the user's data folder"
grep -qF "(downloaded countries: $home/.local/share/ortolan/atlas/)" "$work/version.txt" \
  || fail "downloaded countries would not go to the user's atlas folder"
grep -qF "Atlas: $installed/share/ortolan/atlas/" "$work/version.txt" || fail "the installed atlas is not searched"
if [ -d "$installed/share/ortolan/atlas" ] && ls "$installed/share/ortolan/atlas"/tz_*.idx >/dev/null 2>&1; then
  grep -q '^Atlas time zones: IANA 20[0-9][0-9][a-z]' "$work/version.txt" || fail "no IANA version of the installed atlas"
fi

# A chart computed and saved by the installed tool into the user's home, read back.
as_user "$installed/bin/ortolan-cli" chart --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 \
  -o "$home/doe.aaf" --name "Doe, Jane" || fail "ortolan-cli could not save a chart in the home folder"
as_user "$installed/bin/ortolan-cli" aaf "$home/doe.aaf" | grep -q 'Doe, Jane' || fail "the saved chart does not read back"
# The tool draws through its module in PREFIX/lib/ortolan.
as_user "$installed/bin/ortolan-cli" render --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 \
  -o "$home/wheel.png" || fail "the installed ortolan-cli could not draw"
file -b "$home/wheel.png" | grep -q 'PNG image data, 1048 x 1016' || fail "the installed tool's wheel is no picture"

# The program, offscreen, opens that chart from the command line: it is
# loaded into chart one and kept as a recent chart in the user's preferences.
cp "$data/aaf/doe_john.aaf" "$home/john.aaf"
chown 65534:65534 "$home/john.aaf"
as_user env QT_QPA_PLATFORM=offscreen "$installed/bin/ortolan" "$home/doe.aaf" --two "$home/john.aaf" \
  --screenshot "$home/shot.png" || fail "the installed program did not run"
file -b "$home/shot.png" | grep -q 'PNG image data' || fail "no picture of the window"
prefs="$home/.config/ortolan/ortolan.ini"
[ -f "$prefs" ] || fail "the preferences were not saved in the user's configuration folder"
grep -qF "File1=$home/john.aaf" "$prefs" || fail "the chart opened into chart two is not the newest recent chart"
grep -qF "File2=$home/doe.aaf" "$prefs" || fail "the chart opened into chart one is not a recent chart"

# Nothing was written into the installed folders.
[ -z "$(find "$root" -newer "$work/stamp" -print -quit)" ] || fail "the program wrote into the installed folders"
echo "installed program runs as a user: ok"
