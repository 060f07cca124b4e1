#!/usr/bin/env bash
# Builds the save codec's fuzz targets with clang in build/fuzz and runs each for $1 seconds
# (default 60). New inputs the fuzzer finds stay in build/fuzz; the seeds in fuzz/corpus are
# only read. A crash leaves its input in build/fuzz and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in fuzz_decode fuzz_roundtrip; do
  work="build/fuzz/corpus/$target"
  log="build/fuzz/$target.log"
  mkdir -p "$work"
  if ! (cd build/fuzz && "./$target" -max_total_time="$seconds" -max_len=4096 \
          -rss_limit_mb=1024 -artifact_prefix="./$target-" \
          "corpus/$target" "../../fuzz/corpus/$target") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; the input is in build/fuzz/$target-*" >&2
    exit 1
  fi
  echo "fuzz: $target ran ${seconds}s: $(grep -o 'Done [0-9]* runs' "$log" | tail -n 1)"
done
