#!/usr/bin/env bash
# The serve benchmark (not a test): frames a second and click-to-picture latency of gaugehost serve
# with the cockpit panel, the server on CORES cores (1 by default). Build first (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec node "$root/scripts/bench-serve.mjs" "$root/dist/linux/gaugehost" "$root/panels/cockpit.panel" "${1:-1}"
