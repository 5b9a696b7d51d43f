#!/usr/bin/env bash
# Command-line suite: the program started as a shell or a file manager starts it, with options,
# files and folders. Options and mistakes are checked with no display at all; the files named are
# then read back from the window's left panel on the end-to-end suite's private display, whose
# helpers this suite borrows by sourcing it.
#
# Usage: tests/cli/run.sh PROGRAM OUTPUT_DIR [CASE...]
#   PROGRAM     the program to start (build/morvane, or an installed /usr/bin/morvane)
#   OUTPUT_DIR  passed on to the end-to-end helpers
#   CASE        run only these cases (names as listed in CASES below)
# Ends with the line "e2e: N passed, N failed"; exits non-zero when a case failed.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PROGRAM OUTPUT_DIR [CASE...]" >&2
    exit 2
fi
# shellcheck source=tests/e2e/run.sh
source "$(dirname "$0")/../e2e/run.sh" "$1" "$2"

readonly EXIT_USAGE=2

# ---------------------------------------------------------------- without a display

# run_without_display ARGUMENT...: runs the program to its end with no display to reach, as in a
# terminal over ssh: a window it tried to open would end it with Qt's own error instead. Leaves
# its status in STATUS and its output in $CASE_DIR/stdout and $CASE_DIR/stderr.
run_without_display() {
    (cd "$CASE_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
        timeout "$WAIT_SECONDS" "$PROGRAM" "$@") >"$CASE_DIR/stdout" 2>"$CASE_DIR/stderr"
    STATUS=$?
}

# differs WHAT EXPECTED FOUND: the two texts, quoted so line breaks show.
differs() { printf '%s\n      expected: %q\n      found:    %q' "$1" "$2" "$3"; }

# expect_run STATUS STDOUT STDERR: the last run ended with STATUS and printed exactly STDOUT and
# STDERR (each without its last line break).
expect_run() {
    local out err
    out=$(cat "$CASE_DIR/stdout") err=$(cat "$CASE_DIR/stderr")
    [ "$STATUS" = "$1" ] || fail "exit status $STATUS, expected $1; stderr: $err" || return 1
    [ "$out" = "$2" ] || fail "$(differs "standard output" "$2" "$out")" || return 1
    [ "$err" = "$3" ] || fail "$(differs "standard error" "$3" "$err")"
}

case_version() {
    run_without_display --version
    expect_run 0 "Morvane 2.1" ""
}

case_help() {
    run_without_display --help
    [ "$STATUS" = 0 ] || fail "exit status $STATUS, expected 0" || return 1
    [ ! -s "$CASE_DIR/stderr" ] || fail "standard error: $(cat "$CASE_DIR/stderr")" || return 1
    local line
    for line in "Usage: $PROGRAM [options] [FILE|FOLDER]..." "  -h, --help " "  -v, --version " \
        "  FILE|FOLDER "; do
        grep -qF -- "$line" "$CASE_DIR/stdout" || fail "the help has no line with \"$line\"" ||
            return 1
    done
}

case_unknown_option() {
    make_files "$CASE_DIR" a.txt a
    run_without_display --frobnicate a.txt
    expect_run $EXIT_USAGE "" "$(printf '%s\n' "morvane: Unknown option 'frobnicate'." \
        "Try 'morvane --help' for more information.")"
}

# Every path that cannot be listed is named; the one that exists is not.
case_missing_paths() {
    make_files "$CASE_DIR" a.txt a
    run_without_display missing.txt a.txt gone/ file://elsewhere/a.txt
    expect_run $EXIT_USAGE "" "$(printf '%s\n' \
        "morvane: cannot list 'missing.txt': No such file or directory" \
        "morvane: cannot list 'gone/': No such file or directory" \
        "morvane: cannot list 'file://elsewhere/a.txt': not a file of this computer")"
}

# ---------------------------------------------------------------- on the display

# rows_are NAME...: the left panel's rows are these names (without extensions), read as a person
# would: every row selected, then the panel's "Copy" puts their names on the clipboard.
rows_are() {
    click "$(left_panel_x)" "$(left_panel_empty_y)"
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+a
    click "$(left_panel_x)" "$(left_panel_empty_y)" 3
    wait_until "the left panel's menu" menu_shown || return 1
    # Items: "Clear Left Panel", "Sort List", "Sort Naturally", "Copy", ...; the arrow keys skip
    # the separators.
    xdotool key Down Down Down Down Return
    local IFS=$'\n'
    printf '%s' "$*" | sed 's/$/\r/; $s/\r$//' >"$CASE_DIR/expected-rows"
    wait_until "the rows \"$*\"" clipboard_is "$CASE_DIR/expected-rows" ||
        fail "the rows read: $(tr '\r\n' ' |' <"$CASE_DIR/clipboard" 2>/dev/null)"
}

# Files and a folder, named every way a shell or a file manager names them, are the rows at
# start, in the order given; after "--" a name may start with a dash. (The program starts in the
# case's folder.)
case_arguments_are_the_rows() {
    make_files "$CASE_DIR/files" b.txt b a.md a "report 1.pdf" r
    mkdir "$CASE_DIR/files/album"
    make_files "$CASE_DIR" -notes.txt n
    start_program files/b.txt ./files/a.md files/album/ "file://$CASE_DIR/files/report%201.pdf" \
        -- -notes.txt || return 1
    rows_are b a album "report 1" -notes
}

# A name that is not valid UTF-8 keeps its bytes from the command line to the rename.
case_raw_byte_name_is_renamed() {
    local dir="$CASE_DIR/bytes" latin1_name
    latin1_name=$(printf 'caf\xe9.bin')
    make_files "$dir" "$latin1_name" one
    start_program "bytes/$latin1_name" || return 1
    type_titles Cafe || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" Cafe.bin one
}

# A file named twice is listed once, and the duplicate alert shows over the window.
case_duplicate_argument_alerts() {
    local dir="$CASE_DIR/twice"
    make_files "$dir" a.txt a b.txt b
    start_program twice/a.txt twice/b.txt "$dir/a.txt" || return 1
    close_alert Error || return 1
    rows_are a b
}

CASES=(
    case_version
    case_help
    case_unknown_option
    case_missing_paths
    case_arguments_are_the_rows
    case_raw_byte_name_is_renamed
    case_duplicate_argument_alerts
)
[ $# -gt 2 ] && CASES=("${@:3}")

main
