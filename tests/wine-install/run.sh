#!/usr/bin/env bash
# The Windows installer under Wine, in a throwaway 64-bit prefix. A silent install puts the
# program, its Start menu entry, Explorer's verb and its Apps & features entry in place; a silent
# uninstall takes every file and registry key it made away again, leaving the prefix as it was,
# the user's undo history included. Then, on a private display, a person's install through the
# pages, whose finish page runs Morvane, and two uninstalls, which ask about the undo history:
# one answered Yes, which removes it, one No, which keeps it.
#
# Usage: tests/wine-install/run.sh SETUP.exe EYES.exe [CHECK...]
#   SETUP.exe  the installer scripts/windows-package.sh built
#   EYES.exe   the Wine suite's eyes (build-windows/wine_eyes.exe), which read the pages
#   CHECK      a command run after the silent install with the installed program's Windows path
#              as its last argument, under the same WINEPREFIX (the end-to-end suite starts the
#              installed program with a file there); the run fails when it fails
# Ends with "wine-install: passed" or the first check that failed.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 SETUP.exe EYES.exe [CHECK...]" >&2
  exit 2
fi
setup=$(realpath "$1")
eyes=$(realpath "$2")
shift 2
# The display, the window manager and the waits of the end-to-end suites.
# shellcheck source=tests/lib/suite.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/suite.sh"

export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
# No .NET or browser engine to offer, and no menu files written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The Wine server goes before the display and the prefix.
stop_suite() { wineserver -k 2>/dev/null || true; }

# Fails the run; what the dialogs showed last goes with it.
fail() {
  echo "wine-install: FAILED: $*" >&2
  [ ! -s "$WORK/seen" ] || sed 's/^/  seen: /' "$WORK/seen" >&2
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

mkdir "$WINEPREFIX"
timeout 300 wineboot --init >/dev/null 2>&1 || fail "wineboot failed"

# The user's undo history, where the program keeps it: the last batch's journal.
local_app_data=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
[ -n "$local_app_data" ] || fail "no LOCALAPPDATA"
history=$(winepath -u "$local_app_data")/Morvane
make_history() {
  mkdir -p "$history"
  printf 'last batch' >"$history/last-batch.journal"
}
make_history
before=$(snapshot)

# ---------------------------------------------------------------- silent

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

# The checks' starts of the program forget the journals: the history is put back for the uninstall.
make_history
# The uninstaller copies itself into the temporary folder and returns; the copy does the work.
timeout 300 wine "$program_dir/uninstall.exe" /S || fail "the silent uninstall exited with $?"
after=$(snapshot)
# Wine itself may drop a key of its own meanwhile; what counts is anything added or, of ours,
# taken away.
left=$(comm -13 <(echo "$before") <(echo "$after"))
if [ -n "$left" ]; then
  echo "$left" >&2
  fail "the uninstall left the files or registry keys above behind"
fi
[ -f "$history/last-batch.journal" ] || fail "the silent uninstall removed the undo history"

# ---------------------------------------------------------------- through the pages

# The pages and the question are dialogs (#32770), read by the eyes into $WORK/seen.
see_dialogs() {
  local handle
  : >"$WORK/seen"
  for handle in $(wine "$eyes" windows 2>/dev/null | awk '$3 == "#32770" { print $2 }'); do
    wine "$eyes" window "$handle" >>"$WORK/seen" 2>/dev/null
  done
}

# control_line TEXT: the first visible control of the dialogs that shows exactly TEXT.
control_line() {
  # (awk -v would take the backslashes of the text for escapes.)
  WANT=$1 awk '$1 == "control" && $8 ~ /v/ {
    text = $0; for (i = 0; i < 8; ++i) sub(/^[^ ]* /, "", text)
    if (text == ENVIRON["WANT"]) { print; exit } }' "$WORK/seen"
}
flags_of() { control_line "$1" | cut -d ' ' -f 8; }
shows() { see_dialogs && [ -n "$(control_line "$1")" ]; }
shows_checked() { shows "$1" && [[ $(flags_of "$1") == *c* ]]; }
clickable() { shows "$1" && [[ $(flags_of "$1") != *d* ]]; }
program_shown() { wine "$eyes" window TForm1 >/dev/null 2>&1; }
program_gone() { ! program_shown; }

# press TEXT: clicks the button showing TEXT once it shows and takes clicks.
press() {
  local x y w h
  wait_until "a button \"$1\" to click" clickable "$1"
  read -r _ _ _ x y w h _ <<<"$(control_line "$1")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

# uninstall_answering ANSWER: the uninstaller through its pages, ANSWER ("&Yes" or "&No") to the
# question about the undo history.
uninstall_answering() {
  wine "$program_dir/uninstall.exe" >"$WORK/uninstall.log" 2>&1 &
  press "&Uninstall"
  wait_until "the question about the undo history" shows \
    "Also remove the undo history of Morvane from $local_app_data\\Morvane?\\r\\n\\r\\nUndo Last Rename can then no longer put back the names of the last batch."
  press "$1"
  press "&Close"
  wineserver -w
  [ ! -e "$program_dir/morvane.exe" ] || fail "the uninstall left morvane.exe"
}

# Wine's desktop is made on the display of the first program that shows a window.
wineserver -k 2>/dev/null
start_display || fail "no display"
start_window_manager || fail "no window manager"

# An install through its pages; the finish page's "Run Morvane" is ticked, and Finish starts it.
wine "$setup" >"$WORK/setup.log" 2>&1 &
press "I &Agree"
press "&Install"
wait_until "\"Run Morvane\", ticked, on the finish page" shows_checked "Run Morvane"
press "&Finish"
wait_until "Morvane's window, started from the finish page" program_shown
wine taskkill /im morvane.exe >/dev/null 2>&1
wait_until "Morvane to close" program_gone

# Yes removes the undo history, and only it: a batch cut short keeps its journal, the only record
# of its files' old names, and the folder with it. (The program, started, has set the stand-in
# history aside as damaged: a new one stands in.)
rm -rf "$history"
make_history
cut_short="$history/window-0123456789abcdef.journal"
printf 'cut short' >"$cut_short"
uninstall_answering "&Yes"
[ ! -e "$history/last-batch.journal" ] || fail "Yes kept the undo history"
[ -f "$cut_short" ] || fail "Yes removed the journal of a batch cut short"

# No keeps it.
rm -f "$cut_short"
make_history
timeout 300 wine "$setup" /S || fail "the second silent install exited with $?"
wineserver -w
uninstall_answering "&No"
[ -f "$history/last-batch.journal" ] || fail "No removed the undo history"

echo "wine-install: passed"
