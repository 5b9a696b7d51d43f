#!/usr/bin/env bash
# Cross-builds the core, the window logic, the Windows front-end and their tests for Windows with
# MinGW-w64 into build-windows/ and runs them under Wine in a private, throwaway prefix; the
# front-end's windows show on a private Xvfb display. Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 \
  xvfb xauth x11-utils openbox
build=build-windows

started=$SECONDS
# The windows preset: no optimisation and no debug information, as this build only runs the tests
# once.
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
built=$SECONDS

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/morvane-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all DISPLAY=
# No .NET or browser engine to offer: the tests need neither, and the offer would wait.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
timeout 300 wineboot --init >/dev/null 2>&1
booted=$SECONDS

echo "Windows run: build $((built - started)) s, Wine prefix $((booted - built)) s, tests follow"
# GoogleTest's own summaries close the runs; the script fails when any run fails, and a run that
# hangs fails after ten minutes.
timeout 600 wine "$build/tests/core/core_tests.exe"
timeout 600 wine "$build/tests/window/window_tests.exe"
timeout 600 wine "$build/tests/shell/shell_tests.exe"
# The program's options run on the console it was started from, without a window.
timeout 600 tests/shell/wine-console.sh "$build/morvane.exe"
# Wine's desktop is made with the display of the first program that shows a window: the windows'
# tests start afresh on their own display, under a window manager (without one, Wine waits two
# seconds for each window it hides).
wineserver -k 2>/dev/null || true
on_display='openbox --sm-disable >/dev/null 2>&1 & wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$@"; status=$?; kill $wm; exit $status'
timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c "$on_display" windows \
  wine "$build/tests/win32/win32_tests.exe"
