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
bash "$ROOT/scripts/serve-web.sh" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 50); do
  url="$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "test-web: the server did not start" >&2; cat "$log" >&2; exit 1; }

NODE_PATH="$TEST/node_modules" node "$ROOT/web/test/browser-test.js" "$url" "$TEST/out"
