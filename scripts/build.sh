#!/usr/bin/env bash
# Installs what the build needs, then configures and builds with a CMake preset (CMakePresets.json):
# linux into build/, or the one named by --preset NAME. Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
  libcanberra-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
preset=linux
if [ "${1:-}" = --preset ]; then
  preset=$2
  shift 2
fi
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
