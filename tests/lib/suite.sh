# shellcheck shell=bash
# The suites read the variables set here, which shellcheck of this file alone cannot see.
# shellcheck disable=SC2034
# The end-to-end suites' shared part, sourced by tests/e2e/run.sh (the Linux program) and
# tests/wine/run.sh (the Windows program under Wine): a private Xvfb display under openbox, the
# waits, the program's windows as X sees them, drags from a GTK window, the folders of files, and
# the run of the cases with its report. A suite sets PROGRAM and OUTPUT_DIR, defines
# start_program and read_geometry and its case_* functions, lists them in CASES, then calls
# run_suite. Each case starts a fresh program on its own folder of files.
# No errexit: each case checks its steps itself and reports the first that failed.

SUITE_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A python from pyenv or a venv may shadow the system one, which is the one with GTK bindings.
readonly PYTHON=/usr/bin/python3

readonly SCREEN_W=1280 SCREEN_H=1024
readonly CAPTION="Morvane v2.1"
readonly WINDOW_W=615 WINDOW_H=413
# The drag source sits in the top-left corner, clear of the centred main window.
readonly SOURCE_X=20 SOURCE_Y=20 SOURCE_SIZE=120
# Hang guard for every wait; a healthy run needs a small fraction of it.
readonly WAIT_SECONDS=20

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvane-e2e.XXXXXX")
XVFB_PID="" WM_PID="" APP_PID="" SOURCE_PID="" CLIP_PID=""
MAIN_WIN="" WIN_X=0 WIN_Y=0 WIN_W=0 WIN_H=0
CASE_DIR=""
passed=0 failed=0

# ---------------------------------------------------------------- processes and waiting

# stop_process PID: ends a process this script started and reaps it.
stop_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null
    local deadline=$((SECONDS + WAIT_SECONDS))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

# Ends what a case started: another program's clipboard, the drag source, the program.
stop_case_processes() {
    stop_process "$CLIP_PID"
    stop_process "$SOURCE_PID"
    stop_process "$APP_PID"
    CLIP_PID="" SOURCE_PID="" APP_PID="" MAIN_WIN=""
}

# A suite may define stop_suite, run after the program and before the display and WORK go.
cleanup() {
    stop_case_processes
    if declare -F stop_suite >/dev/null; then stop_suite; fi
    stop_process "$WM_PID"
    stop_process "$XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "    FAIL: $*"
    return 1
}

# wait_until WHAT COMMAND...: polls COMMAND until it succeeds; fails naming WHAT after the guard.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        ((SECONDS < deadline)) || {
            fail "timed out after ${WAIT_SECONDS} s waiting for $what"
            return 1
        }
        sleep 0.05
    done
}

exited() { ! kill -0 "$1" 2>/dev/null; }

# ---------------------------------------------------------------- the display

display_free() { [ ! -e "/tmp/.X11-unix/X$1" ] && [ ! -e "/tmp/.X$1-lock" ]; }
display_answers() { xdpyinfo >/dev/null 2>&1; }

# Starts Xvfb on the first free display from :90 on, with a private authority file, and points
# every client of this script at it (never at a display of the machine).
start_display() {
    export XAUTHORITY="$WORK/Xauthority"
    : >"$XAUTHORITY"
    local n cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    for ((n = 90; n < 190; n++)); do
        display_free "$n" || continue
        xauth -q -f "$XAUTHORITY" add ":$n" MIT-MAGIC-COOKIE-1 "$cookie"
        Xvfb ":$n" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -dpi 96 -nolisten tcp -noreset \
            -auth "$XAUTHORITY" >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        local deadline=$((SECONDS + WAIT_SECONDS))
        # Another server may take the number first: then this Xvfb exits and the next is tried.
        until display_answers || exited "$XVFB_PID" || ((SECONDS >= deadline)); do sleep 0.05; done
        display_answers && return 0
        stop_process "$XVFB_PID"
        XVFB_PID=""
    done
    echo "e2e: could not start Xvfb; its last words:" >&2
    cat "$WORK/xvfb.log" >&2
    return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A desktop manages the windows: it frames them, gives the keyboard to the one that opens or is
# clicked, and keeps stacking requests such as "always above".
start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until "the window manager" wm_running && return 0
    echo "e2e: openbox did not start; its last words:" >&2
    cat "$WORK/openbox.log" >&2
    return 1
}

# Everything the program and the drag source read from the environment points inside the suite:
# no session bus to autolaunch, no sound server to spawn, no desktop scaling, the X11 backends.
isolate_environment() {
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI GDK_SCALE GDK_DPI_SCALE
    export QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 NO_AT_BRIDGE=1
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus"
    # The program's journals; each case points this at a folder of its own.
    export XDG_STATE_HOME="$WORK/state"
    export PULSE_SERVER="unix:$WORK/no-sound"
}

