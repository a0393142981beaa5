#!/usr/bin/env bash
# Configures and builds everything into build/ (modules and hosts land in dist/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$root/build" -G Ninja -DGAUGES_DIST_DIR="$root/dist" >/dev/null
cmake --build "$root/build" -j "$jobs"
