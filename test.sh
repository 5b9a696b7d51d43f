#!/usr/bin/env bash
# Builds Morvane and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh desktop-file-utils appstream
scripts/build.sh
cd build
ctest --output-on-failure --timeout 600
