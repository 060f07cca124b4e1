#!/usr/bin/env bash
# How many of the project's own headers each rule file (combat/, ship/, achievements/ .cpp) pulls
# in, directly or through other headers, read from the compiler's dependency list (-MM, which
# leaves out system and SDL headers); prints one line per file and min/median/mean/max.
# Usage: bash scripts/measure-includes.sh [BUILD_DIR]   (a configured build; default build/asan,
#   configured with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/asan}"
[ -f "$BUILD/compile_commands.json" ] || {
  echo "measure-includes: $BUILD/compile_commands.json missing; configure with" \
       "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
}
python3 - "$BUILD/compile_commands.json" "$PWD" <<'PY'
import json, os, re, shlex, statistics, subprocess, sys

commands, root = sys.argv[1], sys.argv[2]
counts = {}
for entry in json.load(open(commands)):
    source = os.path.relpath(entry["file"], root)
    if not re.match(r"(combat|ship|achievements)/[^/]+\.cpp$", source):
        continue
    args = entry.get("arguments") or shlex.split(entry["command"])
    # The same flags, but only the preprocessor's list of the user headers, to stdout.
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        kept.append(a)
    out = subprocess.run(kept + ["-MM", "-MG"], cwd=entry["directory"], check=True,
                         capture_output=True, text=True).stdout
    deps = out.replace("\\\n", " ").split(":", 1)[1].split()
    headers = set()
    for d in deps:
        path = os.path.realpath(os.path.join(entry["directory"], d))
        if path.startswith(root + os.sep) and path.endswith(".h"):
            headers.add(path)
    counts[source] = len(headers)
for source in sorted(counts):
    print(f"{counts[source]:4d}  {source}")
values = list(counts.values())
print(f"files {len(values)}  min {min(values)}  median {statistics.median(values)}  "
      f"mean {statistics.mean(values):.1f}  max {max(values)}")
PY
