#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/ (or $MORVANE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
  libcanberra-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
build_dir=${MORVANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
