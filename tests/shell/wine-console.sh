#!/usr/bin/env bash
# The Windows program's options under Wine, run as a console user runs them: help, the version, a
# mistake, and a batch from a shell with its refusal, dry run, list and undo, each read from the
# program's standard output, standard error and exit status. Runs in the Wine prefix WINEPREFIX
# names, which scripts/windows-tests.sh boots.
#
# Usage: tests/shell/wine-console.sh PROGRAM_EXE
# Ends with the line "wine console: N passed, N failed"; exits non-zero when a case failed.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM_EXE" >&2; exit 2; }
EXE=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvane-wine-console.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
passed=0 failed=0

# run [STDIN] -- ARGUMENT...: the program in the case's folder; sets STATUS, OUT and ERR.
run() {
    local input=/dev/null
    if [ "$1" != -- ]; then input=$1; shift; fi
    shift
    (cd "$WORK/case" && timeout 120 wine "$EXE" "$@") <"$input" >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    OUT=$(tr -d '\r' <"$WORK/out") ERR=$(tr -d '\r' <"$WORK/err")
}

# expect STATUS OUT ERR: the last run's, exactly.
expect() {
    [ "$STATUS" = "$1" ] && [ "$OUT" = "$2" ] && [ "$ERR" = "$3" ] && return 0
    printf '    expected %s %q %q\n    found    %s %q %q\n' "$1" "$2" "$3" "$STATUS" "$OUT" "$ERR"
    return 1
}

# files NAME...: the case's folder files/ holds exactly these names.
files() {
    local found
    found=$(cd "$WORK/case/files" && ls | paste -sd ' ')
    [ "$found" = "$*" ] || { echo "    files: $found, expected $*"; return 1; }
}

case_version_and_mistake() {
    run -- --version && expect 0 "Morvane 2.1" "" || return 1
    run -- --frobnicate
    expect 2 "" "$(printf '%s\n' "morvane: Unknown option 'frobnicate'." \
        "Try 'morvane --help' for more information.")"
}

case_help_names_the_program() {
    run -- --help
    [ "$STATUS" = 0 ] && [[ $OUT == "Usage: morvane [options] [FILE|FOLDER]..."* ]] ||
        { echo "    help: $STATUS $(head -n 1 <<<"$OUT")"; return 1; }
}

case_batch_refusal_and_undo() {
    printf 'One\r\nTwo\r\n' >"$WORK/case/titles.txt"
    run -- --titles titles.txt 'files\a.jpg' files/b.jpg
    expect 0 "All Done" "" && files One.jpg Two.jpg || return 1
    run -- --undo
    expect 0 "All files have their old names again." "" && files a.jpg b.jpg || return 1
    printf 'X\nY:z\n' >"$WORK/case/bad"
    run "$WORK/case/bad" -- --titles - files/a.jpg files/b.jpg
    expect 1 "" "$(printf '%s\n' 'morvane: line 2: "Y:z"' "Contains a restricted character." "" \
        'Characters \ / : * ? < > | are not allowed in filenames.')" && files a.jpg b.jpg
}

case_dry_run_from_a_list() {
    printf 'files/a.jpg\0files/b.jpg\0' >"$WORK/case/list"
    printf 'X\nY\n' >"$WORK/case/titles"
    run "$WORK/case/titles" -- --titles - --dry-run --files-from list -0
    local folder
    folder=$(winepath -w "$WORK/case/files" 2>/dev/null)
    expect 0 "$(printf '%s\n' "$folder\\a.jpg -> $folder\\X.jpg" "$folder\\b.jpg -> $folder\\Y.jpg")" \
        "" && files a.jpg b.jpg
}

for name in case_version_and_mistake case_help_names_the_program case_batch_refusal_and_undo \
    case_dry_run_from_a_list; do
    rm -rf "$WORK/case"
    mkdir -p "$WORK/case/files"
    printf a >"$WORK/case/files/a.jpg"
    printf b >"$WORK/case/files/b.jpg"
    if "$name"; then
        echo "PASS ${name#case_}"
        ((passed++))
    else
        echo "FAIL ${name#case_}"
        ((failed++))
    fi
done
echo "wine console: $passed passed, $failed failed"
((failed == 0))
