#!/usr/bin/env bash
# End-to-end suite: starts the built program on a private Xvfb display under a real window manager
# (openbox), and drives it only from outside, as a person would: real drags from another program
# (GTK), keys and clicks through xdotool, the clipboard through xclip. Each case starts a fresh
# program on its own folder of files. The display, the waits, the drags and the run of the cases
# are the end-to-end suites' shared part, tests/lib/suite.sh.
#
# Usage: tests/e2e/run.sh PROGRAM OUTPUT_DIR [CASE...]
#   PROGRAM     the built program (build/morvane)
#   OUTPUT_DIR  where the screenshot of the main window after a batch goes (build)
#   CASE        run only these cases (names as listed in CASES below)
# Ends with the line "e2e: N passed, N failed"; exits non-zero when a case failed.
# No errexit: each case checks its steps itself and reports the first that failed.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PROGRAM OUTPUT_DIR [CASE...]" >&2
    exit 2
fi
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PROGRAM=$(realpath -m "$1")
OUTPUT_DIR=$(realpath -m "$2")
# shellcheck source=tests/lib/suite.sh
source "$HERE/../lib/suite.sh"

# Layout from the bottom of the main window: a 19-px status bar under a 38-px bar that centres
# the 194 x 26 rename button 6 px below its top; 2-px lines and borders frame the panels.
readonly STATUS_BAR_H=19 BOTTOM_BAR_H=38 BUTTON_TOP=6 BUTTON_H=26

# ---------------------------------------------------------------- the program's windows

