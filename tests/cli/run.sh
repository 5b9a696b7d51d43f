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

readonly EXIT_DONE=0 EXIT_REFUSED=1 EXIT_USAGE=2 EXIT_PARTLY=3 EXIT_RECOVERY_PENDING=4
readonly EXIT_NO_DISPLAY=5

# ---------------------------------------------------------------- without a display

# run_without_display ARGUMENT...: runs the program to its end with no display to reach, as in a
# terminal over ssh: a window it tried to open would end it with Qt's own error instead. Leaves
# its status in STATUS and its output in $CASE_DIR/stdout and $CASE_DIR/stderr.
# Standard input is empty unless STDIN names a file.
run_without_display() {
    (cd "$CASE_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
        timeout "$WAIT_SECONDS" "$PROGRAM" "$@") <"${STDIN:-/dev/null}" >"$CASE_DIR/stdout" \
        2>"$CASE_DIR/stderr"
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

# The help names the program as its user types it, every option, Qt's own, and the statuses.
case_help() {
    run_without_display --help
    [ "$STATUS" = 0 ] || fail "exit status $STATUS, expected 0" || return 1
    [ ! -s "$CASE_DIR/stderr" ] || fail "standard error: $(cat "$CASE_DIR/stderr")" || return 1
    local line
    for line in "Usage: morvane [options] [FILE|FOLDER]..." "  -h, --help " "  -v, --version " \
        "  --titles TITLES " "  --dry-run " "  --files-from LIST " "  -0, --null " "  --undo " \
        "  --recover put-back|finish " "-platform NAME" "-style NAME" "  FILE|FOLDER " \
        "  0  done" "  1  refused" "  2  a mistake" "  3  partly renamed" "  4  a batch cut short" \
        "  5  the window needs a graphical display" "  128+N  stopped by signal N"; do
        grep -qF -- "$line" "$CASE_DIR/stdout" || fail "the help has no line with \"$line\"" ||
            return 1
    done
}

# Qt's options and their values are the toolkit's, not files or mistakes.
case_qt_options_are_taken() {
    run_without_display -platform offscreen -style=fusion --version
    expect_run 0 "Morvane 2.1" ""
}

# The window without a display says so in one line and ends with its own status, not an abort.
case_window_without_display() {
    make_files "$CASE_DIR" a.txt a
    run_without_display a.txt
    expect_run $EXIT_NO_DISPLAY "" "morvane: the window needs a graphical display and none could \
be reached (is DISPLAY or WAYLAND_DISPLAY set?); --titles, --undo and --recover need none"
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

# ---------------------------------------------------------------- a batch from a shell

# A batch from a shell renames with the window's journal, and --undo puts the names back from it.
case_shell_batch_and_undo() {
    make_files "$CASE_DIR/files" b.jpg b a.png a
    printf 'Beach\r\nSea\n' >"$CASE_DIR/titles.txt"
    run_without_display --titles titles.txt files/b.jpg files/a.png
    expect_run $EXIT_DONE "All Done" "" || return 1
    expect_files "$CASE_DIR/files" Beach.jpg b Sea.png a || return 1
    [ -f "$XDG_STATE_HOME/morvane/last-batch.journal" ] || fail "no last batch was kept" || return 1
    run_without_display --undo
    expect_run $EXIT_DONE "All files have their old names again." "" || return 1
    expect_files "$CASE_DIR/files" b.jpg b a.png a || return 1
    run_without_display --undo
    expect_run $EXIT_REFUSED "" "morvane: no batch to undo: none was kept, or an open window \
holds the last one"
}

# The titles from standard input, and a dry run: each move and each warning printed, nothing
# touched, no journal written.
case_shell_dry_run_from_standard_input() {
    make_files "$CASE_DIR/files" a.jpg a b.jpg b
    printf 'One\nTwo \n' >"$CASE_DIR/titles"
    local folder
    folder=$(realpath "$CASE_DIR/files")
    STDIN="$CASE_DIR/titles" run_without_display --titles - --dry-run files/a.jpg files/b.jpg
    expect_run $EXIT_DONE "$(printf '%s\n' "$folder/a.jpg -> $folder/One.jpg" \
        "$folder/b.jpg -> $folder/Two .jpg" "line 2: warning: \"Two .jpg\"" \
        "This title starts or ends with a space, which the new name keeps.")" "" || return 1
    expect_files "$CASE_DIR/files" a.jpg a b.jpg b || return 1
    [ ! -e "$XDG_STATE_HOME/morvane" ] || fail "a dry run wrote $(ls "$XDG_STATE_HOME/morvane")"
}

# Each refusal prints the alert's words (an '&' once, as the alert shows it) and the line it
# names, renames nothing and ends with status 1; a mistake of the command line ends with 2.
case_shell_refusals() {
    make_files "$CASE_DIR/files" a.jpg a b.jpg b c.jpg c
    local titles expected status
    while IFS='|' read -r titles status expected; do
        printf "$titles" >"$CASE_DIR/titles"
        STDIN="$CASE_DIR/titles" run_without_display --titles - files/a.jpg files/b.jpg
        expect_run "$status" "" "$(printf "$expected")" || return 1
        expect_files "$CASE_DIR/files" a.jpg a b.jpg b c.jpg c || return 1
    done <<'EOF_CASES'
One\nR&B: hits\n|1|morvane: line 2: "R&B: hits"\nContains a restricted character.\n\nCharacters \\ / : * ? < > | are not allowed in filenames.
One\n|1|morvane: Cannot rename files. Panel entries are not equal to one another.\nEach filename on the left panel must have a corresponding new filename on the right panel.
One\nc\n|1|morvane: line 2: "c.jpg"\nA file of this name already exists in that folder.\n\nChoose another title, or move that file away first.
One\nTwo.txt\n|1|morvane: line 2: New title names must not include an extention.\nRemove extentions from text title names and try again
EOF_CASES
    run_without_display --titles
    expect_run $EXIT_USAGE "" "$(printf '%s\n' "morvane: Missing value after '--titles'." \
        "Try 'morvane --help' for more information.")"
}

# A list of files, each path ended by a zero byte, may hold names with line breaks.
case_shell_files_from_a_list() {
    make_files "$CASE_DIR/files" "$(printf 'two\nlines.txt')" x a.txt a
    printf 'files/two\nlines.txt\0files/a.txt\0' >"$CASE_DIR/list"
    printf 'First\nSecond\n' >"$CASE_DIR/titles"
    run_without_display --titles titles --files-from list -0
    expect_run $EXIT_DONE "All Done" "" || return 1
    expect_files "$CASE_DIR/files" First.txt x Second.txt a || return 1
    printf 'files/First.txt\n' >"$CASE_DIR/lines"
    STDIN="$CASE_DIR/lines" run_without_display --titles titles --files-from -
    expect_run $EXIT_REFUSED "" "$(printf '%s\n' "morvane: Cannot rename files. Panel entries \
are not equal to one another." "Each filename on the left panel must have a corresponding new \
filename on the right panel.")"
}

# A file the system will not rename (immutable, even for root) keeps its name; the others are
# renamed, and the report says which one did not and why.
# A file the batch may not rename is refused before the first rename: nothing moves.
case_shell_batch_refuses_an_immutable_file() {
    make_files "$CASE_DIR/files" a.jpg a b.jpg b
    if ! chattr +i "$CASE_DIR/files/b.jpg" 2>/dev/null; then
        [ "${CI:-}" != true ] || fail "chattr +i failed, and CI needs this case" || return 1
        echo "    skipped: this file system has no immutable files (chattr +i failed)"
        return 0
    fi
    printf 'One\nTwo\n' >"$CASE_DIR/titles"
    run_without_display --titles titles files/a.jpg files/b.jpg
    chattr -i "$CASE_DIR/files/b.jpg"
    expect_run $EXIT_REFUSED "" "$(printf '%s\n' \
        "morvane: \"$CASE_DIR/files/b.jpg\"" \
        "This file is marked immutable, so it cannot be renamed." "" \
        "Clear the mark (chattr -i, as an administrator), or remove the file from the left panel, \
and try again.")" || return 1
    expect_files "$CASE_DIR/files" a.jpg a b.jpg b
}

