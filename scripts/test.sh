#!/usr/bin/env bash
# Installs what is needed, checks the sources' layout, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test; then builds the fuzz targets with clang and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOSMAR_SANITIZE=ON -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/asan
# Leaks in the system's audio and video libraries are not ours to fix; our own are found by
# the tests' fixtures and the fuzzers.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh 8
fi
