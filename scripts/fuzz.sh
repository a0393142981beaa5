#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs each for a while.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (default 30 seconds each; targets: scenario panel dib mouse
#                                             state map flight lines event_model json)
# With 0 seconds the targets only replay their seeds and regression cases.
# Each target keeps its corpus in build-fuzz/corpus/TARGET, grown from its seeds, across runs. An input
# that fails is left in build-fuzz/crashes/TARGET/; once mended, copy it to tests/fuzz/regressions/TARGET/,
# where ctest replays it in every build. FUZZ_JOBS=N runs N processes per target (1 by default).
# Each target runs in libFuzzer's fork mode: its inputs in child processes that are replaced now and
# then, so that what a module load keeps under the sanitizers (a few tens of KB each) never adds up to
# the memory limit however long the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(scenario panel dib mouse state map flight lines event_model json)
jobs=${JOBS:-$(nproc)}
tree="$root/build-fuzz"

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAUGES_FUZZ=ON \
  -DGAUGES_WITH_WINDOWS=OFF -DGAUGES_DIST_DIR="$tree/dist" >/dev/null
cmake --build "$tree" -j "$jobs"

seeds_of() {
  case "$1" in
    scenario) echo "$root/tests/scenarios" ;;
    panel) echo "$root/panels" ;;
    dib) echo "$tree"/art/{Norrel,Tarrow,Ravelle,Quenby} ;;
    map) echo "$root/maps" ;;
    *) echo "$root/tests/fuzz/seeds/$1" ;;
  esac
}

failed=()
for t in "${targets[@]}"; do
  corpus="$tree/corpus/$t" crashes="$tree/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  for s in $(seeds_of "$t") "$root/tests/fuzz/regressions/$t"; do [ -d "$s" ] && seeds+=("$s"); done
  echo "== fuzzing $t for $seconds s"
  run=(-max_total_time="$seconds" "$corpus")
  [ "$seconds" -eq 0 ] && run=(-runs=0)
  [ "$seconds" -gt 0 ] && run+=(-fork="${FUZZ_JOBS:-1}")
  # Leak reports from the font and drawing libraries are not faults of the host.
  if ! ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$tree/tests/fuzz/fuzz_$t" "${run[@]}" -timeout=25 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "${seeds[@]}" \
      > "$tree/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    tail -40 "$tree/fuzz-$t.log"
  fi
  # Fork mode reports "#EXECUTIONS: cov: ..." as it goes; a single process "stat::number_of_executed_units".
  grep -E "^stat::number_of_executed_units|^#[0-9]+" "$tree/fuzz-$t.log" | tail -1 || true
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; the inputs are in $tree/crashes/" >&2
  exit 1
fi
echo "fuzz: ${targets[*]} ran clean for $seconds s each"
