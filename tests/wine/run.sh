#!/usr/bin/env bash
# End-to-end suite under Wine: the Windows program on the suites' private display (Xvfb and
# openbox), driven only from outside as a person would: real drags from a GTK program, keys and
# clicks through xdotool, the clipboard through xclip. Controls are not X windows under Wine, so
# what the windows show is read by a small Windows program run under the same Wine server, the
# suite's eyes (Eyes.cpp, built as wine_eyes.exe beside the program). Each case starts a fresh
# program on its own folder of files, in one 64-bit Wine prefix booted once per run.
#
# Usage: tests/wine/run.sh PROGRAM_EXE [CASE...]
#        tests/wine/run.sh --installed PROGRAM_EXE INSTALLED_EXE
#   PROGRAM_EXE    the built Windows program (build-windows/morvane.exe), wine_eyes.exe beside it
#   CASE           run only these cases (names as listed in CASES below)
#   --installed    checks instead the program an installer put in the prefix that WINEPREFIX
#                  names, which is used as it is and left so: started with a file, it lists it.
#                  INSTALLED_EXE is its Windows path. tests/wine-install/run.sh runs this as its
#                  check, adding INSTALLED_EXE.
# Screenshots go beside the program. Ends with the line "e2e: N passed, N failed"; exits
# non-zero when a case failed.
set -uo pipefail

