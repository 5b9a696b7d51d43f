#!/usr/bin/env bash
# The Windows installer under Wine, in a throwaway 64-bit prefix: a silent install puts the
# program, its Start menu entry, Explorer's verb and its Apps & features entry in place; a silent
# uninstall takes every file and registry key it made away again, leaving the prefix as it was.
#
# Usage: tests/wine-install/run.sh SETUP.exe [CHECK...]
#   SETUP.exe  the installer scripts/windows-package.sh built
#   CHECK      a command run after the install with the installed program's Windows path as its
#              last argument, under the same WINEPREFIX (the end-to-end suite starts the installed
#              program with a file there); the run fails when it fails
# Ends with "wine-install: passed" or the first check that failed.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 SETUP.exe [CHECK...]" >&2
  exit 2
fi
setup=$(realpath "$1")
shift

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/morvane-install.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No .NET or browser engine to offer, and no menu files written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

fail() {
  echo "wine-install: FAILED: $*" >&2
  exit 1
}

# Every file under drive_c and every registry key, once the server has written the registry out.
# The temporary folders are left out: the uninstaller runs from a copy of itself there, which
# Windows removes at the next start.
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o \
    -path './users/*/AppData/Local/Temp' -prune -o -path './windows/temp' -prune -o -print | sort)
  grep -h '^\[' "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | sed 's/\] [0-9]*$/]/' | sort
}

# A value of a key in the machine's 64-bit registry view, "(Default)" for the key's own; nothing
# when the key or value is not there.
reg_value() {  # key, value name
  local which=(/v "$2")
  [ "$2" = "(Default)" ] && which=(/ve)
  { wine reg query "$1" "${which[@]}" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

timeout 300 wineboot --init >/dev/null 2>&1
before=$(snapshot)

# The silent installer returns at once with its own exit status.
timeout 300 wine "$setup" /S || fail "the silent install exited with $?"
wineserver -w

program_dir="$WINEPREFIX/drive_c/Program Files/Morvane"
for file in morvane.exe uninstall.exe LICENSE.txt; do
  [ -f "$program_dir/$file" ] || fail "Program Files\\Morvane\\$file is missing"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Morvane.lnk"
[ -f "$menu" ] || fail "the Start menu entry is missing"

installed='C:\Program Files\Morvane'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane'
expect_value() {  # key, value name, expected
  local found
  found=$(reg_value "$1" "$2")
  [ "$found" = "$3" ] || fail "$1 $2 is '$found', not '$3'"
}
expect_value "$uninstall" DisplayName "Morvane"
expect_value "$uninstall" DisplayVersion "2.1"
expect_value "$uninstall" Publisher "The Morvane developers"
expect_value "$uninstall" InstallLocation "$installed"
expect_value "$uninstall" DisplayIcon "\"$installed\\morvane.exe\",0"
expect_value "$uninstall" UninstallString "\"$installed\\uninstall.exe\""
expect_value "$uninstall" QuietUninstallString "\"$installed\\uninstall.exe\" /S"
expect_value "$uninstall" NoModify "0x1"
expect_value "$uninstall" NoRepair "0x1"
[ -n "$(reg_value "$uninstall" EstimatedSize)" ] || fail "EstimatedSize is missing"
for verb in 'HKLM\Software\Classes\*\shell\Morvane.Rename' \
            'HKLM\Software\Classes\Directory\shell\Morvane.Rename'; do
  expect_value "$verb" "(Default)" "Rename with Morvane"
  expect_value "$verb" MultiSelectModel "Player"
  expect_value "$verb\\command" "(Default)" "\"$installed\\morvane.exe\" /selection \"%1\""
done

for check in "$@"; do
  $check "$installed\\morvane.exe" || fail "$check failed"
done

# The uninstaller copies itself into the temporary folder and returns; the copy does the work.
timeout 300 wine "$WINEPREFIX/drive_c/Program Files/Morvane/uninstall.exe" /S ||
  fail "the silent uninstall exited with $?"
after=$(snapshot)
# Wine itself may drop a key of its own meanwhile; what counts is anything added.
left=$(comm -13 <(echo "$before") <(echo "$after"))
if [ -n "$left" ]; then
  echo "$left" >&2
  fail "the uninstall left the files or registry keys above behind"
fi
echo "wine-install: passed"
