#!/usr/bin/env bash
# Every sector starts: builds with AddressSanitizer and UndefinedBehaviorSanitizer and enters
# every sector (1 to 99) of three areas under the boss-beaten marks 0 and 99 from a save, lets the
# test pilot fly each one for 22 seconds of battle and checks the generation and battle rules.
# The six runs go side by side; each prints a line per sector and writes the sector's list of
# enemies into build/asan/sweep/AREA/. Fails when any run reports a broken rule or a sanitizer
# report. About 90 seconds of one core per area and mark. Usage: bash scripts/sweep-sectors.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOSMAR_SANITIZE=ON -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/asan --target kosmar_sector_sweep
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
out=build/asan/sweep
rm -rf "$out"
mkdir -p "$out"
areas=("Tarnwillow" "ALPHA" "q 7<&>.*+-")
pids=()
logs=()
for area in "${areas[@]}"; do
  for mark in 0 99; do
    folder="$out/${area//[^A-Za-z0-9]/_}"
    log="$folder-mark$mark.log"
    mkdir -p "$folder"
    build/asan/bin/kosmar_sector_sweep "$area" "$mark" 1 99 --list "$folder" >"$log" 2>&1 &
    pids+=($!)
    logs+=("$log")
  done
done
status=0
for k in "${!pids[@]}"; do
  if ! wait "${pids[$k]}"; then
    status=1
    echo "FAILED: ${logs[$k]}"
    grep -E "FAULT|ERROR|runtime error" "${logs[$k]}" | head -20 || true
  fi
  tail -1 "${logs[$k]}"
done
exit $status
