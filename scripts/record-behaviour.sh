#!/usr/bin/env bash
# Records what pins the game's behaviour, so a change meant to move nothing (a refactor) can be
# checked byte for byte: every golden replay's dump and the hashes of the save files it writes,
# the sector sweep of one area from sector 1 to 99 under boss-beaten marks 0 and 99 with its enemy
# lists, and the heavy sector's 800 frames of state. Wall-clock figures are left out. Builds a
# Release build with benchmarks in SOURCE/build/behaviour. Run it at the base and after the change:
#
#   bash scripts/record-behaviour.sh OUT [SOURCE]     # SOURCE: a checkout, default this one
#   diff -r OUT_BEFORE OUT_AFTER                      # must print nothing
set -uo pipefail
OUT=$1
SRC=$(realpath "${2:-$(dirname "$0")/..}")
B="$SRC/build/behaviour"
mkdir -p "$OUT"
OUT=$(realpath "$OUT")
cmake -S "$SRC" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_BENCH=ON >/dev/null || exit 1
cmake --build "$B" --target kosmar_replay kosmar_sector_sweep kosmar_heavy_sector_dump packs \
  >/dev/null || { echo "record-behaviour: the build failed" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
for script in "$SRC"/tests/replay/scripts/*.replay; do
  name=$(basename "$script" .replay)
  "$B/bin/kosmar_replay" --keep --actual "$OUT/$name.dump" "$script" \
    "$SRC/tests/replay/expected/$name.txt" >"$OUT/$name.out" 2>"$OUT/$name.err"
  echo "exit $?" >>"$OUT/$name.out"
  folder=$(sed -n 's/.*replay folder kept: //p' "$OUT/$name.err")
  if [ -n "$folder" ] && [ -d "$folder" ]; then
    (cd "$folder" && find . -type f \( -name '*.sav' -o -name '*.prv' \) -exec sha256sum {} \; |
      sort -k2) >"$OUT/$name.saves"
    rm -rf "$folder"
  fi
  sed -i '/replay folder kept/d' "$OUT/$name.err"
done
# The sweep prints its own timings: a frame's milliseconds and the whole run's seconds.
untimed() { sed -E 's/[0-9.]+ ms//g; s/in [0-9.]+ s$//; s/\([0-9.]* a frame\)/( a frame)/'; }
"$B/bin/kosmar_sector_sweep" Tarnwillow 0 1 99 --list "$OUT/lists0" 2>&1 | untimed >"$OUT/sweep0.txt"
"$B/bin/kosmar_sector_sweep" Tarnwillow 99 1 99 --list "$OUT/lists99" 2>&1 | untimed >"$OUT/sweep99.txt"
"$B/bin/kosmar_heavy_sector_dump" >"$OUT/heavy.txt" 2>&1
echo "record-behaviour: written to $OUT"
