#!/usr/bin/env bash
# Builds the Windows installer Morvane-Setup-<version>.exe into the top folder: morvane.exe
# cross-built in Release with MinGW-w64 (build-windows-release/), then wrapped by NSIS. Extra
# arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest nsis
build=build-windows-release
version=$(sed -n 's/^project(Morvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

cmake --preset windows-release "$@" >/dev/null
cmake --build --preset windows-release --parallel "$(nproc)"
# The symbols of the runtime linked in take most of the file; the installer needs none of them.
x86_64-w64-mingw32-strip --strip-all -o "$build/morvane-stripped.exe" "$build/morvane.exe"

setup="Morvane-Setup-$version.exe"
rm -f "$setup"
makensis -V2 -DVERSION="$version" -DPROGRAM="$PWD/$build/morvane-stripped.exe" \
  -DLICENSE="$PWD/LICENSE" -DICON="$PWD/resources/images/morvane.ico" -DOUTFILE="$PWD/$setup" \
  data/windows/Morvane.nsi
echo "Built $setup"
