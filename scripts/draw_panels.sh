#!/usr/bin/env bash
# Draws every panel of PANELS_DIR by day and by night into OUTDIR (NAME.png, NAME-night.png), as the
# gauges show after they have settled: the glideslope pointers' lag and the annunciator's lamps that
# follow others need frames to reach what a pilot sees, and a picture of the first frame shows them in
# passing.
# Usage: draw_panels.sh GAUGEHOST PANELS_DIR OUTDIR
set -euo pipefail
host=$1 panels=$2 out=$3
frames=150  # the glideslope lag comes within 0.01 px of its end
mkdir -p "$out"
for panel in "$panels"/*.panel; do
  name=$(basename "$panel" .panel)
  "$host" panel "$panel" --frames "$frames" -o "$out/$name.png"
  "$host" panel "$panel" --frames "$frames" --night -o "$out/$name-night.png"
  echo "drawn: $out/$name.png, $out/$name-night.png"
done
