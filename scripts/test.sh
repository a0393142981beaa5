#!/usr/bin/env bash
# Sets up, builds, and runs every test: unit tests and scenarios natively, the scenarios and export
# checks of the Windows modules under Wine, then the native tests again built with the sanitizers, and
# once more built with clang (whose modules lay out their files differently), with the fuzz targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo
echo "== The native tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DGAUGES_SANITIZE=ON -DGAUGES_WITH_WINDOWS=OFF \
  -DGAUGES_DIST_DIR="$root/build-sanitize/dist" >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/scripts/lsan-suppressions.txt" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

echo
echo "== Everything again with clang, its tests, and the fuzz targets as libFuzzer programs, each run for a while"
"$root/scripts/fuzz.sh" 0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/scripts/lsan-suppressions.txt" \
  ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"
# FUZZ_SECONDS per target, 30 by default; 0 only replays the seeds and regression cases.
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}"
