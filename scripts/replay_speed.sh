#!/usr/bin/env bash
# How fast a flight replays through the Tarrow and Quenby panels on one core, as an animated WebP and
# as numbered PNGs: frames a second and their ratio to the flight's 18, one panel frame's drawing time
# (as replayed: only what changed; and afresh) beside blitting the panel's picture once, and the bytes
# written a second of flight. Build first (scripts/build.sh). A benchmark, not a test.
#   scripts/replay_speed.sh [FLIGHT.csv] [TO SECONDS]     (defaults: the test flight, its first 60 s)
#   CORE=N picks the core (default 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flight=${1:-$root/tests/feed/takeoff-climb.csv}
seconds=${2:-60}
bench=$root/build/host/render/replay_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for panel in tarrow quenby; do
  for kind in webp png; do
    target=$out/clip.webp
    [ "$kind" = png ] && target=$out/frames/
    printf '%-6s %-4s ' "$panel" "$kind"
    taskset -c "${CORE:-0}" "$bench" "$flight" "$root/maps/recorded.map" "$root/panels/$panel.panel" "$root/dist/linux/" "$target" "$seconds"
    rm -rf "$out/clip.webp" "$out/frames"
  done
done
