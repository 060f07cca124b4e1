#!/usr/bin/env bash
# The window on real screens: starts the game under Xvfb with the openbox window manager at
# 1366x768 and 1280x1024 and fails when any part of the window, frame included, lies outside the
# usable area; then, with no window manager, presses F11 and fails unless the window covers the
# screen. Usage: bash scripts/check-window.sh [BUILD_DIR]   (default build/release, built here)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/release}"
if [ $# -eq 0 ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target kosmar packs >/dev/null
fi
GAME="$(realpath "$BUILD/bin/kosmar")"
WORK="$(mktemp -d)"
PIDS=()
stop_all() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  PIDS=()
}
trap 'stop_all; rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="detect_leaks=0" SDL_AUDIODRIVER=dummy

# A display number no X server holds.
free_display() {
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo ":$n"
}

# Waits up to 10 s for the game's window; prints its id.
find_window() {
  local i id
  for i in $(seq 100); do
    id="$(xdotool search --name KOSMAR 2>/dev/null | head -1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# The client area "x y w h" on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Waits up to 30 s for the window to show a picture of more than 16 colours: the game's
# frames run, and the fitting that follows the window manager's frame is done.
wait_for_picture() {
  local i
  for i in $(seq 150); do
    if xwd -id "$1" -silent 2>/dev/null | python3 -c '
import array, struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100]) if len(d) >= 100 else None
at = h[0] + h[19] * 12 if h else 0
p = array.array("I", d[at:at + (len(d) - at) // 4 * 4]) if h else []
sys.exit(0 if len(set(p[::7])) > 16 else 1)'; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Waits until the geometry has held still for two seconds (at most 20 s); prints it.
settled_geometry() {
  local last="" now i still=0
  for i in $(seq 40); do
    now="$(client_geometry "$1")"
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    if [ "$still" -ge 4 ]; then echo "$now"; return 0; fi
    last="$now"
    sleep 0.5
  done
  echo "$last"
}

# Starts Xvfb at SIZE (and openbox when asked); sets DISPLAY.
start_screen() {
  export DISPLAY
  DISPLAY="$(free_display)"
  Xvfb "$DISPLAY" -screen 0 "${1}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if [ "$2" = wm ]; then
    openbox >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    sleep 0.5  # the manager takes a moment after announcing itself before it manages windows
  fi
}

start_game() {
  (cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
  PIDS+=($!)
}

failures=0

for size in 1366x768 1280x1024; do
  start_screen "$size" wm
  start_game
  id="$(find_window)" || { echo "FAIL $size: no window"; failures=$((failures + 1)); stop_all; continue; }
  # The window manager publishes the frame once it has framed the window: left, right, top,
  # bottom.
  extents=""
  for _ in $(seq 200); do
    extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g' || true)"
    [ -n "$extents" ] && break
    sleep 0.1
  done
  if [ -z "$extents" ]; then
    echo "FAIL $size: the window manager never framed the window"
    failures=$((failures + 1))
    stop_all
    continue
  fi
  wait_for_picture "$id" || echo "note $size: no picture within 30 s"
  read -r x y w h <<<"$(settled_geometry "$id")"
  read -r bl br bt bb <<<"$extents"
  read -r ux uy uw uh <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')"
  fl=$((x - bl)) ft=$((y - bt)) fr=$((x + w + br)) fb=$((y + h + bb))
  if [ "$fl" -lt "$ux" ] || [ "$ft" -lt "$uy" ] || [ "$fr" -gt $((ux + uw)) ] || [ "$fb" -gt $((uy + uh)) ]; then
    echo "FAIL $size: window with frame at $fl,$ft..$fr,$fb, usable $ux,$uy..$((ux + uw)),$((uy + uh))"
    failures=$((failures + 1))
  else
    echo "ok   $size: client ${w}x${h} at $x,$y; frame $fl,$ft..$fr,$fb inside $ux,$uy..$((ux + uw)),$((uy + uh))"
  fi
  stop_all
done

# F11 with no window manager: the window itself must grow to the whole screen.
size=1366x768
start_screen "$size" none
start_game
if id="$(find_window)"; then
  wait_for_picture "$id" || echo "note $size: no picture within 30 s"
  settled_geometry "$id" >/dev/null
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --window "$id" F11
  read -r x y w h <<<"$(settled_geometry "$id")"
  if [ "${w}x${h}" = "$size" ] && [ "$x" -eq 0 ] && [ "$y" -eq 0 ]; then
    echo "ok   $size without a window manager: F11 fills the screen"
  else
    echo "FAIL $size without a window manager: after F11 the window is ${w}x${h} at $x,$y"
    failures=$((failures + 1))
  fi
else
  echo "FAIL $size without a window manager: no window"
  failures=$((failures + 1))
fi
stop_all

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every window check passed"
