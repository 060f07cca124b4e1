#!/usr/bin/env bash
# Start-up and running cost as a player's machine sees them: on a fresh Xvfb screen (1366x768, no
# window manager, Mesa's software OpenGL), for each program
#   - the time from launch to the first picture of more than 16 colours,
#   - resident and private memory (the pages no other process shares) and threads 5 s after launch,
#   - the processor taken on the title over the next CPU_SECONDS (10), as % of one core,
#   - and, where the program has a way into a battle, the processor taken there over as long.
# The runs are interleaved (each round runs every program once), so a loaded machine weighs on all
# alike; the medians of RUNS rounds (3) end the table.
#
#   bash scripts/measure-startup.sh                 Kosmar's release build (built here)
#   bash scripts/measure-startup.sh --peers         the same beside kobodeluxe and chromium-bsu
#                                                   (installed from Debian when missing)
#   bash scripts/measure-startup.sh CMD[::KEYS]...  any commands; KEYS are xdotool arguments that
#                                                   take the program from its title into a battle
# A command whose name is kosmar is taken into a battle by the mouse (New, Start, Go) when it is
# given no KEYS.
set -euo pipefail
cd "$(dirname "$0")/.."
peers=0
if [ "${1:-}" = "--peers" ]; then
  peers=1
  shift
fi
if [ $# -eq 0 ]; then
  bash scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
  cmake --build build/release --target kosmar packs >/dev/null
  set -- build/release/bin/kosmar
fi
if [ "$peers" -eq 1 ]; then
  if [ ! -x /usr/games/kobodl ] || [ ! -x /usr/games/chromium-bsu ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update >/dev/null
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends kobodeluxe chromium-bsu >/dev/null
  fi
  set -- "$@" /usr/games/kobodl /usr/games/chromium-bsu
fi
RUNS="${RUNS:-3}"
CPU_SECONDS="${CPU_SECONDS:-10}"
WORK="$(mktemp -d)"
PIDS=()
stop_all() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
  PIDS=()
}
trap 'stop_all; rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy WORK CPU_SECONDS

# New, Start and Go in the 768 x 768 window the screen gives Kosmar: the first sector's battle.
KOSMAR_BATTLE="search --name KOSMAR mousemove --window %1 384 306 sleep 0.3 mousedown 1 sleep 0.2 mouseup 1 sleep 1.5 mousemove --window %1 384 327 sleep 0.3 mousedown 1 sleep 0.2 mouseup 1 sleep 2.5 mousemove --window %1 383 311 sleep 0.3 mousedown 1 sleep 0.2 mouseup 1"

free_display() {
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo ":$n"
}

# One run of a command (and its way into a battle, maybe empty). Prints
# "picture-seconds resident-MB private-MB threads title-CPU% battle-CPU%", "-" for what it could
# not measure.
measure_once() {
  python3 - "$1" "$2" <<'PY'
import array, os, shlex, struct, subprocess, sys, time
command, battle = sys.argv[1], sys.argv[2]
cpu_seconds = float(os.environ["CPU_SECONDS"])
tick = os.sysconf("SC_CLK_TCK")
start = time.monotonic()
game = subprocess.Popen(command, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                        cwd=os.environ["WORK"], env=dict(os.environ, HOME=os.environ["WORK"] + "/home"),
                        start_new_session=True)

def session():
    # The command may be a wrapper: every process of its session counts.
    pids = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                if os.getsid(int(pid)) == game.pid:
                    pids.append(pid)
            except OSError:
                pass
    return pids

def cpu_ticks():
    total = 0
    for pid in session():
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime of all its threads
        except (OSError, IndexError, ValueError):
            pass
    return total

def cpu_percent(seconds):
    t0, c0 = time.monotonic(), cpu_ticks()
    time.sleep(seconds)
    return "%.1f" % (100.0 * (cpu_ticks() - c0) / tick / (time.monotonic() - t0))

def memory():
    # The largest resident process of the session: its resident and private memory, threads.
    best = None
    for pid in session():
        try:
            rss = private = threads = 0
            for line in open("/proc/%s/status" % pid):
                if line.startswith("VmRSS"):
                    rss = int(line.split()[1])
                elif line.startswith("Threads"):
                    threads = int(line.split()[1])
            for line in open("/proc/%s/smaps_rollup" % pid):
                if line.startswith(("Private_Clean", "Private_Dirty")):
                    private += int(line.split()[1])
            if best is None or rss > best[0]:
                best = (rss, private, threads)
        except OSError:
            pass
    if best is None:
        return "- - -"
    return "%.0f %.0f %d" % (best[0] / 1024, best[1] / 1024, best[2])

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
mem = memory()
title = cpu_percent(cpu_seconds) if game.poll() is None else "-"
fight = "-"
if battle and game.poll() is None:
    subprocess.run(["xdotool"] + shlex.split(battle), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    time.sleep(3)  # the battle under way
    if game.poll() is None:
        fight = cpu_percent(cpu_seconds)
try:
    os.killpg(game.pid, 15)
except OSError:
    pass
game.wait()
print(first, mem, title, fight)
PY
}

label() { if [ ${#1} -gt 34 ]; then echo "...${1: -31}"; else echo "$1"; fi; }
row() { printf "%-34s %4s %9s %7s %7s %7s %7s %7s\n" "$@"; }
row program run "picture" "RSS" private threads "title" battle
row "" "" "s" MB MB "" "CPU %" "CPU %"
RESULTS="$WORK/results"
: >"$RESULTS"
for run in $(seq "$RUNS"); do
  for program in "$@"; do
    command="${program%%::*}"
    battle=""
    if [ "$command" != "$program" ]; then
      battle="${program#*::}"
    elif [ "$(basename "${command%% *}")" = kosmar ]; then
      battle="$KOSMAR_BATTLE"
    fi
    export DISPLAY
    DISPLAY="$(free_display)"
    Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    mkdir -p "$WORK/home"
    read -r first rss private threads title fight <<<"$(measure_once "$(realpath -m "${command%% *}")${command#"${command%% *}"}" "$battle")"
    name="${command%% *}"
    row "$(label "$name")" "$run" "$first" "$rss" "$private" "$threads" "$title" "$fight"
    printf "%s\t%s %s %s %s %s %s\n" "$name" "$first" "$rss" "$private" "$threads" "$title" "$fight" >>"$RESULTS"
    stop_all
    rm -rf "$WORK/home"
  done
done
# The medians of each column per program ("-" where no run measured it).
python3 - "$RESULTS" "$@" <<'PY' | while IFS=$'\t' read -r name values; do
import sys
rows = {}
for line in open(sys.argv[1]):
    name, values = line.rstrip("\n").split("\t")
    rows.setdefault(name, []).append(values.split())
for name, runs in rows.items():
    medians = []
    for column in zip(*runs):
        numbers = sorted(float(v) for v in column if v != "-")
        if not numbers:
            medians.append("-")
            continue
        m = numbers[len(numbers) // 2] if len(numbers) % 2 else sum(numbers[len(numbers) // 2 - 1:len(numbers) // 2 + 1]) / 2
        medians.append("%g" % round(m, 2))
    print(name + "\t" + " ".join(medians))
PY
  read -r first rss private threads title fight <<<"$values"
  row "$(label "$name")" median "$first" "$rss" "$private" "$threads" "$title" "$fight"
done
