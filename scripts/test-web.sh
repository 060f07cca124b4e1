#!/usr/bin/env bash
# The web build tested in a real browser: builds the page (scripts/build-web.sh), serves it on
# 127.0.0.1 and drives Debian's Chromium, headless, through it (web/test/browser-test.js, with
# puppeteer-core from npm). Prints each check, the time from page load to the first picture and
# to the title, the frame intervals, and what the page downloads, compressed as a server would
# send it. Screenshots land in build/web-test/out. Not part of scripts/test.sh: the first build of
# the libraries takes minutes.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TEST="$ROOT/build/web-test"
export NODE_PATH=/usr/share/nodejs

bash "$ROOT/scripts/build-web.sh"

# The programs the checks run in the page (the golden replays' player, the heaviest battle's
# pacing), and a folder that serves them beside the page, with the replays' scripts and dumps.
NODE_PATH=/usr/share/nodejs cmake --build "$ROOT/build/web-game" -j5 --target kosmar_replay \
  kosmar_pacing
CHECK="$ROOT/build/web-check"
rm -rf "$CHECK"
mkdir -p "$CHECK/replays"
cp -r "$ROOT/build/web/." "$CHECK/"
cp "$ROOT/web/test/check.html" "$ROOT"/build/web-game/bin/kosmar_replay.* \
  "$ROOT"/build/web-game/bin/kosmar_pacing.* "$CHECK/"
# The native replay program (the packs' build, with it), whose saves the page's must equal: each
# script's saves are hashed as scripts/record-behaviour.sh does.
cmake -S "$ROOT" -B "$ROOT/build/web-packs" -DKOSMAR_TESTS=ON >/dev/null
cmake --build "$ROOT/build/web-packs" -j5 --target kosmar_replay
keep="$TEST/native-replays"
for script in "$ROOT"/tests/replay/scripts/*.replay; do
  name="$(basename "$script" .replay)"
  cp "$script" "$ROOT/tests/replay/expected/$name.txt" "$CHECK/replays/"
  echo "$name" >>"$CHECK/replays/list.txt"
  rm -rf "$keep"
  mkdir -p "$keep"
  folder="$(TMPDIR="$keep" "$ROOT/build/web-packs/bin/kosmar_replay" --keep --actual \
    "$keep/actual.txt" "$script" "$ROOT/tests/replay/expected/$name.txt" 2>&1 |
    sed -n 's/^replay folder kept: //p')"
  (cd "$folder" && find . -type f \( -name '*.sav' -o -name '*.prv' \) -exec sha256sum {} \; |
    sort -k2) >"$CHECK/replays/$name.saves"
  # A save of the native game for the page's "Load save".
  [ "$name" = pilot_sectors ] && cp "$folder/Kosmar.sav" "$TEST/native.sav"
done
rm -rf "$keep"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends chromium
fi

# puppeteer-core at the version the lock file names, kept in the build folder.
mkdir -p "$TEST"
cp "$ROOT/web/test/package.json" "$ROOT/web/test/package-lock.json" "$TEST/"
if ! cmp -s "$ROOT/web/test/package-lock.json" "$TEST/node_modules/.kosmar-lock" 2>/dev/null; then
  (cd "$TEST" && npm ci --no-audit --no-fund)
  cp "$ROOT/web/test/package-lock.json" "$TEST/node_modules/.kosmar-lock"
fi

echo "Download (gzip -9, as a server compresses it):"
total=0
for f in index.html page.js kosmar.js kosmar.wasm Graphics.paq Sound.paq; do
  size=$(gzip -9 -c "$ROOT/build/web/$f" | wc -c)
  total=$((total + size))
  printf '  %-13s %9d bytes (%d uncompressed)\n' "$f" "$size" "$(stat -c %s "$ROOT/build/web/$f")"
done
printf '  %-13s %9d bytes\n' total "$total"

log="$TEST/server.log"
bash "$ROOT/scripts/serve-web.sh" 0 "$CHECK" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 50); do
  url="$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "test-web: the server did not start" >&2; cat "$log" >&2; exit 1; }

# Chromium keeps its sockets and scratch files under TMPDIR: a folder of the test's own, removed
# when it ends, so nothing of the browser outlives the check.
browser_tmp="$TEST/tmp"
rm -rf "$browser_tmp"
mkdir -p "$browser_tmp"
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$browser_tmp"' EXIT
TMPDIR="$browser_tmp" NODE_PATH="$TEST/node_modules" node "$ROOT/web/test/browser-test.js" "$url" \
  "$TEST/out" "$TEST/native.sav"
