#!/usr/bin/env bash
# Checks the Debian package without touching the system: lintian finds nothing wrong in it (no
# error, no warning), and it holds every file a desktop program needs, with a binary that runs from
# the unpacked package. Only when CI=true (a throwaway machine) it also installs the package with
# apt, starts the installed program with a file on the end-to-end display and finds that file's
# row, then purges the package and checks that none of its files is left.
#
# Usage: tests/package/check.sh PACKAGE.deb
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh lintian desktop-file-utils

if [ $# -ne 1 ]; then
    echo "usage: $0 PACKAGE.deb" >&2
    exit 2
fi
DEB=$(realpath "$1")
readonly APP_ID=org.example.Morvane
WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvane-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "package: FAIL: $*" >&2
    exit 1
}

echo "package: lintian ${DEB##*/}"
# Root is warned about, and fine for reading a package.
lintian --fail-on error,warning "$DEB" 2> >(grep -v 'running with root privileges' >&2) ||
    fail "lintian reports errors or warnings"

root="$WORK/root"
dpkg-deb -x "$DEB" "$root"
# Without a display, as the version needs none.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/morvane" \
    --version) || fail "the packaged morvane --version failed"
[ "$version" = "Morvane 2.1" ] || fail "the packaged morvane --version says \"$version\""

field() { dpkg-deb -f "$DEB" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "the field $1 is \"$(field "$1")\", expected \"$2\""
}
expect_field Package morvane
expect_field Version "${version#Morvane }-1"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section utils
[ "${DEB##*/}" = "morvane_${version#Morvane }-1_$(dpkg --print-architecture).deb" ] ||
    fail "the package file is named ${DEB##*/}"
# Depends comes from the libraries the binary links, so it names the ones it really needs.
for library in libc6 libqt6widgets6 libcanberra0; do
    field Depends | grep -q "\b$library\b" || fail "Depends names no $library: $(field Depends)"
done
[ "$(field Description | wc -l)" -ge 5 ] || fail "the description has no real extended part"

for file in usr/bin/morvane \
    "usr/share/applications/$APP_ID.desktop" \
    "usr/share/kio/servicemenus/$APP_ID.rename.desktop" \
    "usr/share/metainfo/$APP_ID.metainfo.xml" \
    "usr/share/icons/hicolor/48x48/apps/$APP_ID.png" \
    "usr/share/icons/hicolor/128x128/apps/$APP_ID.png" \
    "usr/share/icons/hicolor/256x256/apps/$APP_ID.png" \
    "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    usr/share/man/man1/morvane.1.gz \
    usr/share/doc/morvane/copyright \
    usr/share/doc/morvane/changelog.Debian.gz; do
    [ -f "$root/$file" ] || fail "the package has no /$file"
done
desktop-file-validate "$root/usr/share/applications/$APP_ID.desktop" \
    "$root/usr/share/kio/servicemenus/$APP_ID.rename.desktop" || fail "a desktop file is not valid"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo names no MIT licence"
grep -q "Copyright (c) 2026 The Morvane developers" LICENSE || fail "LICENSE has no copyright line"
echo "package: ${DEB##*/} holds every file and its morvane runs"

if [ "${CI:-}" != true ]; then
    echo "package: installing and purging skipped (they run only when CI=true)"
    exit 0
fi

echo "package: apt-get install ${DEB##*/}"
# Another apt run (a helper installing packages) may hold the lock for a while.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"; }
apt_get install "$DEB" >"$WORK/apt.log" 2>&1 ||
    fail "apt-get install failed: $(cat "$WORK/apt.log")"
dpkg-query -L morvane >"$WORK/files"
[ "$(command -v morvane)" = /usr/bin/morvane ] || fail "morvane is not on the PATH once installed"
if command -v man >/dev/null; then
    man -w morvane >/dev/null || fail "man finds no page for morvane once installed"
fi
tests/cli/run.sh /usr/bin/morvane "$WORK" case_arguments_are_the_rows ||
    fail "the installed morvane did not list its arguments"

echo "package: apt-get purge morvane"
apt_get purge morvane >"$WORK/apt.log" 2>&1 ||
    fail "apt-get purge failed: $(cat "$WORK/apt.log")"
# Folders such as /usr/share stay for other packages; every file, and the package's own
# folder, must go.
while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then fail "purging left $path"; fi
done <"$WORK/files"
[ ! -e /usr/share/doc/morvane ] || fail "purging left /usr/share/doc/morvane"
! dpkg-query -W morvane >/dev/null 2>&1 || fail "dpkg still knows morvane after the purge"
echo "package: installed, started with a file, and purged without a trace"
