#!/usr/bin/env bash
# Start-up as the player waits for it: on a fresh Xvfb screen (1366x768, no window manager),
# the time from launch to the first picture of more than 16 colours, and the resident memory
# 5 s after launch; three runs of each program. With no arguments it measures the release
# build of Kosmar (built here); otherwise each argument is a command to measure, e.g.
#   bash scripts/measure-startup.sh build/release/bin/kosmar /usr/games/chromium-bsu /usr/games/kobodl
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  bash scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
  cmake --build build/release --target kosmar packs >/dev/null
  set -- build/release/bin/kosmar
fi
RUNS="${RUNS:-3}"
WORK="$(mktemp -d)"
PIDS=()
stop_all() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  PIDS=()
}
trap 'stop_all; rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy

free_display() {
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo ":$n"
}

# One run: launches the command on the display, polls the screen with xwd until it shows more
# than 16 colours, and reads the resident memory 5 s after launch. Prints "seconds MB".
measure_once() {
  python3 - "$1" <<'PY'
import array, os, struct, subprocess, sys, time
command = sys.argv[1]
start = time.monotonic()
game = subprocess.Popen(command, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                        cwd=os.environ["WORK"], env=dict(os.environ, HOME=os.environ["WORK"] + "/home"),
                        start_new_session=True)
first = "-"
while time.monotonic() - start < 10:
    shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True).stdout
    now = time.monotonic()
    if len(shot) >= 100:
        h = struct.unpack(">25I", shot[:100])
        at = h[0] + h[19] * 12
        pixels = array.array("I", shot[at:at + (len(shot) - at) // 4 * 4])
        if len(set(pixels[::7])) > 16:  # a sample of every seventh pixel
            first = "%.2f" % (now - start)
            break
    time.sleep(0.005)
while time.monotonic() - start < 5:
    time.sleep(0.05)
rss = "-"
try:
    # The command may be a wrapper: the largest resident process of its session counts.
    best = 0
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                if os.getsid(int(pid)) == game.pid:
                    for line in open("/proc/%s/status" % pid):
                        if line.startswith("VmRSS"):
                            best = max(best, int(line.split()[1]))
            except OSError:
                pass
    rss = "%.0f" % (best / 1024)
except OSError:
    pass
os.killpg(game.pid, 15)
game.wait()
print(first, rss)
PY
}

printf "%-20s %4s %10s %8s\n" program run "picture s" "RSS MB"
export WORK
for program in "$@"; do
  for run in $(seq "$RUNS"); do
    export DISPLAY
    DISPLAY="$(free_display)"
    Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    mkdir -p "$WORK/home"
    read -r first rss <<<"$(measure_once "$(realpath -m "${program%% *}")${program#"${program%% *}"}")"
    printf "%-20s %4s %10s %8s\n" "$(basename "${program%% *}")" "$run" "$first" "$rss"
    stop_all
  done
done
