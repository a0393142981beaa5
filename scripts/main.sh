#!/usr/bin/env bash
# The main job: set up, build, show the modules through the substitute host, and draw the panels.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
host="$root/dist/linux/gaugehost"
echo
echo "== Norrel: its gauges and records, through the host"
"$host" list "$root/dist/linux/Norrel.so"
"$host" dump "$root/dist/linux/Norrel.so" Norrel
if "$host" help 2>/dev/null | grep -q '^ *panel'; then
  mkdir -p "$root/out"
  echo
  echo "== Panels"
  for panel in "$root"/panels/*.panel; do
    name=$(basename "$panel" .panel)
    "$host" panel "$panel" -o "$root/out/$name.png"
    echo "drawn: out/$name.png"
  done
fi