usage() {
    echo "usage: $0 PROGRAM_EXE [CASE...] | --installed PROGRAM_EXE INSTALLED_EXE" >&2
    exit 2
}
INSTALLED_EXE=""
if [ "${1:-}" = --installed ]; then
    if [ $# -ne 3 ] || [ -z "${WINEPREFIX:-}" ]; then usage; fi
    INSTALLED_EXE=$3
    set -- "$2"
fi
[ $# -ge 1 ] || usage
PROGRAM=$(realpath -m "$1")
OUTPUT_DIR=$(dirname "$PROGRAM")
EYES_EXE="$OUTPUT_DIR/wine_eyes.exe"
shift
# The display, the drag source, the waits, the file checks and the run of the cases.
# shellcheck source=tests/lib/suite.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/suite.sh"

# No .NET or browser engine to offer (the offer would wait), and no menu files written into the
# home folder. Names reach Wine as UTF-8 whatever the caller's locale.
# Wine's messages stay off unless the caller asks for some.
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
readonly WINE=wine

# ---------------------------------------------------------------- Wine

# The prefix is booted once; its server stays up for the whole run, so a program starts in about
# a second instead of the boot's ten or more. An installer's prefix is taken as it is.
boot_wine() {
    [ -n "$INSTALLED_EXE" ] && return 0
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

# Ends this run's Wine server; in an installer's prefix, waits for it to end by itself once the
# programs started here have ended, before their display goes.
stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    if [ -n "$INSTALLED_EXE" ]; then
        timeout 60 wineserver -w
    else
        wineserver -k 2>/dev/null
    fi
    return 0
}

# The Wine server goes after the program and before the display and the prefix.
stop_suite() { stop_wine; }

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

# seen_control ID: reads control ID into CTL_X CTL_Y CTL_W CTL_H (on the screen) and CTL_TEXT.
seen_control() {
    local line
    line=$(fact control "$1" | head -n 1)
    [ -n "$line" ] || fail "no control $1 in: $(cut -d ' ' -f 1-3 "$CASE_DIR/seen" | paste -sd ,)" ||
        return 1
    read -r _ _ _ CTL_X CTL_Y CTL_W CTL_H _ <<<"$line"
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
# window's outer top-left, so the shared click and drag_files land where they are given.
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

# control_point ID: "X Y", the middle of the main window's control ID from the window's top-left.
control_point() {
    # Only the point goes to the caller; what went wrong goes with the case's other messages.
    see TForm1 && seen_control "$1" >&2 || return 1
    echo "$((CTL_X + CTL_W / 2 - WIN_X)) $((CTL_Y + CTL_H / 2 - WIN_Y))"
}

# click_control ID [BUTTON]: clicks the middle of the main window's control ID.
click_control() {
    local point
    point=$(control_point "$1") || return 1
    # shellcheck disable=SC2086 # the point is two numbers
    click $point "${2:-1}"
}

# drop_on ID PATH...: drags the paths from the GTK window onto the main window's control ID.
drop_on() {
    local point
    point=$(control_point "$1") || return 1
    shift
    # shellcheck disable=SC2086
    drag_files $point "$@"
}

rows_are() { see TForm1 && [ "$(seen_rows $ID_LISTBOX1)" = "$1" ]; }

# expect_rows NAME...: the left panel's rows are these, in this order.
expect_rows() {
    local expected
    expected=$(printf '%s\n' "$@")
    wait_until "the rows $*" rows_are "$expected" ||
        fail "the rows are: $(seen_rows $ID_LISTBOX1 | paste -sd '|')"
}

editor_holds() { see TForm1 && seen_control $ID_RICHEDIT1 && [ "$CTL_TEXT" = "$1" ]; }

# paste_titles TITLE...: another program puts the titles on the clipboard, one per line, and they
# are pasted over whatever the right panel held (typing would garble what is not ASCII).
paste_titles() {
    printf '%s' "$(printf '%s\n' "$@")" >"$CASE_DIR/titles-to-paste"
    copy_to_clipboard "$CASE_DIR/titles-to-paste" || return 1
    # Wine learns of a new X clipboard owner in its own time; until then Ctrl+V pastes the old text.
    wait_until "Wine to see the new clipboard" \
        wine_clipboard_is "$(escaped "$(printf '%s\n' "$@")")" || return 1
    click_control $ID_RICHEDIT1 || return 1
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+a ctrl+v
    local expected
    expected=$(escaped "$(printf '%s\r\n' "$@")")
    expected=${expected%\\r}
    wait_until "the titles to be pasted" editor_holds "$expected" ||
        fail "the right panel holds: $CTL_TEXT"
    stop_process "$CLIP_PID"
    CLIP_PID=""
}

# expect_alert CAPTION TEXT DX DY: the alert shows TEXT under CAPTION, its top-left DX and DY
# short of the main window's centre; Enter closes it.
expect_alert() {
    local caption=$1 text=$2 dx=$3 dy=$4
    read_geometry || return 1
    wait_until "the \"$caption\" alert" shown '#32770' || return 1
    seen_window
    expect_equal "the alert's caption" "$caption" "$SEEN_CAPTION" || return 1
    # The box's text is its static control numbered 0xFFFF; the icon is another.
    expect_equal "the alert's text" "$(escaped "$text")" "$(fact control 65535 | text_after 8)" ||
        return 1
    local cx=$((WIN_X + WIN_W / 2)) cy=$((WIN_Y + WIN_H / 2))
    expect_equal "the alert's top-left, the main window at $WIN_X,$WIN_Y ${WIN_W}x$WIN_H" \
        "$((cx - dx)),$((cy - dy))" "$SEEN_X,$SEEN_Y" || return 1
    close_alert "$caption"
}

# Names of the program's windows, to tell what was on screen when a case failed.
eval "x_$(declare -f describe_windows)"
describe_windows() {
    x_describe_windows
    "$WINE" "$EYES_EXE" windows 2>/dev/null | sed 's/^/      eyes: /'
}

# ---------------------------------------------------------------- the cases

# The main window opens with its caption and its outer size, centred on the screen.
case_window_caption_and_size() {
    start_program || return 1
    see TForm1 && seen_window || return 1
    expect_equal "caption" "$CAPTION" "$SEEN_CAPTION" || return 1
    expect_equal "outer size" "$WINDOW_W x $WINDOW_H" "$SEEN_W x $SEEN_H" || return 1
    expect_equal "top-left" "$(((SCREEN_W - WINDOW_W) / 2)),$(((SCREEN_H - WINDOW_H) / 2))" \
        "$SEEN_X,$SEEN_Y"
}

# set_dpi DPI: the scale Windows programs started from now on take, in dots per inch.
set_dpi() {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >>"$CASE_DIR/reg.log" 2>&1
}

# At 150 % and 200 % the window starts at its design size scaled, in the middle of the screen; at
# 250 % that size (1538 x 1033) is more than the screen holds, and the window starts shrunk to fit
# it, in the design's proportions.
case_fits_the_screen_at_any_scale() {
    local dpi status=0
    for dpi in 144 192 240; do
        set_dpi $dpi
        start_program && see TForm1 && seen_window || { status=1; break; }
        echo "    at $dpi dpi: $SEEN_W x $SEEN_H at $SEEN_X,$SEEN_Y" >>"$CASE_DIR/sizes.log"
        case $dpi in
            144) expect_equal "outer size at $dpi dpi" "923 x 620" "$SEEN_W x $SEEN_H" || status=1 ;;
            192) expect_equal "outer size at $dpi dpi" "1230 x 826" "$SEEN_W x $SEEN_H" || status=1 ;;
            *)
                if ((SEEN_X < 0 || SEEN_Y < 0 || SEEN_X + SEEN_W > SCREEN_W ||
                    SEEN_Y + SEEN_H > SCREEN_H)); then
                    echo "    at $dpi dpi the window is off the screen: $SEEN_W x $SEEN_H at $SEEN_X,$SEEN_Y"
                    status=1
                fi
                # Width over height as the design's 615 over 413, within a pixel of rounding.
                if (((SEEN_W * 413 - SEEN_H * 615) ** 2 > 615 ** 2)); then
                    echo "    at $dpi dpi the window is $SEEN_W x $SEEN_H, not in the design's proportions"
                    status=1
                fi
                ;;
        esac
        stop_case_processes
        ((status == 0)) || break
    done
    set_dpi 96
    return $status
}

