#!/usr/bin/env bash
# How the text reads on screen: plays the game in a real window (Xvfb with openbox) at 743, 960
# and 1440 pixels, takes screenshots of the area-name screen (the story text) and of a sector's
# HUD and panel (a column's list and an item's information open), each three times over a
# different backdrop; crops every text the game drew there (a windowed game started with
# KOSMAR_TEXT_LOG writes each frame's texts with the screen box of their glyphs), reads each crop
# with tesseract after plain help (grey as each pixel's brightest channel, inverted, enlarged four
# times without smoothing) and prints the share of characters read right against the texts
# drawn, by window size and screen region. Misread texts are listed above the table.
# Usage: bash scripts/measure-text.sh [BUILD_DIR [CROPS_DIR [SIZES]]]
#   BUILD_DIR  default build/release, built here; CROPS_DIR keeps the crops as PNG, and in
#              texts.tsv each crop's name, the text drawn and the text read (default: none);
#   SIZES      window sizes, default "743 960 1440".
# KOSMAR_DISPLAY_FROM: the first X display number tried for the windows (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/release}"
CROPS="${2:-}"
SIZES="${3:-743 960 1440}"

# Its own Debian packages, installed the same idempotent way as scripts/install-deps.sh.
PACKAGES=(tesseract-ocr tesseract-ocr-eng imagemagick xvfb openbox xdotool x11-utils python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ $# -eq 0 ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target kosmar packs >/dev/null
fi
GAME="$(realpath "$BUILD/bin/kosmar")"
WORK="$(mktemp -d)"
# The game keeps its saves beside the executable: it plays from a copy, so no save is touched.
mkdir -p "$WORK/game"
cp "$GAME" "$BUILD/bin/Graphics.paq" "$BUILD/bin/Sound.paq" "$WORK/game/"
export GAME="$WORK/game/kosmar" WORK CROPS SIZES
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

python3 - <<'PY'
import os, re, shutil, subprocess, sys, time

WORK, GAME, CROPS = os.environ["WORK"], os.environ["GAME"], os.environ["CROPS"]
SIZES = [int(s) for s in os.environ["SIZES"].split()]
GAME_SIZE = 960.0
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def run(*args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def free_display():
    n = int(os.environ.get("KOSMAR_DISPLAY_FROM", "60"))
    while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
        n += 1
    return ":%d" % n


def edits(a, b):
    """Levenshtein distance: insertions, deletions and substitutions of characters."""
    prev = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        cur = [i]
        for j, cb in enumerate(b, 1):
            cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (ca != cb)))
        prev = cur
    return prev[-1]


def plain(text):
    return " ".join(text.split())


def read_log(path):
    grid, texts = None, []
    try:
        lines = open(path, encoding="latin-1").read().splitlines()
    except OSError:
        return None, []
    for line in lines:
        f = line.split("\t")
        if f[0] == "grid" and len(f) == 4:
            grid = tuple(float(v) for v in f[1:])
        elif f[0] == "text" and len(f) == 10:
            text = f[9].replace("\\n", "\n").replace("\\\\", "\\")
            texts.append(dict(font=f[1], x=float(f[2]), y=float(f[3]), align=int(f[4]),
                              width=float(f[5]), height=float(f[6]), color=int(f[7], 16),
                              drawn=tuple(int(v) for v in f[8].split()), text=text))
    return grid, texts


