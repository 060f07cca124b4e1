#!/usr/bin/env bash
# Installs what is needed, checks the sources' layout, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test; then builds the fuzz targets with clang and runs each briefly.
# Nothing may outlive it: it fails when a process started from the build folder still runs at
# its end, and when a passing run left anything in the temporary folder. The tests get a
# temporary folder of their own (TMPDIR) for that, removed at the end whatever happened.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kosmar-test.XXXXXX")
# Open to every user like /tmp: the save folder tests run a part as another user.
chmod 1777 "$scratch"
export TMPDIR="$scratch"
finish() {
  local status=$? left
  trap - EXIT
  left=$(cd "$scratch" && ls -A)
  rm -rf "$scratch"
  if [ $status -eq 0 ] && [ -n "$left" ]; then
    echo "test: the run left these in the temporary folder: $(echo $left)" >&2
    status=1
  fi
  if ! bash scripts/still-running.sh --since $$ build; then
    echo "test: the processes above were started from build/ and outlived the run" >&2
    status=1
  fi
  exit $status
}
trap finish EXIT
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