# The main job: files dragged in from another program, some named beyond ASCII; the same file
# dragged again is refused; titles pasted; the click; "All Done"; the files renamed on disk, each
# keeping its extension and content, and the rows showing the new names.
case_main_job() {
    local dir="$CASE_DIR/photos"
    make_files "$dir" IMG_001.JPG one "café crème.jpg" two "日本の旅.txt" three README four
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/IMG_001.JPG" "$dir/café crème.jpg" "$dir/日本の旅.txt" \
        "$dir/README" || return 1
    expect_rows IMG_001.JPG "café crème.jpg" "日本の旅.txt" README || return 1
    drop_on $ID_LISTBOX1 "$dir/README" || return 1
    expect_alert Error "One or more dropped files were already on the list." 161 60 || return 1
    expect_rows IMG_001.JPG "café crème.jpg" "日本の旅.txt" README || return 1
    paste_titles Beach "Ünïcode ☃" "東京" Info || return 1
    # The paste leaves the first row selected, its file's location and the counts below.
    see TForm1 || return 1
    expect_equal "the status bar" "$(two_lines " File Location: $(windows_path "$dir/IMG_001.JPG")" \
        "4 files, 4 titles")" "$(seen_parts $ID_STATUSBAR1)" || return 1
    click_to_alert Information "       All Done           " 96 60 || return 1
    expect_files "$dir" Beach.JPG one "Ünïcode ☃.jpg" two "東京.txt" three Info four || return 1
    expect_rows Beach.JPG "Ünïcode ☃.jpg" "東京.txt" Info
}

# A season dragged in, each episode with its two subtitles: each row shows its episode with the
# subtitles' suffixes, the counts add them, and one pasted title per episode renames all three.
case_season_with_subtitles() {
    local dir="$CASE_DIR/season" paths titles rows=() e
    mapfile -t paths < <(season_files "$dir")
    mapfile -t titles < <(season_titles)
    for ((e = 1; e <= SEASON_EPISODES; e++)); do rows+=("show.s01e0$e.720p.mkv  + .de.srt .en.srt"); done
    start_program || return 1
    drop_on $ID_LISTBOX1 "${paths[@]}" || return 1
    expect_rows "${rows[@]}" || return 1
    paste_titles "${titles[@]}" || return 1
    see TForm1 || return 1
    expect_equal "the counts" "6 files (+ 12 companions), 6 titles" \
        "$(seen_parts $ID_STATUSBAR1 | tail -n 1)" || return 1
    click_to_alert Information "       All Done           " 96 60 || return 1
    expect_season_renamed "$dir" || return 1
    rows=()
    for ((e = 1; e <= SEASON_EPISODES; e++)); do rows+=("Episode $e.mkv  + .de.srt .en.srt"); done
    expect_rows "${rows[@]}"
}

# Files named on the command line are the rows at start, a title file dropped on the right panel
# becomes the titles, and Ctrl+Return renames from the keyboard.
case_command_line_and_title_file() {
    local dir="$CASE_DIR/files" lists="$CASE_DIR/lists"
    make_files "$dir" b.txt b "ä.md" a
    make_files "$lists" titles.txt $'Alpha\r\nBéta\r\n'
    # A path relative to the folder the program starts in, and a full one.
    start_program 'files\b.txt' "$(windows_path "$dir/ä.md")" || return 1
    expect_rows b.txt "ä.md" || return 1
    drop_on $ID_RICHEDIT1 "$lists/titles.txt" || return 1
    wait_until "the title file's lines in the right panel" editor_holds 'Alpha\r\nBéta\r\n' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    wait_until "the main window to keep the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+Return
    expect_alert Information "       All Done           " 96 60 || return 1
    expect_files "$dir" Alpha.txt b "Béta.md" a || return 1
    expect_files "$lists" titles.txt $'Alpha\r\nBéta\r\n'
}

