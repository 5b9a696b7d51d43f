#!/usr/bin/env bash
# Builds Morvane and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
exec build/morvane "$@"
