#!/usr/bin/env bash
# Times a batch from a shell against its peers, each as a whole process on the same file system,
# renaming COUNT files "photo i.jpg" to "Title i.jpg" in one folder: a bare loop of renameat2 calls
# (tests/e2e/bare_rename_loop.c) over the full paths, as the batch renames them, and over the bare
# names in the folder, as mmv and rename do; morvane --titles (with its checks and journal), mmv
# and perl rename. Ratios are to the loop over full paths. Each run starts on freshly made files
# and the fastest of the rounds is kept, the one the other work on the machine disturbed least;
# the figures printed are milliseconds and the ratio to the bare loop.
#
# Usage: bench/shell_vs_peers.sh [PROGRAM] [COUNT...]
#   PROGRAM  the program to time (build/morvane)
#   COUNT    sizes of the batch (10000 100000)
# Environment: ROUNDS (5), BENCH_DIR (a folder made under build/, on the build's file system).
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAM=$(realpath "${1:-build/morvane}")
shift || true
COUNTS=("${@:-10000}")
[ $# -gt 0 ] || COUNTS=(10000 100000)
ROUNDS=${ROUNDS:-5}
scripts/ensure-packages.sh mmv rename gcc python3 >/dev/null

WORK=${BENCH_DIR:-$(mktemp -d "$PWD/build/bench-shell.XXXXXX")}
mkdir -p "$WORK"
trap 'rm -rf "$WORK"' EXIT
LOOP="$WORK/bare_rename_loop"
cc -O2 -o "$LOOP" tests/e2e/bare_rename_loop.c
export XDG_STATE_HOME="$WORK/state"

# make_batch COUNT: a fresh folder of COUNT empty files, and beside it the lists each tool reads.
make_batch() {
    rm -rf "$WORK/files"
    python3 - "$WORK" "$1" <<'PY'
import os, sys
work, count = sys.argv[1], int(sys.argv[2])
folder = os.path.join(work, "files")
os.mkdir(folder)
for i in range(count):
    os.close(os.open(os.path.join(folder, "photo %d.jpg" % i), os.O_CREAT | os.O_WRONLY, 0o644))
with open(os.path.join(work, "pairs"), "wb") as f:
    f.write(b"".join(b"photo %d.jpg\0Title %d.jpg\0" % (i, i) for i in range(count)))
full = os.fsencode(folder)
with open(os.path.join(work, "full-pairs"), "wb") as f:
    f.write(b"".join(b"%s/photo %d.jpg\0%s/Title %d.jpg\0" % (full, i, full, i) for i in range(count)))
with open(os.path.join(work, "names"), "wb") as f:
    f.write(b"".join(b"photo %d.jpg\0" % i for i in range(count)))
with open(os.path.join(work, "titles"), "wb") as f:
    f.write(b"".join(b"Title %d\n" % i for i in range(count)))
PY
    sync
}

# timed TOOL: milliseconds the tool's whole process takes over the batch in the files folder.
timed() {
    local start end
    cd "$WORK/files"
    start=$(date +%s%N)
    case $1 in
        bare) "$LOOP" <../full-pairs >/dev/null ;;
        bare-names) "$LOOP" <../pairs >/dev/null ;;
        morvane) "$PROGRAM" --titles ../titles --files-from ../names -0 >/dev/null ;;
        mmv) mmv 'photo *.jpg' 'Title #1.jpg' ;;
        rename) rename -0 's/^photo /Title /' <../names ;;
    esac
    end=$(date +%s%N)
    cd - >/dev/null
    local renamed
    renamed=$(find "$WORK/files" -name 'Title *.jpg' | wc -l)
    [ "$renamed" = "$COUNT" ] || { echo "$1 renamed $renamed of $COUNT files" >&2; exit 1; }
    echo $(((end - start) / 1000000))
}

fastest() { sort -n | head -n 1; }

TOOLS=(bare bare-names morvane mmv rename)
echo "file system: $(df -T "$WORK" | awk 'NR == 2 { print $2 }'), $ROUNDS rounds, fastest ms"
printf '%-8s' files
printf ' %10s' "${TOOLS[@]}"
printf '   ratios to bare:'
printf ' %10s' "${TOOLS[@]:1}"
echo
for COUNT in "${COUNTS[@]}"; do
    declare -A runs=() times=()
    # The tools take turns round by round, so a change in the machine's load hits them alike.
    for ((round = 0; round < ROUNDS; round++)); do
        for tool in "${TOOLS[@]}"; do
            make_batch "$COUNT"
            runs[$tool]+="$(timed "$tool") "
        done
    done
    for tool in "${TOOLS[@]}"; do
        times[$tool]=$(printf '%s\n' ${runs[$tool]} | fastest)
    done
    printf '%-8s' "$COUNT"
    for tool in "${TOOLS[@]}"; do printf ' %10s' "${times[$tool]}"; done
    printf '   %15s' ""
    for tool in "${TOOLS[@]:1}"; do
        printf ' %10s' "$(awk -v a="${times[$tool]}" -v b="${times[bare]}" \
            'BEGIN { printf "%.2f", a / b }')"
    done
    echo
done