# Add Files… from the keyboard alone: Ctrl+O opens the system's file dialog, both files are typed
# into it, and the titles after it rename them.
case_add_files_from_the_keyboard() {
    local dir="$CASE_DIR/season"
    make_files "$dir" e2.mkv two e1.mkv one
    start_program || return 1
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    xdotool key ctrl+o
    wait_until "the \"Add Files\" dialog" alert_shown "Add Files" || return 1
    wait_until "the dialog to take the keyboard" has_focus "$(window_named "$APP_PID" "Add Files")" ||
        return 1
    xdotool type --delay 15 -- "\"$(windows_path "$dir/e1.mkv")\" \"$(windows_path "$dir/e2.mkv")\""
    xdotool key Return
    wait_until "the dialog to close" alert_gone "Add Files" || return 1
    expect_rows e1.mkv e2.mkv || return 1
    paste_titles Pilot Second || return 1
    xdotool key ctrl+Return
    expect_alert Information "       All Done           " 96 60 || return 1
    expect_files "$dir" Pilot.mkv one Second.mkv two
}

# two_lines FIRST SECOND: an alert's text of two sentences, one under the other.
two_lines() { printf '%s\n%s' "$1" "$2"; }

# click_to_alert CAPTION TEXT DX DY: clicks the rename button; the alert follows (expect_alert).
click_to_alert() {
    click_control $ID_SPEEDBUTTON1 || return 1
    expect_alert "$@"
}

# Every check that refuses a batch, in the order a person meets them: its alert's caption, text
# and place, and no file touched.
case_refused_batches() {
    local dir="$CASE_DIR/kept"
    make_files "$dir" one.txt 1 two.txt 2 three.txt 3
    start_program || return 1
    click_to_alert Error "$(two_lines "No dropped file names found." \
        "Drop some files onto left panel and try again.")" 146 60 || return 1
    drop_on $ID_LISTBOX1 "$dir/one.txt" "$dir/two.txt" "$dir/three.txt" || return 1
    click_to_alert Error "$(two_lines "No new name text found on right panel." \
        "Enter intended text for renaming and try again.")" 140 60 || return 1
    paste_titles Uno Dos || return 1
    click_to_alert Error "$(two_lines \
        "Cannot rename files. Panel entries are not equal to one another." \
        "Each filename on the left panel must have a corresponding new filename on the right panel.")" \
        256 60 || return 1
    # On Windows the backslash is a separator, so a title holding one is refused.
    paste_titles a 'b\c' 'd?' || return 1
    click_to_alert Error "$(printf '%s\n%s\n\n%s' '"b\c"' "Contains a restricted character." \
        'Characters \ / : * ? < > | are not allowed in filenames.')" 166 70 || return 1
    paste_titles a Notes.txt c || return 1
    click_to_alert Error "$(two_lines "New title names must not include an extention." \
        "Remove extentions from text title names and try again")" 150 70 || return 1
    expect_files "$dir" one.txt 1 two.txt 2 three.txt 3
}

# A batch, then the Project menu's Undo Last Rename from the keyboard: the names go back.
case_undo_last_rename() {
    local dir="$CASE_DIR/undo"
    make_files "$dir" a.txt one b.txt two
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/a.txt" "$dir/b.txt" || return 1
    paste_titles b a || return 1
    click_to_alert Information "       All Done           " 96 60 || return 1
    expect_files "$dir" a.txt two b.txt one || return 1
    # F10 takes the menu bar, Down opens "Project" on its first item, the next is Undo Last Rename.
    xdotool key F10 Down Down Return
    close_alert Information || return 1
    expect_files "$dir" a.txt one b.txt two || return 1
    expect_rows a.txt b.txt
}

# Keys as Windows users press them: Esc closes Clear Options as Cancel, clearing nothing, and
# Alt+P opens the Project menu, where U is Undo Last Rename.
case_menu_access_keys_and_esc() {
    local dir="$CASE_DIR/keys"
    make_files "$dir" a.txt one b.txt two
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/a.txt" "$dir/b.txt" || return 1
    paste_titles b a || return 1
    click_to_alert Information "       All Done           " 96 60 || return 1
    xdotool key ctrl+n
    sleep 0.5
    xdotool key Escape
    sleep 0.5
    # Were Clear Options still open, these keys would not reach the main window's menu.
    xdotool key alt+p u
    close_alert Information || return 1
    expect_files "$dir" a.txt one b.txt two || return 1
    expect_rows a.txt b.txt
}

