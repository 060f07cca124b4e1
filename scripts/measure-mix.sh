#!/usr/bin/env bash
# The mix as the player hears it: plays a scripted session (title, a new area, the test pilot
# through its first battles with their complete and ready screens) through the release replay
# program with the sound mixed for real into SDL's disk audio driver, then prints integrated
# loudness per screen (EBU R128, ffmpeg's ebur128 filter), the true peak and the number of
# samples at full scale.
#
#   bash scripts/measure-mix.sh [REPLAY] [OUTPUT_FOLDER]
#
# The recording, the dump and each screen's sound stay in OUTPUT_FOLDER (default
# build/mix-measure). SDL_DISKAUDIODELAY (milliseconds between the mixer's buffers, 23 for
# real time) defaults to 8: the frames follow the mixer, so the sound is the same, sooner.
set -euo pipefail
cd "$(dirname "$0")/.."
replay="${1:-tests/replay/sessions/battle_mix.replay}"
out="${2:-build/mix-measure}"

# The measuring tools, installed once from Debian's packages.
need=()
for package in ffmpeg sox python3; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    need+=("$package")
done
if ((${#need[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

bash scripts/install-deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j 4 --target kosmar_replay packs >/dev/null

mkdir -p "$out"
rm -f "$out/speakers.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/speakers.raw" \
  SDL_DISKAUDIODELAY="${SDL_DISKAUDIODELAY:-8}" \
  build/release/bin/kosmar_replay --mix --record --actual "$out/dump.txt" "$replay" \
  "$out/expected.txt" >/dev/null

/usr/bin/python3 - "$out" <<'PY'
import array, os, re, subprocess, sys

out = sys.argv[1]
RATE, CHANNELS, FRAME_SECONDS = 44100, 2, 0.02

def screen(body):
    fields = dict(f.split(" ", 1) for f in body.split(" | ") if " " in f)
    name, dialogs = fields.get("screen", "?"), fields.get("dialogs", "-").split(",")
    if name != "sector":
        return name
    for d in ("complete", "failed", "cleaned", "ready"):
        if d in dialogs:
            return d
    return "battle"

# Which screen each stretch of frames showed, from the dump's lines.
marks = []
for line in open(os.path.join(out, "dump.txt")):
    m = re.match(r"frame (\d+) \| \S+ \+\d+ \| (.*)", line.strip())
    if m and "screen " in m.group(2):
        marks.append((int(m.group(1)), screen(m.group(2))))

samples = array.array("h")
with open(os.path.join(out, "speakers.raw"), "rb") as f:
    samples.frombytes(f.read())
total = len(samples) // CHANNELS
pieces = {}
for (frame, name), nxt in zip(marks, marks[1:] + [(None, None)]):
    a = int(frame * FRAME_SECONDS * RATE)
    b = total if nxt[0] is None else int(nxt[0] * FRAME_SECONDS * RATE)
    if b > a:
        pieces.setdefault(name, array.array("h")).extend(samples[a * CHANNELS:b * CHANNELS])

def measure(path):
    run = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-f", "s16le", "-ar", str(RATE),
                          "-ac", str(CHANNELS), "-i", path, "-af", "ebur128=peak=true",
                          "-f", "null", "-"], capture_output=True, text=True)
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    lufs = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    return (lufs.group(1) if lufs else "?"), (peak.group(1) if peak else "?")

def full_scale(a):
    return sum(1 for s in a if s >= 32767 or s <= -32768)

def sample_peak(path):
    run = subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16",
                          "-c", str(CHANNELS), path, "-n", "stats"], capture_output=True, text=True)
    m = re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", run.stderr)
    return m.group(1) if m else "?"

print(f"{'screen':<10} {'seconds':>8} {'LUFS':>7} {'dBTP':>7} {'dBFS':>7} {'at full scale':>14}")
order = ["logo", "title", "area-name", "ready", "battle", "complete", "failed", "cleaned"]
rows = sorted(pieces, key=lambda n: order.index(n) if n in order else len(order))
for name in rows + ["(all)"]:
    a = samples if name == "(all)" else pieces[name]
    path = os.path.join(out, "screen-%s.raw" % name.strip("()"))
    with open(path, "wb") as f:
        a.tofile(f)
    lufs, peak = measure(path)
    print(f"{name:<10} {len(a) / CHANNELS / RATE:8.1f} {lufs:>7} {peak:>7} {sample_peak(path):>7} "
          f"{full_scale(a):>14}")
PY
