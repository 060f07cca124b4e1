#!/usr/bin/env bash
# The soak: builds with AddressSanitizer and UndefinedBehaviorSanitizer and plays an hour of random
# input (180,000 frames) through the real start-up, across screens; reports the frames, the
# sectors entered and resident memory at the start and the end, and fails on any sanitizer
# report or on memory that keeps growing. Usage: bash scripts/soak.sh [FRAMES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOSMAR_SANITIZE=ON -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/asan --target kosmar_soak
# Leaks in the system's audio and video libraries are not ours; growth of our own shows in the
# resident memory the soak reports.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build/asan/bin/kosmar_soak "${1:-180000}" "${2:-1}"