# wine_clipboard_is TEXT: Windows programs are handed TEXT (escaped), whichever line ends it has.
wine_clipboard_is() {
    local seen
    seen=$("$WINE" "$EYES_EXE" clipboard 2>>"$CASE_DIR/eyes.log") || return 1
    [ "${seen//\\r/}" = "clipboard $1" ]
}

# clipboard_is_names FILE: the clipboard holds FILE's text, as Windows programs read it (CR LF)
# and as X programs are handed it (LF).
eyes_clipboard_is() {
    [ "$("$WINE" "$EYES_EXE" clipboard 2>>"$CASE_DIR/eyes.log")" = "clipboard $1" ]
}

# The left panel's "Copy" puts the selected rows' names, without extensions, one per line, on
# the clipboard that other programs read while the program runs.
case_copy_names_to_clipboard() {
    local dir="$CASE_DIR/pictures"
    make_files "$dir" IMG_001.JPG a "ÿes.tar.gz" b README c
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/IMG_001.JPG" "$dir/ÿes.tar.gz" "$dir/README" || return 1
    expect_rows IMG_001.JPG "ÿes.tar.gz" README || return 1
    # The first two rows, by a click and a Shift+click, then the menu under the pointer.
    local first second
    first=$(fact row $ID_LISTBOX1 | awk '$3 == 0 { print $5 + 10 - x, int($6 + $8 / 2) - y }' \
        x="$WIN_X" y="$WIN_Y")
    second=$(fact row $ID_LISTBOX1 | awk '$3 == 1 { print $5 + 10 - x, int($6 + $8 / 2) - y }' \
        x="$WIN_X" y="$WIN_Y")
    # shellcheck disable=SC2086 # points are two numbers
    click $first
    xdotool keydown shift
    # shellcheck disable=SC2086
    click $second
    xdotool keyup shift
    wait_until "the first two rows to be selected" selected_rows_are "0 1" || return 1
    # shellcheck disable=SC2086
    click $second 3
    # Items: "Clear Left Panel", "Sort List", "Sort Naturally", "Sort by Date", "Copy"; Down
    # skips separators.
    xdotool key Down Down Down Down Down Return
    wait_until "IMG_001 CR LF ÿes.tar on the clipboard" eyes_clipboard_is 'IMG_001\r\nÿes.tar' ||
        return 1
    printf 'IMG_001\nÿes.tar' >"$CASE_DIR/expected-clipboard"
    wait_until "X programs to read the names" clipboard_is "$CASE_DIR/expected-clipboard" ||
        fail "X programs read: $(cat -v "$CASE_DIR/clipboard")"
}

selected_rows_are() { see TForm1 && [ "$(seen_selected_rows $ID_LISTBOX1 | paste -sd ' ')" = "$1" ]; }

main_window_flags_have() { see TForm1 && seen_window && [[ $SEEN_FLAGS == *$1* ]]; }
main_window_flags_lack() { see TForm1 && seen_window && [[ $SEEN_FLAGS != *$1* ]]; }

# Ctrl+T keeps the main window above others, for the window manager too, and Ctrl+T again lets
# it go; the window stays the same one throughout.
case_stay_on_top() {
    start_program || return 1
    local window=$MAIN_WIN
    click_control $ID_RICHEDIT1 || return 1
    wait_until "the main window to take the keyboard" has_focus "$window" || return 1
    xdotool key ctrl+t
    wait_until "_NET_WM_STATE_ABOVE on window $window" above "$window" || return 1
    wait_until "WS_EX_TOPMOST" main_window_flags_have t || return 1
    xdotool key ctrl+t
    wait_until "_NET_WM_STATE_ABOVE to leave window $window" not_above "$window" || return 1
    wait_until "WS_EX_TOPMOST to go" main_window_flags_lack t || return 1
    main_window_shown || return 1
    [ "$MAIN_WIN" = "$window" ] || fail "the main window is now $MAIN_WIN, was $window"
}

