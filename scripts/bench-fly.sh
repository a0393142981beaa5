#!/usr/bin/env bash
# The flying benchmark (not a test): through a real page, a flight-model row to its picture and a
# control click to the flight model's property, p50 and p95, each against a baseline measured in the
# same run (a request's round trip). Build first (scripts/build.sh); JSBSim comes from scripts/setup.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
map=$(mktemp --suffix=.map)
trap 'rm -f "$map"' EXIT
# The map, with the throttle's property read back into the mixture lever's variable (130, which then
# drives nothing), so that the page sees when the flight model has taken a click.
{ grep -v '^130 ' "$root/maps/jsbsim.map"; echo "130 /fdm/jsbsim/fcs/throttle-cmd-norm * 16384"; } > "$map"
NODE_PATH="$root/tests/browser/node_modules" exec node "$root/scripts/bench-fly.mjs" "$root/dist/linux/gaugehost" \
  "$root/panels/quenby.panel" "$map" "$root/flight/scripts/takeoff.xml"
