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
"$root/scripts/draw_panels.sh" "$host" "$root/panels" "$root/out" | sed "s|$root/||g"
echo
echo "== The gallery: every gauge of the four modules in the states its records name"
"$host" gallery -o "$root/out/gallery"
echo "drawn: out/gallery/index.html"
echo
echo "== The cockpit page, as a browser shows it (gaugehost serve panels/cockpit.panel)"
node "$root/tests/browser/cockpit.test.mjs" "$host" "$root/panels/cockpit.panel" --picture-only \
  --screenshot "$root/out/cockpit-page.png" >/dev/null
echo "drawn: out/cockpit-page.png"
echo
echo "== The trainer's scripted take-off, flown by JSBSim as fast as it runs, through the Quenby panel"
# JSBSim writes the map's columns (the directive gaugehost prints, as a CSV file instead of datagrams)
# into a data tree of links to the trainer's; replay draws the flight.
tree="$root/out/takeoff-tree"
rm -rf "$tree" && mkdir -p "$tree"
for part in aircraft engine scripts; do ln -s "$root/flight/$part" "$tree/$part"; done
"$host" directive "$root/maps/jsbsim.map" --rate 18 |
  sed 's|<output name="localhost" type="SOCKET" protocol="UDP" port="[0-9]*"|<output name="takeoff.csv" type="CSV"|' > "$tree/csv.xml"
"$root/dist/linux/JSBSim" --root="$tree" --script=scripts/takeoff.xml --logdirectivefile="$tree/csv.xml" --nohighlight >/dev/null
"$host" replay "$tree/takeoff.csv" --map "$root/maps/jsbsim.map" "$root/panels/quenby.panel" -o "$root/out/takeoff.webp"
rm -rf "$tree"
echo "drawn: out/takeoff.webp"
