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
mkdir -p "$root/out"
echo
echo "== Panels, drawn by day and by night"
for panel in "$root"/panels/*.panel; do
  name=$(basename "$panel" .panel)
  "$host" panel "$panel" -o "$root/out/$name.png"
  "$host" panel "$panel" --night -o "$root/out/$name-night.png"
  echo "drawn: out/$name.png, out/$name-night.png"
done
echo
echo "== The gallery: every gauge of the four modules in the states its records name"
"$host" gallery -o "$root/out/gallery"
echo "drawn: out/gallery/index.html"
echo
echo "== The cockpit page, as a browser shows it (gaugehost serve panels/cockpit.panel)"
node "$root/tests/browser/cockpit.test.mjs" "$host" "$root/panels/cockpit.panel" --picture-only \
  --screenshot "$root/out/cockpit-page.png" >/dev/null
echo "drawn: out/cockpit-page.png"
