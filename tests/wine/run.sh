#!/usr/bin/env bash
# End-to-end suite under Wine: the Windows program on the Linux suite's private display (Xvfb and
# openbox), driven only from outside as a person would: real drags from a GTK program, keys and
# clicks through xdotool, the clipboard through xclip. Controls are not X windows under Wine, so
# what the windows show is read by a small Windows program run under the same Wine server, the
# suite's eyes (Eyes.cpp, built as wine_eyes.exe beside the program). Each case starts a fresh
# program on its own folder of files, in one 64-bit Wine prefix booted once per run.
#
# Usage: tests/wine/run.sh PROGRAM_EXE [CASE...]
#   PROGRAM_EXE  the built Windows program (build-windows/morvane.exe), wine_eyes.exe beside it
#   CASE         run only these cases (names as listed in CASES below)
# Screenshots go beside the program. Ends with the line "e2e: N passed, N failed"; exits
# non-zero when a case failed.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM_EXE [CASE...]" >&2
    exit 2
fi
WINE_SUITE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
EXE=$(realpath -m "$1")
EYES_EXE="$(dirname "$EXE")/wine_eyes.exe"
shift
# The Linux suite lends the display, the drag source, the waits and the file checks.
# shellcheck source=tests/e2e/run.sh
source "$WINE_SUITE/../e2e/run.sh" "$EXE" "$(dirname "$EXE")"

# No .NET or browser engine to offer (the offer would wait), and no menu files written into the
# home folder. Names reach Wine as UTF-8 whatever the caller's locale.
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
readonly WINE=wine

# ---------------------------------------------------------------- Wine

# The prefix is booted once; its server stays up for the whole run, so a program starts in about
# a second instead of the boot's ten or more.
boot_wine() {
    export WINEPREFIX="$WORK/prefix"
    local started=$SECONDS
    mkdir "$WINEPREFIX"
    wineserver -p
    if ! timeout 300 "$WINE" wineboot --init >"$WORK/wineboot.log" 2>&1; then
        echo "e2e: wineboot failed; its last words:" >&2
        tail -n 20 "$WORK/wineboot.log" >&2
        return 1
    fi
    echo "e2e: Wine prefix booted in $((SECONDS - started)) s"
}

stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
    return 0
}

# The Linux suite's cleanup, and the Wine server of this run's own prefix before its folder goes.
eval "linux_$(declare -f cleanup)"
cleanup() {
    stop_wine
    linux_cleanup
}

# windows_path PATH: the path as Windows programs under Wine name it (the root is drive Z:).
windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
}

# The journals of an unfinished batch, which a case must not leave to the next.
forget_journals() { rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/Morvane; }

# ---------------------------------------------------------------- the eyes

# see SELECTOR: what the eyes see of a visible top-level window (a class name or a handle) and
# its controls, kept in $CASE_DIR/seen for the seen_* readers; fails when no such window shows.
see() { "$WINE" "$EYES_EXE" window "$1" >"$CASE_DIR/seen" 2>>"$CASE_DIR/eyes.log"; }
shown() { see "$1" >/dev/null; }
gone() { ! shown "$1"; }

# Fields of the facts, as Eyes.cpp writes them: the text is the last field, after a fixed number.
text_after() { cut -d ' ' -f "$(($1 + 1))-"; }
fact() { awk -v kind="$1" -v id="$2" '$1 == kind && $2 == id' "$CASE_DIR/seen"; }

# seen_window: reads the window line into SEEN_X SEEN_Y SEEN_W SEEN_H (outer, on the screen),
# SEEN_CW SEEN_CH (its client area), SEEN_FLAGS and SEEN_CAPTION.
seen_window() {
    local line
    line=$(grep -m 1 '^window ' "$CASE_DIR/seen") || return 1
    read -r _ _ _ SEEN_X SEEN_Y SEEN_W SEEN_H SEEN_CW SEEN_CH SEEN_FLAGS _ <<<"$line"
    SEEN_CAPTION=$(text_after 10 <<<"$line")
}