# Reads the main window's position and size into WIN_X, WIN_Y, WIN_W, WIN_H. The position is the
# window's own top-left on the screen, inside the window manager's frame (xdotool's own report
# shifts it by the frame's top edge).
read_geometry() {
    local info
    info=$(xwininfo -id "$MAIN_WIN")
    WIN_X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    WIN_W=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    WIN_H=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# start_program [ARGUMENT...]: starts the program in the case's folder and waits for its window.
start_program() {
    (cd "$CASE_DIR" && exec "$PROGRAM" "$@") >"$CASE_DIR/program.log" 2>&1 &
    APP_PID=$!
    wait_until "a window named \"$CAPTION\"" main_window_shown || return 1
    read_geometry
}

# Points inside the two panels and on the rename button, from the window's size. The left-panel
# point lies below the few rows a case lists, so a click there selects none of them.
left_panel_x() { echo $((WIN_W / 4)); }
left_panel_empty_y() { echo $((WIN_H - STATUS_BAR_H - BOTTOM_BAR_H - 20)); }
editor_x() { echo $((WIN_W * 3 / 4)); }
middle_y() { echo $((WIN_H / 2)); }
button_x() { echo $((WIN_W / 2)); }
button_y() { echo $((WIN_H - STATUS_BAR_H - BOTTOM_BAR_H + BUTTON_TOP + BUTTON_H / 2)); }

click_rename_button() { click "$(button_x)" "$(button_y)"; }

# A click into the editor focuses the window; keys sent before the focus arrives would be lost.
focus_editor() {
    click "$(editor_x)" "$(middle_y)"
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN"
}

# type_titles TITLE...: types the titles into the right panel, one per line.
type_titles() {
    focus_editor || return 1
    local i
    for ((i = 1; i <= $#; i++)); do
        ((i > 1)) && xdotool key Return
        xdotool type --delay 15 -- "${!i}"
    done
}

drop_on_left_panel() { drag_files "$(left_panel_x)" "$(middle_y)" "$@"; }
drop_on_editor() { drag_files "$(editor_x)" "$(middle_y)" "$@"; }

# ---------------------------------------------------------------- screenshot

# grab_settled: grabs the main window and compares it with the previous grab.
grab_settled() {
    local previous="$CASE_DIR/shot-previous.ppm" current="$CASE_DIR/shot-current.ppm"
    import -window "$MAIN_WIN" "$current" 2>/dev/null
    cmp -s "$previous" "$current" && return 0
    mv "$current" "$previous"
    return 1
}

# The main window as a person sees it, once it has repainted after the last alert closed: two
# grabs in a row that agree. The pointer leaves the window first, so no hover look is caught.
save_screenshot() {
    xdotool mousemove 0 0
    wait_until "the main window to settle for its screenshot" grab_settled || return 1
    import -window "$MAIN_WIN" "$OUTPUT_DIR/e2e-main-window.png" 2>/dev/null ||
        fail "could not write $OUTPUT_DIR/e2e-main-window.png"
}

# ---------------------------------------------------------------- the cases

case_window_caption_and_size() {
    # Starting waits for a window whose caption is exactly CAPTION.
    start_program || return 1
    [ "$WIN_W x $WIN_H" = "$WINDOW_W x $WINDOW_H" ] ||
        fail "window is $WIN_W x $WIN_H, expected $WINDOW_W x $WINDOW_H" || return 1
    # Centred on the screen, to the pixel that odd sizes leave open.
    local dx=$((WIN_X - (SCREEN_W - WIN_W) / 2)) dy=$((WIN_Y - (SCREEN_H - WIN_H) / 2))
    ((dx * dx <= 1 && dy * dy <= 1)) ||
        fail "window at $WIN_X,$WIN_Y, not centred on the ${SCREEN_W}x${SCREEN_H} screen"
}

# Files dropped from another program, one of them named with bytes that are not UTF-8, are renamed
# to titles typed into the right panel, each keeping its extension and its content.
case_drop_type_and_rename() {
    local dir="$CASE_DIR/photos" latin1_name
    latin1_name=$(printf 'caf\xe9.bin')
    make_files "$dir" IMG_001.JPG one "$latin1_name" two notes.txt three README four
    start_program || return 1
    drop_on_left_panel "$dir/IMG_001.JPG" "$dir/$latin1_name" "$dir/notes.txt" "$dir/README" ||
        return 1
    type_titles Beach Cafe "Mr. Smith" Info || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" Beach.JPG one Cafe.bin two "Mr. Smith.txt" three Info four || return 1
    save_screenshot
}

# A single text file dropped on the right panel becomes the titles.
case_title_file_dropped_on_editor() {
    local dir="$CASE_DIR/docs" lists="$CASE_DIR/lists"
    make_files "$dir" a.txt first b.md second
    make_files "$lists" titles.txt $'Alpha\nBeta\n'
    start_program || return 1
    drop_on_left_panel "$dir/a.txt" "$dir/b.md" || return 1
    drop_on_editor "$lists/titles.txt" || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" Alpha.txt first Beta.md second || return 1
    expect_files "$lists" titles.txt $'Alpha\nBeta\n'
}

case_count_mismatch_touches_nothing() {
    local dir="$CASE_DIR/mixed"
    make_files "$dir" one.txt 1 two.txt 2 three.txt 3
    start_program || return 1
    drop_on_left_panel "$dir/one.txt" "$dir/two.txt" "$dir/three.txt" || return 1
    type_titles Uno Dos || return 1
    click_rename_button
    close_alert Error || return 1
    alert_gone Information || fail "an \"Information\" alert followed the \"Error\" one" ||
        return 1
    expect_files "$dir" one.txt 1 two.txt 2 three.txt 3
}

menu_shown() {
    local w
    for w in $(visible_windows "$APP_PID"); do
        [ "$w" != "$MAIN_WIN" ] && xwininfo -id "$w" | grep -q 'Override Redirect State: yes' &&
            return 0
    done
    return 1
}

# The left panel's "Copy" puts the selected rows' names, without extensions, on the clipboard that
# other programs read.
case_copy_names_to_clipboard() {
    local dir="$CASE_DIR/pictures"
    make_files "$dir" IMG_001.JPG a notes.txt b README c
    start_program || return 1
    drop_on_left_panel "$dir/IMG_001.JPG" "$dir/notes.txt" "$dir/README" || return 1

    # Select the first two rows from the keyboard: a click on the list below its rows focuses it.
    click "$(left_panel_x)" "$(left_panel_empty_y)"
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key Home shift+Down
    click "$(left_panel_x)" "$(left_panel_empty_y)" 3
    wait_until "the left panel's menu" menu_shown || return 1
    # Items: "Clear Left Panel", "Sort List", "Sort Naturally", "Sort by Date", "Copy", "Remove",
    # "List Files Inside", "Select All"; the arrow keys skip the separators.
    xdotool key Down Down Down Down Down Return
    printf 'IMG_001\r\nnotes' >"$CASE_DIR/expected-clipboard"
    wait_until "the clipboard to hold \"IMG_001\\r\\nnotes\"" clipboard_is \
        "$CASE_DIR/expected-clipboard" ||
        fail "the clipboard holds: $(cat -v "$CASE_DIR/clipboard" 2>/dev/null)"
}

# The keyboard reaches the main window again once a modal dialog it opened has closed: here the
# Clear Options dialog, opened and closed from the keyboard, then titles typed and renamed.
case_keyboard_after_modal_dialog() {
    local dir="$CASE_DIR/after-dialog" dialog
    make_files "$dir" a.txt one
    start_program || return 1
    drop_on_left_panel "$dir/a.txt" || return 1
    focus_editor || return 1
    xdotool key ctrl+n
    wait_until "the \"Clear Options\" dialog" alert_shown "Clear Options" || return 1
    dialog=$(window_named "$APP_PID" "Clear Options")
    wait_until "the dialog to take the keyboard" has_focus "$dialog" || return 1
    # From the first choice over "OK" to "Cancel", which Enter presses.
    xdotool key Tab Tab Return
    wait_until "the dialog to close" alert_gone "Clear Options" || return 1
    wait_until "the main window to take the keyboard back" has_focus "$MAIN_WIN" || return 1
    # No click: the keys go where the focus came back to, the titles.
    xdotool type --delay 15 -- Renamed
    xdotool key ctrl+Return
    close_alert Information || return 1
    expect_files "$dir" Renamed.txt one
}

# Add Files… from the keyboard alone: Ctrl+O opens the file dialog, the folder and then both names
# are typed into it, and the titles typed after it rename the files.
case_add_files_from_the_keyboard() {
    local dir="$CASE_DIR/season" dialog
    make_files "$dir" e2.mkv two e1.mkv one
    start_program || return 1
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+o
    wait_until "the \"Add Files\" dialog" alert_shown "Add Files" || return 1
    dialog=$(window_named "$APP_PID" "Add Files")
    wait_until "the dialog to take the keyboard" has_focus "$dialog" || return 1
    xdotool type --delay 15 -- "$dir/"
    xdotool key Return
    sleep 0.5
    xdotool type --delay 15 -- '"e1.mkv" "e2.mkv"'
    xdotool key Return
    wait_until "the dialog to close" alert_gone "Add Files" || return 1
    wait_until "the main window to take the keyboard back" has_focus "$MAIN_WIN" || return 1
    xdotool key Tab
    xdotool type --delay 15 -- Pilot
    xdotool key Return
    xdotool type --delay 15 -- Second
    xdotool key ctrl+Return
    close_alert Information || return 1
    expect_files "$dir" Pilot.mkv one Second.mkv two
}

# Ctrl+T asks the window manager to keep the same window above the others, and back: a new native
# window would flash and replace the taskbar entry.
case_stay_on_top_keeps_the_window() {
    start_program || return 1
    local window=$MAIN_WIN
    focus_editor || return 1
    xdotool key ctrl+t
    wait_until "_NET_WM_STATE_ABOVE on window $window" above "$window" || return 1
    main_window_shown && [ "$MAIN_WIN" = "$window" ] ||
        fail "the main window is now $MAIN_WIN, was $window" || return 1
    wait_until "the main window to keep the keyboard" has_focus "$window" || return 1
    xdotool key ctrl+t
    wait_until "_NET_WM_STATE_ABOVE to leave window $window" not_above "$window" || return 1
    main_window_shown && [ "$MAIN_WIN" = "$window" ] ||
        fail "the main window is now $MAIN_WIN, was $window"
}

# Tab leaves the titles and Shift+Tab comes back to them: no tab character joins a title.
case_tab_leaves_the_editor() {
    local dir="$CASE_DIR/tabs"
    make_files "$dir" a.txt one
    start_program || return 1
    drop_on_left_panel "$dir/a.txt" || return 1
    type_titles Beach || return 1
    xdotool key Tab
    xdotool type --delay 15 -- x
    xdotool key shift+Tab
    xdotool type --delay 15 -- es
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" Beaches.txt one
}

# 60 files beside 60 titles, scrolled to the end from the editor: the row and the line at the same
# height are file i and title i, and the titles the batch would refuse carry their marks.
case_panels_scroll_as_one_view() {
    local dir="$CASE_DIR/many" lists="$CASE_DIR/lists" paths=() titles="" i
    for ((i = 0; i < 60; i++)); do
        make_files "$dir" "photo $i.jpg" "$i"
        paths+=("$dir/photo $i.jpg")
        case $i in
        57) titles+=$'Photo.\n' ;;
        58) titles+=$'bad?name\n' ;;
        59) titles+=$'notes.txt\n' ;;
        *) titles+="title $i"$'\n' ;;
        esac
    done
    make_files "$lists" titles.txt "$titles"
    start_program || return 1
    drop_on_left_panel "${paths[@]}" || return 1
    drop_on_editor "$lists/titles.txt" || return 1
    focus_editor || return 1
    xdotool key ctrl+End

    # The first row the list shows, copied by its "Copy": its name without the extension.
    local first_y
    first_y=$(first_row_y) || return 1
    click "$(left_panel_x)" "$first_y"
    click "$(left_panel_x)" "$first_y" 3
    wait_until "the left panel's menu" menu_shown || return 1
    xdotool key Down Down Down Down Down Return
    wait_until "the row's name on the clipboard" clipboard_matches '^photo [0-9]+$' || return 1
    local row
    row=$(cat "$CASE_DIR/clipboard")
    # The line at the same height, copied from the editor.
    click "$(editor_x)" "$first_y"
    xdotool key Home shift+End ctrl+c
    wait_until "the line on the clipboard" clipboard_matches '^title [0-9]+$' || return 1
    local line
    line=$(cat "$CASE_DIR/clipboard")
    [ "${row#photo }" = "${line#title }" ] ||
        fail "beside the row \"$row\" stands the line \"$line\"" || return 1
    [ "${row#photo }" -ge 30 ] || fail "the panels did not scroll: the first row is \"$row\"" ||
        return 1

    xdotool mousemove 0 0
    wait_until "the main window to settle" grab_settled || return 1
    local shot="$OUTPUT_DIR/e2e-panels-one-view.png" marks
    import -window "$MAIN_WIN" "$shot" 2>/dev/null || fail "could not write $shot" || return 1
    # The red of a refusal's wavy mark (counted, not grepped quietly: a pipe cut short fails).
    marks=$(convert "$shot" txt:- | grep -ci '#DC0000')
    ((marks > 0)) || fail "no refusal mark in $shot"
}