# secondary_window CLASS CAPTION WIDTH HEIGHT PLACE TEXT...: the window shows over a disabled main
# window, with its caption, client size and texts (in order, among its controls' texts); PLACE
# is "owner" for centred over the main window, "desktop" for centred on the screen.
expect_secondary_window() {
    local class=$1 caption=$2 width=$3 height=$4 place=$5
    shift 5
    read_geometry || return 1
    wait_until "the \"$caption\" window" shown "$class" || return 1
    seen_window
    expect_equal "its caption" "$caption" "$SEEN_CAPTION" || return 1
    expect_equal "its client size" "$width x $height" "$SEEN_CW x $SEEN_CH" || return 1
    local cx=$((SEEN_X + SEEN_W / 2)) cy=$((SEEN_Y + SEEN_H / 2)) ox oy
    if [ "$place" = owner ]; then
        ox=$((WIN_X + WIN_W / 2)) oy=$((WIN_Y + WIN_H / 2))
    else
        ox=$((SCREEN_W / 2)) oy=$((SCREEN_H / 2))
    fi
    (((cx - ox) ** 2 <= 1 && (cy - oy) ** 2 <= 1)) ||
        fail "its centre $cx,$cy is not the $place's $ox,$oy" || return 1
    local texts expected
    texts=$(awk '$1 == "control"' "$CASE_DIR/seen" | text_after 8 | grep -v '^$')
    expected=$(printf '%s\n' "$@")
    expect_equal "its texts" "$expected" "$texts" || return 1
    main_window_flags_have d || fail "the main window takes input meanwhile"
}

# The three secondary windows, opened from the menu and its keys and closed from the keyboard.
case_secondary_windows() {
    start_program || return 1
    click_control $ID_RICHEDIT1 || return 1
    wait_until "the main window to take the keyboard" has_focus "$MAIN_WIN" || return 1
    # The Help menu's first item.
    xdotool key F10 Right Down Return
    expect_secondary_window TForm3 "Morvane - Help" 522 323 desktop \
        "1." "Drag and drop the files you wish to rename into the left panel. " \
        "2." "Enter the new title names in the right panel by typing the text, by pasting a text list, or by dragging and dropping a text file into it." \
        "Make sure that the file names on the left panel correspond with the intended renamed title names on the right panel." \
        "3." "When ready click on the Rename button to rename the files." \
        "Hints:" \
        "*" "File names dropped onto the left panel can be sorted by using the right mouse button and selecting Sort List from the drop down menu." \
        "*" "Ues the right mouse button to Copy, Remove, Undo, Cut, Paste, Select All, and to Clear Panels." \
        "*" "When entering the text names (right panel), do not enter any extentions. These are inserted by the program." \
        OK || return 1
    xdotool key Return
    wait_until "the Help window to close" gone TForm3 || return 1
    wait_until "the main window to take input again" main_window_flags_lack d || return 1

    xdotool key F10 Right Down Down Return
    expect_secondary_window TForm2 About 323 139 owner "Version 2.1" \
        "https://morvane.example.org/" OK || return 1
    xdotool key Escape
    wait_until "the About window to close" gone TForm2 || return 1
    wait_until "the main window to take input again" main_window_flags_lack d || return 1

    xdotool key ctrl+n
    expect_secondary_window TForm4 "Clear Options" 278 138 owner "Clear both panels." \
        "Clear left panel only." "Clear right panel only." OK Cancel || return 1
    see TForm4 || return 1
    local flags
    flags=$(fact control 701 | cut -d ' ' -f 8)
    [[ $flags == *c* && $flags == *f* ]] ||
        fail "\"Clear both panels.\" is not checked and focused: $(fact control 701)" || return 1
    # From the first choice over "OK" to "Cancel", which Enter presses.
    xdotool key Tab Tab Return
    wait_until "the Clear Options window to close" gone TForm4 || return 1
    wait_until "the main window to take input again" main_window_flags_lack d
}

# red_pixels X Y WIDTH HEIGHT: how many pixels of that part of the screen are a mark's red.
red_pixels() {
    import -window root -crop "${3}x${4}+${1}+${2}" "$CASE_DIR/band.png" 2>/dev/null
    convert "$CASE_DIR/band.png" -fx 'r > 0.7 && g < 0.25 && b < 0.25' \
        -format '%[fx:round(mean * w * h)]' info:
}

# red_lines: the editor's lines with a red mark under them, as the last `see` saw them.
red_lines() {
    local line top next
    for line in $(fact line $ID_RICHEDIT1 | awk '{ print $3 }'); do
        top=$(seen_line_top $ID_RICHEDIT1 "$line")
        next=$(seen_line_top $ID_RICHEDIT1 $((line + 1)))
        [ -n "$next" ] || next=$((top + top - $(seen_line_top $ID_RICHEDIT1 $((line - 1)))))
        (($(red_pixels "$CTL_X" "$top" "$CTL_W" $((next - top))) > 0)) && echo "$line"
    done | paste -sd ' '
}

# red_lines_are "LINE...": whether exactly those lines of the editor are marked red.
red_lines_are() { see TForm1 && seen_control $ID_RICHEDIT1 && [ "$(red_lines)" = "$1" ]; }

