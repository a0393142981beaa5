#!/usr/bin/env bash
# Prints how fast a flight replays through the full Tarrow panel, in panel frames a second, written as
# an animated WebP and as numbered PNGs. Build first (scripts/build.sh). A benchmark, not a test.
#   scripts/replay_speed.sh [FLIGHT.csv] [FLIGHT SECONDS]     (defaults: the test flight, 60 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flight=${1:-$root/tests/feed/takeoff-climb.csv}
seconds=${2:-60}
host=$root/dist/linux/gaugehost
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for kind in webp png; do
  target=$out/clip.webp
  [ "$kind" = png ] && target=$out/frames/
  start=$(date +%s.%N)
  frames=$("$host" replay "$flight" --map "$root/maps/recorded.map" "$root/panels/tarrow.panel" --to "$seconds" -o "$target" | cut -d' ' -f1)
  end=$(date +%s.%N)
  awk -v k="$kind" -v n="$frames" -v a="$start" -v b="$end" \
    'BEGIN { printf "%-4s %6d frames in %6.2f s: %7.1f panel frames a second\n", k, n, b - a, n / (b - a) }'
done