class Window:
    def __init__(self, size):
        self.size, self.procs = size, []
        self.display = free_display()
        env = dict(os.environ, DISPLAY=self.display)
        self.env = env
        self.procs.append(subprocess.Popen(["Xvfb", self.display, "-screen", "0", "2560x1600x24",
                                            "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
        for _ in range(50):
            if run("xdpyinfo", env=env).returncode == 0:
                break
            time.sleep(0.1)
        self.procs.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
        for _ in range(150):
            if "window" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=env).stdout:
                break
            time.sleep(0.1)
        time.sleep(0.5)
        self.log = os.path.join(WORK, "texts-%d.txt" % size)
        self.procs.append(subprocess.Popen([GAME], cwd=os.path.dirname(GAME),
                                           env=dict(env, KOSMAR_TEXT_LOG=self.log,
                                                    HOME=os.path.join(WORK, "home")),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.id = None
        for _ in range(100):
            out = run("xdotool", "search", "--name", "KOSMAR", env=env).stdout.split()
            if out:
                self.id = out[0]
                break
            time.sleep(0.1)
        if self.id is None:
            raise RuntimeError("no window")
        time.sleep(2)  # the fitting after the window manager's frame
        run("xdotool", "windowsize", "--sync", self.id, str(size), str(size), env=env)
        time.sleep(1)
        run("xdotool", "windowactivate", "--sync", self.id, env=env)

    def geometry(self):
        info = run("xwininfo", "-id", self.id, env=self.env).stdout
        w = int(re.search(r"Width: (\d+)", info).group(1))
        h = int(re.search(r"Height: (\d+)", info).group(1))
        return w, h

    def texts(self):
        return read_log(self.log)

    def to_screen(self, gx, gy):
        grid = None
        for _ in range(20):
            grid, _ = self.texts()
            if grid is not None:
                break
            time.sleep(0.1)
        if grid is None:  # no frame written yet: the picture as SDL fits it in the window
            w, h = self.geometry()
            s = min(w, h) / GAME_SIZE
            grid = (s, (w - int(GAME_SIZE * s)) // 2, (h - int(GAME_SIZE * s)) // 2)
        s, x0, y0 = grid
        return int(x0 + gx * s), int(y0 + gy * s)

    def move(self, gx, gy):
        x, y = self.to_screen(gx, gy)
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y), env=self.env)

    def click(self, gx, gy):
        self.move(gx, gy)
        time.sleep(0.15)
        run("xdotool", "click", "--window", self.id, "1", env=self.env)
        time.sleep(0.4)

    def key(self, *keys):
        run("xdotool", "key", "--window", self.id, *keys, env=self.env)

    def find(self, text):
        _, texts = self.texts()
        for t in texts:
            if t["text"] == text:
                return t
        return None

    def shot(self, name):
        """A screenshot with the texts of the frames around it (taken again until they agree)."""
        for _ in range(10):
            before = self.texts()
            png = os.path.join(WORK, "%s-%d.png" % (name, self.size))
            run("import", "-window", self.id, png, env=self.env)
            after = self.texts()
            if before == after and after[0] is not None:
                return png, after
            time.sleep(0.2)
        return png, after

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
        for p in self.procs:
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


def region_of(screen, t):
    small = "fontsmall" in t["font"]
    if screen == "story":
        return "story" if small and "\n" in t["text"] else None
    if t["y"] >= GAME_SIZE - 200:
        return "panel"
    if t["y"] < 60:
        return "hud"
    return None


def box(t, grid):
    """The screen pixels the text's lines take, as the game drew them, a pixel either side.

    Rows are the lines' own, no more: the line above or below (the panel's rows touch) would
    put the ends of its descenders or accents into the crop."""
    left, top, right, bottom = t["drawn"]
    return left - 1, top, right + 1, bottom


def ocr(png, grid, t, name):
    x1, y1, x2, y2 = box(t, grid)
    crop = os.path.join(WORK, name + ".png")
    run(CONVERT, png, "-crop", "%dx%d+%d+%d" % (x2 - x1, y2 - y1, x1, y1), "+repage", crop)
    ready = os.path.join(WORK, name + "-ocr.png")
    # Plain help only: grey (each pixel's brightest channel, so that blue text stays as bright
    # as it looks), inverted, four times as large by repeating pixels, a white margin.
    run(CONVERT, crop, "-alpha", "off", "-separate", "-evaluate-sequence", "max", "-negate",
        "-filter", "point",
        "-resize", "400%", "-bordercolor", "white", "-border", "40", ready)
    psm = "6" if "\n" in t["text"] else "7"
    read = run("tesseract", ready, "-", "--psm", psm, "-l", "eng").stdout
    if CROPS:
        os.makedirs(CROPS, exist_ok=True)
        shutil.copy(crop, os.path.join(CROPS, name + ".png"))
    return read


def measure(window, screen, png, grid, texts, totals, visit=0):
    n = 0
    for t in texts:
        if not t["text"].strip():
            continue
        region = region_of(screen, t)
        if region is None:
            continue
        n += 1
        name = "%d-%s-%d-%02d" % (window.size, region, visit, n)
        read = ocr(png, grid, t, name)
        truth, got = plain(t["text"]), plain(read)
        if CROPS:
            with open(os.path.join(CROPS, "texts.tsv"), "a", encoding="utf-8") as f:
                f.write("%s\t%s\t%s\n" % (name, truth, got))
        wrong = edits(truth, got)
        key = (window.size, region)
        chars, errs = totals.get(key, (0, 0))
        totals[key] = (chars + len(truth), errs + min(wrong, len(truth)))
        if wrong:
            print("   %-14s drew %r" % (name, truth))
            print("   %-14s read %r" % ("", got))


totals = {}
for size in SIZES:
    w = Window(size)
    try:
        print("window %dx%d" % w.geometry())
        time.sleep(2)
        w.click(100, 100)  # past the logo
        time.sleep(2)
        # The area-name screen's backdrop is drawn at random: the story is read over three.
        for visit in range(3):
            w.click(480, 380)  # "menu new": the area-name screen
            time.sleep(2)
            png, (grid, texts) = w.shot("story")
            measure(w, "story", png, grid, texts, totals, visit)
            if visit < 2:
                leave = w.find("Exit")
                if leave is not None:
                    w.click(leave["x"], leave["y"] + leave["height"] / 2)
                    time.sleep(2)
        w.key(*(["BackSpace"] * 24))
        w.key("A", "L", "P", "H", "A")
        time.sleep(0.5)
        start = w.find("Start")
        if start is None:
            print("   no Start button")
            continue
        w.click(start["x"], start["y"] + start["height"] / 2)
        time.sleep(3)
        # The prime weapon's column opened, and the pointer on its first row: the list and the
        # item's information show.
        w.move(500, GAME_SIZE - 12)
        time.sleep(0.5)
        w.move(500, GAME_SIZE - 40)
        time.sleep(0.8)
        # The backdrop drifts behind the panel: it is read three times, two seconds apart.
        for visit in range(3):
            png, (grid, texts) = w.shot("sector")
            measure(w, "sector", png, grid, texts, totals, visit)
            if CROPS:
                shutil.copy(png, os.path.join(CROPS, "%d-sector-screen-%d.png" % (size, visit)))
            time.sleep(2)
    finally:
        w.close()

print()
print("%6s %-7s %6s %6s %9s" % ("window", "region", "chars", "wrong", "accuracy"))
for (size, region), (chars, errs) in sorted(totals.items()):
    print("%6d %-7s %6d %6d %8.1f%%" % (size, region, chars, errs, 100.0 * (chars - errs) / max(chars, 1)))
PY