# A title the batch would refuse is marked in red under its line; the others are not. The marks
# follow the disk: a file another program puts where a title would go marks that title, and its
# mark goes with the file.
case_refusal_marks() {
    local dir="$CASE_DIR/marks"
    make_files "$dir" a.txt 1 b.txt 2 c.txt 3
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/a.txt" "$dir/b.txt" "$dir/c.txt" || return 1
    paste_titles Good 'bad?name' Fine || return 1
    xdotool mousemove 0 0
    wait_until "a red mark under \"bad?name\" alone" red_lines_are 1 ||
        fail "red marks under lines: $(red_lines)" || return 1
    import -window "$MAIN_WIN" "$OUTPUT_DIR/e2e-wine-marks.png" 2>/dev/null
    echo 4 >"$dir/Fine.txt"
    wait_until "a red mark under \"Fine\", whose name another file took" red_lines_are "1 2" ||
        fail "red marks under lines: $(red_lines)" || return 1
    rm "$dir/Fine.txt"
    wait_until "the mark under \"Fine\" to go with that file" red_lines_are 1 ||
        fail "red marks under lines: $(red_lines)"
}

# row_point ROW upper|lower: "X Y", a point near the top or the bottom of the file list's row
# ROW, from the main window's top-left (as the last `see` saw it).
row_point() {
    fact row $ID_LISTBOX1 | awk -v row="$1" -v part="$2" -v x="$WIN_X" -v y="$WIN_Y" \
        '$3 == row { print $5 + 10 - x, (part == "upper" ? $6 + 2 : $6 + $8 - 3) - y }'
}

# press_at X Y, move_to X Y, release_at X Y: the left button pressed, moved and let go at these
# points from the main window's top-left.
press_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) mousedown 1; }
move_to() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); }
release_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) mouseup 1; }

# dark_across X Y WIDTH: whether that line of the screen is dark nearly all across.
dark_across() {
    import -window root -crop "${3}x1+${1}+${2}" "$CASE_DIR/line.png" 2>/dev/null
    local dark
    dark=$(convert "$CASE_DIR/line.png" -fx 'r < 0.3 && g < 0.3 && b < 0.3' \
        -format '%[fx:round(mean * w)]' info:)
    ((dark * 10 >= $3 * 9))
}

# Selected rows dragged within the list go where they are dropped, a line showing the place
# while the button is down; Esc cancels a drag, and a press on a selected row that does not
# move is a click that selects that row alone.
case_row_drag() {
    local dir="$CASE_DIR/rows"
    make_files "$dir" a.txt 1 b.txt 2 c.txt 3 d.txt 4
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/a.txt" "$dir/b.txt" "$dir/c.txt" "$dir/d.txt" || return 1
    expect_rows a.txt b.txt c.txt d.txt || return 1
    see TForm1 && seen_control $ID_LISTBOX1 || return 1
    local first second third fourth gap
    first=$(row_point 0 upper) second=$(row_point 1 lower) third=$(row_point 2 lower)
    fourth=$(row_point 3 upper)
    # Between rows 2 and 3, in the list's own width.
    gap=$(fact row $ID_LISTBOX1 | awk '$3 == 3 { print $6 }')
    # shellcheck disable=SC2086 # points are two numbers
    click $first
    wait_until "the first row to be selected" selected_rows_are 0 || return 1
    # shellcheck disable=SC2086
    press_at $first
    # shellcheck disable=SC2086
    move_to $second
    # shellcheck disable=SC2086
    move_to $third
    wait_until "the insertion line under row 2" dark_across "$CTL_X" "$gap" "$CTL_W" || {
        xdotool mouseup 1
        return 1
    }
    # shellcheck disable=SC2086
    release_at $third
    expect_rows b.txt c.txt a.txt d.txt || return 1
    wait_until "the dragged row to stay selected" selected_rows_are 2 || return 1
    wait_until "the insertion line to go" eval '! dark_across "$CTL_X" "$gap" "$CTL_W"' || return 1

    # Esc cancels the drag: the row stays where it is, as a click on another row then shows.
    # shellcheck disable=SC2086
    press_at $third
    # shellcheck disable=SC2086
    move_to $first
    xdotool key Escape
    # shellcheck disable=SC2086
    release_at $first
    # shellcheck disable=SC2086
    click $second
    wait_until "row 1 to be selected" selected_rows_are 1 || return 1
    expect_rows b.txt c.txt a.txt d.txt || return 1

    # A press on one of the selected rows, let go where it was, selects that row alone.
    xdotool keydown ctrl
    # shellcheck disable=SC2086
    click $fourth
    xdotool keyup ctrl
    wait_until "rows 1 and 3 to be selected" selected_rows_are "1 3" || return 1
    # shellcheck disable=SC2086
    press_at $fourth
    # shellcheck disable=SC2086
    release_at $fourth
    wait_until "row 3 alone to be selected" selected_rows_are 3
}