# ---------------------------------------------------------------- the program's windows

# visible_windows PID: ids of the visible windows of process PID.
# (--all: without it xdotool takes any one condition as a match.)
visible_windows() { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null; }

# window_named PID NAME: the first visible window of process PID named exactly NAME (xdotool's
# own name search ignores case).
window_named() {
    local w
    for w in $(visible_windows "$1"); do
        if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

main_window_shown() { MAIN_WIN=$(window_named "$APP_PID" "$CAPTION"); }

alert_shown() { window_named "$APP_PID" "$1" >/dev/null; }
alert_gone() { ! alert_shown "$1"; }

focused_window() { xdotool getwindowfocus 2>/dev/null; }
has_focus() { [ "$(focused_window)" = "$1" ]; }

# close_alert TITLE: waits for the alert window TITLE, presses Enter in it, waits until it closes.
close_alert() {
    local title=$1 alert
    wait_until "the \"$title\" alert" alert_shown "$title" || return 1
    alert=$(window_named "$APP_PID" "$title")
    wait_until "the \"$title\" alert to take the keyboard" has_focus "$alert" || return 1
    xdotool key Return
    wait_until "Enter to close the \"$title\" alert" alert_gone "$title"
}

# click X Y [BUTTON]: clicks at a point of the main window, given relative to its top-left corner.
click() {
    xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click "${3:-1}"
}

# ---------------------------------------------------------------- drag and drop

source_shown() { [ -n "$(visible_windows "$SOURCE_PID")" ]; }

# drag_files X Y PATH...: drags the paths from a GTK window and drops them at a point of the main
# window, given relative to its top-left corner.
drag_files() {
    local to_x=$((WIN_X + $1)) to_y=$((WIN_Y + $2))
    shift 2
    printf '%s\0' "$@" | "$PYTHON" "$SUITE_LIB/drag_source.py" "$SOURCE_X" "$SOURCE_Y" "$SOURCE_SIZE" \
        >"$CASE_DIR/source.log" 2>&1 &
    SOURCE_PID=$!
    wait_until "the drag source window" source_shown || return 1

    local from_x=$((SOURCE_X + SOURCE_SIZE / 2)) from_y=$((SOURCE_Y + SOURCE_SIZE / 2)) step
    xdotool mousemove "$from_x" "$from_y" mousedown 1
    # Small paced steps: GTK starts the drag past its threshold, and the two programs exchange
    # XDND position and status messages on the way; a jump would skip that negotiation.
    for ((step = 1; step <= 20; step++)); do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 20)) \
            $((from_y + (to_y - from_y) * step / 20))
        sleep 0.02
    done
    xdotool mousemove $((to_x + 1)) "$to_y" mousemove "$to_x" "$to_y" mouseup 1

    wait_until "the drag to end" exited "$SOURCE_PID" || return 1
    wait "$SOURCE_PID"
    local status=$?
    SOURCE_PID=""
    [ $status -eq 0 ] || fail "the drop was refused: $(cat "$CASE_DIR/source.log")"
}

# ---------------------------------------------------------------- files