# A rename that fails half-way, as when a card is pulled out, ends with status 3 and names the
# file that kept its name.
case_shell_batch_partly_renamed() {
    local shim="$WORK/fail_rename.so"
    [ -e "$shim" ] || cc -shared -fPIC -O2 -o "$shim" "$HERE/../cli/fail_rename.c" -ldl ||
        fail "could not build the failing rename" || return 1
    make_files "$CASE_DIR/files" a.jpg a b.jpg b
    printf 'One\nTwo\n' >"$CASE_DIR/titles"
    LD_PRELOAD=$shim MORVANE_FAIL_RENAME=b.jpg \
        run_without_display --titles titles files/a.jpg files/b.jpg
    expect_run $EXIT_PARTLY "" "$(printf '%s\n' "morvane: Renamed 1 of 2 files." \
        "These files could not be renamed:" "b.jpg: Input/output error")" || return 1
    expect_files "$CASE_DIR/files" One.jpg a b.jpg b
}

# stop_shell_batch: a chain of RING_SIZE renames from a shell, killed as a crash would end it once
# its first file is renamed: the folder is left mixed.
stop_shell_batch() {
    local dir="$CASE_DIR/ring"
    make_ring "$dir" chain || return 1
    (cd "$dir" && printf '%s\0' f*.txt) >"$CASE_DIR/list"
    (cd "$dir" && exec "$PROGRAM" --titles ../titles.txt --files-from ../list -0) \
        >"$CASE_DIR/program.log" 2>&1 &
    local pid=$! deadline=$((SECONDS + WAIT_SECONDS))
    until [ -e "$dir/f$(printf '%05d' "$RING_SIZE").txt" ]; do
        ((SECONDS < deadline)) || fail "the batch did not start" || return 1
    done
    { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null
    local state
    state=$(ring_state "$dir" chain)
    [[ $state == mixed* ]] || fail "after SIGKILL the folder is \"$state\"" || return 1
    echo "    SIGKILL: $(awk '{ print $2 }' <<<"$state") of $RING_SIZE files renamed"
}

# A batch from a shell killed half-way waits for an answer: a batch or an undo is refused until
# it has one, and the window's question at its next start puts the files back.
case_shell_batch_killed_then_put_back_by_the_window() {
    stop_shell_batch || return 1
    printf 'x\n' >"$CASE_DIR/titles"
    run_without_display --titles titles ring/f00000.txt
    [ "$STATUS" = $EXIT_RECOVERY_PENDING ] || fail "exit status $STATUS, expected 4" || return 1
    grep -qF "stopped before it was finished" "$CASE_DIR/stderr" &&
        grep -qF -- "--recover put-back or --recover finish" "$CASE_DIR/stderr" ||
        fail "the pending batch is not described: $(cat "$CASE_DIR/stderr")" || return 1
    run_without_display --undo
    [ "$STATUS" = $EXIT_RECOVERY_PENDING ] || fail "--undo: exit status $STATUS, expected 4" ||
        return 1
    recover_ring Return old chain
}

# A window's batch killed half-way is finished from the shell.
case_window_batch_killed_then_finished_from_the_shell() {
    stop_ring_batch KILL chain || return 1
    run_without_display --recover finish
    expect_run $EXIT_DONE "All Done" "" || return 1
    [ "$(ring_state "$CASE_DIR/ring" chain)" = new ] ||
        fail "after --recover finish the folder is \"$(ring_state "$CASE_DIR/ring" chain)\"" ||
        return 1
    run_without_display --recover put-back
    expect_run $EXIT_DONE "No batch was cut short: nothing to recover." ""
}

# The window and the shell share one history: the window's batch is undone from the shell.
case_window_batch_undone_from_the_shell() {
    local dir="$CASE_DIR/undo"
    make_files "$dir" a.txt one b.txt two
    start_program undo/a.txt undo/b.txt || return 1
    type_titles b a || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" a.txt two b.txt one || return 1
    xdotool key F10 Up Return
    wait_until "Exit to end the program" exited "$APP_PID" || return 1
    APP_PID=""
    run_without_display --undo
    expect_run $EXIT_DONE "All files have their old names again." "" || return 1
    expect_files "$dir" a.txt one b.txt two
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
    # Items: "Clear Left Panel", "Sort List", "Sort Naturally", "Sort by Date", "Copy", ...; the
    # arrow keys skip the separators.
    xdotool key Down Down Down Down Down Return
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
    case_qt_options_are_taken
    case_window_without_display
    case_unknown_option
    case_missing_paths
    case_shell_batch_and_undo
    case_shell_dry_run_from_standard_input
    case_shell_refusals
    case_shell_files_from_a_list
    case_shell_batch_refuses_an_immutable_file
    case_shell_batch_partly_renamed
    case_shell_batch_killed_then_put_back_by_the_window
    case_window_batch_killed_then_finished_from_the_shell
    case_window_batch_undone_from_the_shell
    case_arguments_are_the_rows
    case_raw_byte_name_is_renamed
    case_duplicate_argument_alerts
)
[ $# -gt 2 ] && CASES=("${@:3}")

main
