#!/usr/bin/env bash
# Builds Morvane and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh desktop-file-utils appstream \
  xvfb xauth x11-utils xdotool xclip imagemagick python3-gi gir1.2-gtk-3.0 openbox \
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35 exfatprogs exfat-fuse dosfstools fusefat ntfs-3g
scripts/build.sh
cd build
ctest --output-on-failure --timeout 600
cd ..
# The core and its tests built for Windows and run under Wine.
scripts/windows-tests.sh
# The Windows program under Wine on a private display, driven from outside as a person would.
cmake --build build-windows --target wine_eyes
tests/wine/run.sh build-windows/morvane.exe
# The Windows installer built as it ships, then installed, used and uninstalled silently under Wine.
scripts/windows-package.sh
tests/wine-install/run.sh Morvane-Setup-*.exe "tests/wine/run.sh --installed build-windows/morvane.exe"
# The built program on its own X display, driven from outside as a person would.
tests/e2e/run.sh build/morvane build
# The same program started with options, files and folders, as a shell or a file manager does.
tests/cli/run.sh build/morvane build
# The Debian package, built and checked without touching the system (installed and purged again
# only when CI=true).
scripts/package.sh
tests/package/check.sh morvane_*.deb