# make_files DIR NAME CONTENT [NAME CONTENT...]
make_files() {
    local dir=$1
    shift
    mkdir -p "$dir"
    while (($#)); do
        printf '%s' "$2" >"$dir/$1"
        shift 2
    done
}

# file_line NAME CONTENT: one line for a file, both parts shell-quoted (bytes that are not text
# and line breaks stay visible).
file_line() { printf '%q=%q\n' "$1" "$2"; }

# folder_listing DIR: a file_line per file, sorted bytewise.
folder_listing() {
    local f content
    for f in "$1"/*; do
        [ -e "$f" ] || continue
        content=$(cat "$f" && echo .) # the dot keeps trailing line breaks
        file_line "${f##*/}" "${content%.}"
    done | LC_ALL=C sort
}

# expect_files DIR NAME CONTENT [NAME CONTENT...]: DIR holds exactly these files.
expect_files() {
    local dir=$1
    shift
    local expected actual
    expected=$(while (($#)); do file_line "$1" "$2"; shift 2; done | LC_ALL=C sort)
    actual=$(folder_listing "$dir")
    [ "$expected" = "$actual" ] ||
        fail "$(printf 'files in %s\n      expected: %s\n      found:    %s' "$dir" \
            "$(paste -sd ' ' <<<"$expected")" "$(paste -sd ' ' <<<"$actual")")"
}

# An episode table as a web page's copy gives it, one row a line with tabs between the cells: a
# header, three episodes, and the line before the next season. Keep One Column, Tidy Titles and
# Number Titles make it EPISODE_NAMES.
readonly EPISODE_TABLE=(
    $'No.\tTitle\tDirected by\tOriginal air date'
    $'1\t"Pilot"\tJane Doe\tSeptember 22, 2004'
    $'2\t"Tabula Rasa"\tJack Bender\tOctober 6, 2004'
    $'3\t"Walkabout"\tJack Bender\tOctober 13, 2004'
    'Season 2'
)
readonly EPISODE_NAMES=("S01E01 - Pilot" "S01E02 - Tabula Rasa" "S01E03 - Walkabout")
readonly EPISODE_COLUMNS_STATUS="The titles hold 4 columns, parted by tabs: Keep One Column keeps one."

# ---------------------------------------------------------------- a season with its subtitles

readonly SEASON_EPISODES=6

# season_files DIR: makes a season's episodes in DIR, each with English and German subtitles
# beside it and each file holding its own name, and prints their paths one a line, videos and
# subtitles alternating as a file manager lists them.
season_files() {
    local dir=$1 e name
    mkdir -p "$dir"
    for ((e = 1; e <= SEASON_EPISODES; e++)); do
        for name in "show.s01e0$e.720p.mkv" "show.s01e0$e.720p.en.srt" "show.s01e0$e.720p.de.srt"; do
            printf '%s' "$name" >"$dir/$name"
            printf '%s\n' "$dir/$name"
        done
    done
}

# season_titles: one title per episode, one a line.
season_titles() {
    local e
    for ((e = 1; e <= SEASON_EPISODES; e++)); do printf 'Episode %d\n' "$e"; done
}

# expect_season_renamed DIR: each episode and both its subtitles took the episode's title, every
# file keeping its content.
expect_season_renamed() {
    local e suffix files=()
    for ((e = 1; e <= SEASON_EPISODES; e++)); do
        for suffix in .mkv .en.srt .de.srt; do
            files+=("Episode $e$suffix" "show.s01e0$e.720p$suffix")
        done
    done
    expect_files "$1" "${files[@]}"
}

# ---------------------------------------------------------------- the clipboard and the stacking

clipboard_is() {
    xclip -o -selection clipboard >"$CASE_DIR/clipboard" 2>/dev/null &&
        cmp -s "$CASE_DIR/clipboard" "$1"
}

# copy_to_clipboard FILE: another program owns the clipboard and serves FILE's text from it until
# the case ends.
copy_to_clipboard() {
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    CLIP_PID=$!
    wait_until "the clipboard to hold $1" clipboard_is "$1"
}

net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
above() { net_wm_state "$1" | grep -q _NET_WM_STATE_ABOVE; }
not_above() { net_wm_state "$1" >/dev/null && ! above "$1"; }

# ---------------------------------------------------------------- the run

# Names of the program's visible windows, to tell what was on screen when a case failed.
describe_windows() {
    local w
    for w in $(visible_windows "$APP_PID"); do
        echo "      window $w: \"$(xdotool getwindowname "$w")\""
    done
}

# run_case NAME: runs one case in a folder of its own and reports it; on a failure, shows what
# was on screen and what the program wrote.
run_case() {
    local name=$1 status
    CASE_DIR="$WORK/$name"
    mkdir -p "$CASE_DIR"
    # A case's starts share its journals, and no other case or run sees them.
    export XDG_STATE_HOME="$CASE_DIR/state"
    "$name"
    status=$?
    if [ $status -ne 0 ] && [ -n "$APP_PID" ]; then
        echo "    on screen:"
        describe_windows
        echo "    program output:"
        sed 's/^/      /' "$CASE_DIR/program.log"
    fi
    stop_case_processes
    if [ $status -eq 0 ]; then
        echo "PASS ${name#case_}"
        ((passed++))
    else
        echo "FAIL ${name#case_}"
        ((failed++))
    fi
}

# A run that cannot start counts as one failed case, so its summary line still tells.
cannot_start() {
    echo "e2e: 0 passed, 1 failed"
    return 1
}

# suite_needs FILE...: each file is there, or the run fails naming the first that is not.
suite_needs() {
    local file
    for file in "$@"; do
        [ -f "$file" ] && continue
        echo "e2e: no $file" >&2
        cannot_start
        return
    done
}

# run_suite WHAT [STEP...]: starts the display and the window manager, then each step (a command
# that may fail, such as booting Wine), runs every case in CASES and ends with the line
# "e2e: N passed, N failed"; fails when a case failed.
run_suite() {
    local what=$1 step name
    shift
    isolate_environment
    for step in start_display start_window_manager "$@"; do
        "$step" || {
            cannot_start
            return
        }
    done
    echo "e2e: running $what on display $DISPLAY under openbox"
    for name in "${CASES[@]}"; do run_case "$name"; done
    echo "e2e: $passed passed, $failed failed"
    ((failed == 0))
}