# Undo in the titles takes back one edit at a time, a run of typing being one and a line moved
# another; Ctrl+Y and Ctrl+Shift+Z make them again.
case_title_undo_and_redo() {
    start_program || return 1
    paste_titles one two || return 1
    xdotool type xy
    xdotool key alt+Up
    wait_until "the typed line moved up" editor_holds 'twoxy\r\none' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+z
    wait_until "the move taken back" editor_holds 'one\r\ntwoxy' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+z
    wait_until "the typing taken back" editor_holds 'one\r\ntwo' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+y
    wait_until "the typing made again" editor_holds 'one\r\ntwoxy' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+shift+z
    wait_until "the move made again" editor_holds 'twoxy\r\none' ||
        fail "the right panel holds: $CTL_TEXT"
}

# An episode table copied from a web page: pasted, the titles' column kept, the titles tidied and
# numbered, all from the keyboard, and the files renamed to them.
case_episode_table_to_names() {
    local dir="$CASE_DIR/show"
    make_files "$dir" e1.mkv one e2.mkv two e3.mkv three
    start_program || return 1
    drop_on $ID_LISTBOX1 "$dir/e1.mkv" "$dir/e2.mkv" "$dir/e3.mkv" || return 1
    expect_rows e1.mkv e2.mkv e3.mkv || return 1
    paste_titles "${EPISODE_TABLE[@]}" || return 1
    see TForm1 || return 1
    expect_equal "the status bar" "$EPISODE_COLUMNS_STATUS" \
        "$(seen_parts $ID_STATUSBAR1 | head -n 1)" || return 1
    xdotool key ctrl+shift+k
    wait_until "the Keep One Column dialog" shown KeepColumnDialog || return 1
    xdotool key Return # the titles' column, without the header and the footer
    wait_until "the titles' column kept" editor_holds '"Pilot"\r\n"Tabula Rasa"\r\n"Walkabout"' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+shift+t
    wait_until "the titles tidied" editor_holds 'Pilot\r\nTabula Rasa\r\nWalkabout' ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    xdotool key ctrl+shift+n
    wait_until "the Number Titles dialog" shown NumberTitlesDialog || return 1
    xdotool key Down Down Return # "S01E01 - Title"
    local numbered
    numbered=$(printf '%s\\r\\n' "${EPISODE_NAMES[@]}")
    wait_until "the titles numbered" editor_holds "${numbered%\\r\\n}" ||
        fail "the right panel holds: $CTL_TEXT" || return 1
    click_to_alert Information "       All Done           " 96 60 || return 1
    expect_files "$dir" "${EPISODE_NAMES[0]}.mkv" one "${EPISODE_NAMES[1]}.mkv" two \
        "${EPISODE_NAMES[2]}.mkv" three
}

# The program an installer put in place, started with a file, lists it.
case_installed_program_lists_a_file() {
    local dir="$CASE_DIR/files"
    make_files "$dir" "Ünïcode.txt" u
    start_program "$(windows_path "$dir/Ünïcode.txt")" || return 1
    expect_rows "Ünïcode.txt"
}

CASES=(
    case_window_caption_and_size
    case_fits_the_screen_at_any_scale
    case_main_job
    case_season_with_subtitles
    case_refused_batches
    case_command_line_and_title_file
    case_add_files_from_the_keyboard
    case_undo_last_rename
    case_menu_access_keys_and_esc
    case_copy_names_to_clipboard
    case_stay_on_top
    case_secondary_windows
    case_refusal_marks
    case_row_drag
    case_title_undo_and_redo
    case_episode_table_to_names
)

# ---------------------------------------------------------------- the run

wine_main() {
    # An installed program is found by Wine in its prefix.
    local needed=("$EYES_EXE")
    [ -n "$INSTALLED_EXE" ] || needed+=("$PROGRAM")
    suite_needs "${needed[@]}" && run_suite "$PROGRAM under Wine" boot_wine
}

if [ -n "$INSTALLED_EXE" ]; then
    PROGRAM=$INSTALLED_EXE
    CASES=(case_installed_program_lists_a_file)
elif [ $# -gt 0 ]; then
    CASES=("$@")
fi
wine_main