# first_row_y: the height, in the main window, of the middle of the list's first visible row: the
# list starts 3 px (its frame, a white strip and a pixel) below the last blue line of its header.
first_row_y() {
    local column="$CASE_DIR/header-column" header_bottom
    import -window "$MAIN_WIN" -crop "1x$((WIN_H / 2))+$(left_panel_x)+0" "$column.png" 2>/dev/null
    header_bottom=$(convert "$column.png" txt:- | grep -i '#0000FF' | tail -n 1 | cut -d, -f2 |
        cut -d: -f1)
    [ -n "$header_bottom" ] || fail "no header bar above the list" || return 1
    echo $((header_bottom + 3 + 8))
}

clipboard_matches() {
    xclip -o -selection clipboard >"$CASE_DIR/clipboard" 2>/dev/null &&
        grep -Eq "$1" "$CASE_DIR/clipboard"
}

# ---------------------------------------------------------------- a batch against the bare loop

# timed_batch COUNT: lists COUNT new files at start, drops a title file on the editor, and sets
# BATCH_MS to the milliseconds from the click on the rename button to the alert on the screen; the
# files end up named "Title N.jpg" in $CASE_DIR/batch-COUNT.
timed_batch() {
    local count=$1 dir="$CASE_DIR/batch-$1" i
    rm -rf "$dir"
    mkdir -p "$dir"
    for ((i = 0; i < count; i++)); do
        : >"$dir/photo $i.jpg"
        echo "Title $i"
    done >"$CASE_DIR/titles-$count.txt"
    start_program "$dir"/*.jpg || return 1
    drop_on_editor "$CASE_DIR/titles-$count.txt" || return 1
    xdotool mousemove $((WIN_X + $(button_x))) $((WIN_Y + $(button_y)))
    # The files just made and the last round's removed are written out first: the batch ends by
    # flushing its folder, and on ext4 that would write them too, a cost that is not the batch's.
    sync
    sleep 1 # the lists reviewed, the pointer at rest over the button
    BATCH_MS=$("$PYTHON" "$HERE/click_to_window.py" Information) ||
        fail "no \"Information\" alert after the click" || return 1
    close_alert Information || return 1
    local renamed=("$dir"/Title*.jpg)
    [ "${#renamed[@]}" -eq "$count" ] ||
        fail "${#renamed[@]} of $count files renamed in $dir" || return 1
    stop_process "$APP_PID"
    APP_PID=""
}

# bare_loop COUNT: renames the files of timed_batch COUNT back with a bare loop of renameat2
# calls, built from bare_rename_loop.c, and sets LOOP_MS to the milliseconds the loop took.
bare_loop() {
    local count=$1 dir="$CASE_DIR/batch-$1" i loop="$WORK/bare_rename_loop"
    [ -x "$loop" ] || cc -O2 -o "$loop" "$HERE/bare_rename_loop.c" ||
        fail "could not build the bare rename loop" || return 1
    LOOP_MS=$(for ((i = 0; i < count; i++)); do
        printf '%s\0%s\0' "$dir/Title $i.jpg" "$dir/photo $i.jpg"
    done | "$loop") || fail "the bare loop could not rename the files in $dir"
}

# The time a batch of 10,000 files takes through the window, from the click to the alert, beyond
# what a batch of one file takes, against a bare loop of renameat2 calls over the same files: the
# window's part of the wait. Reported, not judged: the figure depends on the machine and its load.
case_ten_thousand_files_against_the_bare_loop() {
    local round one
    for round in 1 2 3; do
        timed_batch 1 || return 1
        one=$BATCH_MS
        timed_batch 10000 || return 1
        bare_loop 10000 || return 1
        echo "    10,000 files: click to alert $BATCH_MS ms, one file $one ms, bare renameat2" \
            "loop $LOOP_MS ms: $(awk -v a="$BATCH_MS" -v b="$one" -v c="$LOOP_MS" \
                'BEGIN { printf "%.2f", (a - b) / c }') times the loop beyond the one-file batch"
    done
}

# Fourteen tracks dropped in a scrambled order, sorted as a file manager sorts them, and a track
# list pasted from a web page (numbers, durations, a colon, a slash, quotes) tidied with
# Ctrl+Shift+T: one click renames every track to its title.
case_sort_naturally_and_tidy_titles() {
    local dir="$CASE_DIR/album" paths=() n
    local titles=("So What?" "Freddie Freeloader" "Blue in Green" "All Blues" "Flamenco Sketches"
        "Part 1: Intro" "Time/Space" '"Quoted" Song' "Track Nine" Ten Eleven Twelve Thirteen
        Fourteen)
    local renamed=("So What" "Freddie Freeloader" "Blue in Green" "All Blues" "Flamenco Sketches"
        "Part 1 - Intro" "Time-Space" "“Quoted” Song" "Track Nine" Ten Eleven Twelve Thirteen
        Fourteen)
    for n in 7 12 1 14 3 10 5 9 2 13 6 11 4 8; do
        make_files "$dir" "Track $n.flac" "$n"
        paths+=("$dir/Track $n.flac")
    done
    : >"$CASE_DIR/tracks.txt"
    for n in {1..14}; do
        printf '%02d. %s (%d:%02d)\n' "$n" "${titles[n - 1]}" $((n % 10)) $((n * 4)) \
            >>"$CASE_DIR/tracks.txt"
    done
    start_program || return 1
    drop_on_left_panel "${paths[@]}" || return 1

    click "$(left_panel_x)" "$(left_panel_empty_y)" 3
    wait_until "the left panel's menu" menu_shown || return 1
    xdotool key Down Down Down Return # "Sort Naturally"
    copy_to_clipboard "$CASE_DIR/tracks.txt" || return 1
    focus_editor || return 1
    # The keys and the click come to the program in order; the clipboard serves until the case
    # ends.
    xdotool key ctrl+a ctrl+v ctrl+shift+t
    click_rename_button
    close_alert Information || return 1
    local expected=()
    for n in {1..14}; do expected+=("${renamed[n - 1]}.flac" "$n"); done
    expect_files "$dir" "${expected[@]}"
}

# answer_dialog TITLE KEY...: waits for the program's dialog TITLE to take the keyboard, presses
# the keys in it, and waits until it closes.
answer_dialog() {
    local title=$1 dialog
    shift
    wait_until "the \"$title\" dialog" alert_shown "$title" || return 1
    dialog=$(window_named "$APP_PID" "$title")
    wait_until "the \"$title\" dialog to take the keyboard" has_focus "$dialog" || return 1
    xdotool key "$@"
    wait_until "the \"$title\" dialog to close" alert_gone "$title"
}

# An episode table copied from a web page: pasted, the titles' column kept, the titles tidied and
# numbered, all from the keyboard, and the files renamed to them.
case_episode_table_to_names() {
    local dir="$CASE_DIR/show"
    make_files "$dir" e1.mkv one e2.mkv two e3.mkv three
    printf '%s\n' "${EPISODE_TABLE[@]}" >"$CASE_DIR/table.txt"
    start_program || return 1
    drop_on_left_panel "$dir/e1.mkv" "$dir/e2.mkv" "$dir/e3.mkv" || return 1
    copy_to_clipboard "$CASE_DIR/table.txt" || return 1
    focus_editor || return 1
    xdotool key ctrl+a ctrl+v ctrl+shift+k
    answer_dialog "Keep One Column" Return || return 1 # the titles' column, without header and footer
    wait_until "the main window to take the keyboard again" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+shift+t ctrl+shift+n
    answer_dialog "Number Titles" Down Down Return || return 1 # "S01E01 - Title"
    wait_until "the main window to take the keyboard again" has_focus "$MAIN_WIN" || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" "${EPISODE_NAMES[0]}.mkv" one "${EPISODE_NAMES[1]}.mkv" two \
        "${EPISODE_NAMES[2]}.mkv" three
}

# A season dragged from the file manager, each episode with its two subtitles: the subtitles join
# their episodes' rows, and one pasted title per episode renames all three files.
case_season_with_subtitles() {
    local dir="$CASE_DIR/season" paths
    mapfile -t paths < <(season_files "$dir")
    season_titles >"$CASE_DIR/titles.txt"
    start_program || return 1
    drop_on_left_panel "${paths[@]}" || return 1
    copy_to_clipboard "$CASE_DIR/titles.txt" || return 1
    focus_editor || return 1
    xdotool key ctrl+a ctrl+v
    click_rename_button
    close_alert Information || return 1
    expect_season_renamed "$dir"
}

# ---------------------------------------------------------------- a batch across a restart

readonly RING_SIZE=30000

# make_ring DIR [chain]: RING_SIZE files f00000.txt... holding their own names, and
# DIR/../titles.txt that shifts every number by one: the last file takes the first name, or with
# "chain" a name no file has.
make_ring() {
    "$PYTHON" - "$1" "$RING_SIZE" "${2:-ring}" <<'EOF'
import os, sys
folder, count, shape = sys.argv[1], int(sys.argv[2]), sys.argv[3]
os.makedirs(folder)
for i in range(count):
    with open(os.path.join(folder, "f%05d.txt" % i), "w") as f:
        f.write("f%05d" % i)
shift = (lambda i: (i + 1) % count) if shape == "ring" else (lambda i: i + 1)
with open(os.path.join(folder, "..", "titles.txt"), "w") as f:
    f.write("".join("f%05d\n" % shift(i) for i in range(count)))
EOF
}

# ring_state DIR [chain]: "old" when every file has its old name, "new" when every file has its
# new one, else "mixed N" with N files renamed, and "hidden" after it when a file is under a
# temporary name; "broken: ..." when a file is lost, repeated, or holds what no file had.
ring_state() {
    "$PYTHON" - "$1" "$RING_SIZE" "${2:-ring}" <<'EOF'
import os, sys
folder, count, shape = sys.argv[1], int(sys.argv[2]), sys.argv[3]
shift = (lambda i: (i + 1) % count) if shape == "ring" else (lambda i: i + 1)
own = ["f%05d" % i for i in range(count)]
contents = {}
for name in os.listdir(folder):
    with open(os.path.join(folder, name)) as f:
        contents[name] = f.read()
hidden = [n for n in contents if n.startswith(".morvane-swap-")]
if sorted(contents.values()) != own:
    print("broken: contents lost, repeated or unknown")
    sys.exit()
old = sum(contents.get(own[i] + ".txt") == own[i] for i in range(count))
new = sum(contents.get("f%05d.txt" % shift(i)) == own[i] for i in range(count))
if old + new + len(hidden) < count:
    print("broken: a file is under a name it was never to have")
elif old == count:
    print("old")
elif new == count:
    print("new")
else:
    print("mixed", new, "hidden" if hidden else "")
EOF
}

# Either shape runs from its last file down: f15000 taking the name f15001 is half-way.
half_renamed() { grep -q "f15000" "$1/f15001.txt" 2>/dev/null; }

# stop_ring_batch SIGNAL [chain]: lists the files of CASE_DIR/ring from the command line, drops
# the titles on the editor, clicks the rename button, and stops the program with SIGNAL once the
# batch is half-way. The folder is then left mixed.
stop_ring_batch() {
    local signal=$1 shape=${2:-ring} dir="$CASE_DIR/ring" state names=()
    make_ring "$dir" "$shape" || return 1
    mapfile -t names < <(cd "$CASE_DIR" && printf '%s\n' ring/f*.txt)
    start_program "${names[@]}" || return 1
    drop_on_editor "$CASE_DIR/titles.txt" || return 1
    click_rename_button
    local deadline=$((SECONDS + WAIT_SECONDS))
    until half_renamed "$dir"; do
        ((SECONDS < deadline)) || fail "the batch did not reach half-way" || return 1
    done
    # The shell's own note of a job killed is not wanted.
    local ended=0
    {
        kill "-$signal" "$APP_PID"
        wait_until "the program to end on SIG$signal" exited "$APP_PID" && ended=1
        wait "$APP_PID"
    } 2>/dev/null
    ((ended)) || return 1
    APP_PID=""
    state=$(ring_state "$dir" "$shape")
    [[ $state == mixed* ]] || fail "after SIG$signal half-way the folder is \"$state\"" || return 1
    # Asked to stop, the program ends where no file is under a temporary name.
    [[ $signal == KILL || $state != *hidden ]] ||
        fail "SIG$signal left a file under a temporary name" || return 1
    echo "    SIG$signal half-way: $(awk '{ print $2 }' <<<"$state") of $RING_SIZE files renamed"
}

# answer_recovery KEY...: waits for the question about a batch cut short and presses the keys.
answer_recovery() {
    local question
    wait_until "the \"Unfinished Batch\" question" alert_shown "Unfinished Batch" || return 1
    question=$(window_named "$APP_PID" "Unfinished Batch")
    wait_until "the question to take the keyboard" has_focus "$question" || return 1
    xdotool key "$@"
    wait_until "the question to close" alert_gone "Unfinished Batch"
}

# recover_ring KEY... EXPECTED [chain]: starts the program again, answers with the keys, and
# checks the folder is EXPECTED ("old" or "new") after the batch's "All Done".
recover_ring() {
    local shape=ring
    if [ "${*: -1}" = chain ]; then
        shape=chain
        set -- "${@:1:$#-1}"
    fi
    local expected=${*: -1} keys=("${@:1:$#-1}") state
    start_program || return 1
    answer_recovery "${keys[@]}" || return 1
    close_alert Information || return 1
    state=$(ring_state "$CASE_DIR/ring" "$shape")
    [ "$state" = "$expected" ] || fail "after the recovery the folder is \"$state\"" || return 1
    # Nothing is left to offer at the next start.
    ! ls "$XDG_STATE_HOME"/morvane/window-*.journal >/dev/null 2>&1 ||
        fail "a journal is left: $(ls "$XDG_STATE_HOME/morvane")"
}

# The 30,000-file ring killed half-way, as a crash would end it, and started again: Put Back, the
# default, gives every file its old name.
case_ring_killed_then_put_back() {
    stop_ring_batch KILL || return 1
    recover_ring Return old
}

case_ring_killed_then_finished() {
    stop_ring_batch KILL || return 1
    recover_ring Tab Return new
}

# Not Now touches nothing, and the next start asks again.
case_ring_killed_then_not_now() {
    local before
    stop_ring_batch KILL || return 1
    before=$(ring_state "$CASE_DIR/ring")
    start_program || return 1
    answer_recovery Escape || return 1
    [ "$(ring_state "$CASE_DIR/ring")" = "$before" ] || fail "Not Now changed the folder" ||
        return 1
    alert_gone Information || fail "an alert followed Not Now" || return 1
    stop_process "$APP_PID"
    APP_PID=""
    recover_ring Return old
}

# Asked to stop, as at a logout, the batch stops between two files: a chain of 30,000 renames has
# no file under a temporary name (a ring has one until it closes). The next start finishes it.
case_chain_stopped_by_sigterm_then_finished() {
    stop_ring_batch TERM chain || return 1
    recover_ring Tab Return new chain
}

# A batch, Exit from the menu, a new start: Undo Last Rename puts the names back.
case_undo_after_restart() {
    local dir="$CASE_DIR/undo"
    make_files "$dir" a.txt one b.txt two
    start_program || return 1
    drop_on_left_panel "$dir/a.txt" "$dir/b.txt" || return 1
    type_titles b a || return 1
    click_rename_button
    close_alert Information || return 1
    expect_files "$dir" a.txt two b.txt one || return 1
    # The Project menu, and up from its first item round to its last: Exit.
    xdotool key F10 Up Return
    wait_until "Exit to end the program" exited "$APP_PID" || return 1
    APP_PID=""

    start_program || return 1
    focus_editor || return 1
    # The Project menu's second item: Undo Last Rename, enabled at start.
    xdotool key F10 Down Down Return
    close_alert Information || return 1
    expect_files "$dir" a.txt one b.txt two
}

CASES=(
    case_window_caption_and_size
    case_drop_type_and_rename
    case_title_file_dropped_on_editor
    case_count_mismatch_touches_nothing
    case_copy_names_to_clipboard
    case_keyboard_after_modal_dialog
    case_add_files_from_the_keyboard
    case_stay_on_top_keeps_the_window
    case_tab_leaves_the_editor
    case_panels_scroll_as_one_view
    case_sort_naturally_and_tidy_titles
    case_episode_table_to_names
    case_season_with_subtitles
    case_ring_killed_then_put_back
    case_ring_killed_then_finished
    case_ring_killed_then_not_now
    case_chain_stopped_by_sigterm_then_finished
    case_undo_after_restart
    case_ten_thousand_files_against_the_bare_loop
)

# ---------------------------------------------------------------- the run

main() { suite_needs "$PROGRAM" && run_suite "$PROGRAM"; }

# Sourced by another suite (tests/cli/run.sh), this file only lends it the display and helpers.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    [ $# -gt 2 ] && CASES=("${@:3}")
    main
fi