# seen_control ID: reads control ID into CTL_X CTL_Y CTL_W CTL_H (on the screen), CTL_FLAGS and
# CTL_TEXT.
seen_control() {
    local line
    line=$(fact control "$1" | head -n 1)
    [ -n "$line" ] || fail "no control $1 in: $(cut -d ' ' -f 1-3 "$CASE_DIR/seen" | paste -sd ,)" ||
        return 1
    read -r _ _ _ CTL_X CTL_Y CTL_W CTL_H CTL_FLAGS _ <<<"$line"
    CTL_TEXT=$(text_after 8 <<<"$line")
}

# seen_rows ID: the rows of list box ID, one per line.
seen_rows() { fact row "$1" | text_after 8; }
# seen_selected_rows ID: the indexes of its selected rows, one per line.
seen_selected_rows() { fact row "$1" | awk '$4 ~ /s/ { print $3 }'; }
# seen_parts ID: the parts of status bar ID, one per line.
seen_parts() { fact part "$1" | text_after 3; }
# seen_line_top ID INDEX: the height on the screen where line INDEX of edit control ID starts.
seen_line_top() { fact line "$1" | awk -v i="$2" '$3 == i { print $5 }'; }

# escaped TEXT: the text as the eyes write it (control characters as \r, \n, \t).
escaped() {
    local text=${1//$'\r'/\\r}
    text=${text//$'\n'/\\n}
    printf '%s' "${text//$'\t'/\\t}"
}

# expect_equal WHAT EXPECTED FOUND
expect_equal() {
    [ "$2" = "$3" ] || fail "$(printf '%s\n      expected: %q\n      found:    %q' "$1" "$2" "$3")"
}

# ---------------------------------------------------------------- the program

# Control numbers, as win32/ControlIds.h gives them.
readonly ID_LISTBOX1=101 ID_RICHEDIT1=102 ID_SPEEDBUTTON1=103 ID_STATUSBAR1=104

# Positions are Windows' own, which under Wine are the X screen's: WIN_X and WIN_Y are the main
# window's outer top-left, so the Linux suite's click and drag_files land where they are given.
read_geometry() {
    see TForm1 || fail "the eyes do not see the main window" || return 1
    seen_window
    WIN_X=$SEEN_X WIN_Y=$SEEN_Y WIN_W=$SEEN_W WIN_H=$SEEN_H
}

# start_program [ARGUMENT...]: starts the program in the case's folder and waits for its window.
start_program() {
    forget_journals
    (cd "$CASE_DIR" && exec "$WINE" "$PROGRAM" "$@") >"$CASE_DIR/program.log" 2>&1 &
    APP_PID=$!
    wait_until "a window named \"$CAPTION\"" main_window_shown || return 1
    wait_until "the eyes to see the main window" shown TForm1 || return 1
    read_geometry
}

# Names of the program's windows, to tell what was on screen when a case failed.
eval "x_$(declare -f describe_windows)"
describe_windows() {
    x_describe_windows
    "$WINE" "$EYES_EXE" windows 2>/dev/null | sed 's/^/      eyes: /'
}

# ---------------------------------------------------------------- the cases

# The main window opens with its caption and its outer size.
case_window_caption_and_size() {
    start_program || return 1
    see TForm1 && seen_window || return 1
    expect_equal "caption" "$CAPTION" "$SEEN_CAPTION" || return 1
    expect_equal "outer size" "$WINDOW_W x $WINDOW_H" "$SEEN_W x $SEEN_H"
}

CASES=(
    case_window_caption_and_size
)

# ---------------------------------------------------------------- the run

wine_main() {
    local missing
    for missing in "$PROGRAM" "$EYES_EXE"; do
        [ -f "$missing" ] && continue
        echo "e2e: no $missing" >&2
        echo "e2e: 0 passed, 1 failed"
        return 1
    done
    isolate_environment
    if ! start_display || ! start_window_manager || ! boot_wine; then
        echo "e2e: 0 passed, 1 failed"
        return 1
    fi
    echo "e2e: running $PROGRAM under Wine on display $DISPLAY under openbox"
    local name
    for name in "${CASES[@]}"; do run_case "$name"; done
    echo "e2e: $passed passed, $failed failed"
    ((failed == 0))
}

[ $# -gt 0 ] && CASES=("$@")
wine_main
