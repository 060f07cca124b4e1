#!/usr/bin/env bash
# Re-records the expected dumps of the golden replays (every script, or the ones named) and shows
# how they moved. Usage: scripts/record-replays.sh [NAME...]   (NAME: tests/replay/scripts/NAME.replay)
# The build folder is build/asan unless BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build/asan}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOSMAR_SANITIZE=ON -DKOSMAR_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target kosmar_replay
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for script in tests/replay/scripts/*.replay; do
    names+=("$(basename "$script" .replay)")
  done
fi

status=0
for name in "${names[@]}"; do
  script="tests/replay/scripts/$name.replay"
  if [ ! -f "$script" ]; then
    echo "no script $script" >&2
    status=1
    continue
  fi
  echo "recording $name"
  "$build/bin/kosmar_replay" --record "$script" "tests/replay/expected/$name.txt" || status=1
done

# New files first, then the difference of the ones already committed.
git status --short -- tests/replay/expected
git --no-pager diff --stat -- tests/replay/expected
git --no-pager diff -- tests/replay/expected
exit $status
