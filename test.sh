#!/usr/bin/env bash
# Builds Morvane and runs its tests: with no stage named, every stage in the order below (the run
# CI does); otherwise the stages named, in the order given. Each stage builds what it needs, so
# any one runs alone on a fresh machine. ./test.sh --help lists them.
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the stages need (the build scripts also install what they need themselves).
# One package a line, in alphabetical order.
PACKAGES=(
  appstream
  cmake
  desktop-file-utils
  dosfstools
  exfat-fuse
  exfatprogs
  fonts-dejavu-core
  fonts-liberation2
  fonts-urw-base35
  fusefat
  g++-mingw-w64-x86-64-posix
  gir1.2-gtk-3.0
  googletest
  imagemagick
  ninja-build
  nsis
  ntfs-3g
  openbox
  python3-gi
  wine
  wine64
  x11-utils
  xauth
  xclip
  xdotool
  xvfb
)

# name and what it runs, in the order of a whole run
STAGES=(
  "quick      build/ and CTest: the core, window-logic and widget tests, the desktop files"
  "windows    the core, the window logic and the Windows front-end's tests under Wine"
  "wine       the Windows program's end-to-end suite under Wine"
  "installer  the Windows installer built, installed, used and uninstalled under Wine"
  "e2e        the Linux program's end-to-end suite on a private X display"
  "cli        the program started with options, files and folders"
  "package    the Debian package built and checked"
)

stage_quick() {
  scripts/build.sh
  ctest --preset linux
}

stage_windows() {
  scripts/windows-tests.sh
}

# The Windows program and the Wine suite's eyes beside it, in build-windows/.
build_windows_program() {
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target morvane wine_eyes --parallel "$(nproc)"
}

# The Windows program under Wine on a private display, driven from outside as a person would.
stage_wine() {
  build_windows_program
  tests/wine/run.sh build-windows/morvane.exe
}

# The installer built as it ships, then installed, used and uninstalled under Wine; the program it
# installed is checked by the Wine suite, whose eyes come from build-windows/.
stage_installer() {
  build_windows_program
  scripts/windows-package.sh
  tests/wine-install/run.sh Morvane-Setup-*.exe build-windows/wine_eyes.exe \
    "tests/wine/run.sh --installed build-windows/morvane.exe"
}

# The built program on its own X display, driven from outside as a person would.
stage_e2e() {
  scripts/build.sh
  tests/e2e/run.sh build/morvane build
}

# The same program started with options, files and folders, as a shell or a file manager does.
stage_cli() {
  scripts/build.sh
  tests/cli/run.sh build/morvane build
}

# The Debian package, built and checked without touching the system (installed and purged again
# only when CI=true).
stage_package() {
  scripts/package.sh
  tests/package/check.sh morvane_*.deb
}

usage() {
  echo "usage: $0 [STAGE...]   (no stage: all of them, in this order)"
  printf '  %s\n' "${STAGES[@]}"
}

all=()
for stage in "${STAGES[@]}"; do all+=("${stage%% *}"); done
case "${1:-}" in
  -h | --help)
    usage
    exit 0
    ;;
esac
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${all[@]}")
for stage in "${chosen[@]}"; do
  [[ " ${all[*]} " == *" $stage "* ]] || {
    echo "$0: no stage '$stage'" >&2
    usage >&2
    exit 2
  }
done

scripts/ensure-packages.sh "${PACKAGES[@]}"
timings=()
for stage in "${chosen[@]}"; do
  echo "=== $stage"
  started=$SECONDS
  "stage_$stage"
  timings+=("$stage $((SECONDS - started)) s")
done
echo "=== passed: $(printf '%s, ' "${timings[@]}" | sed 's/, $//')"
