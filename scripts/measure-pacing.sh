#!/usr/bin/env bash
# Frame pacing of the busiest battle in a real window: builds the release pacing program and runs
# it under Xvfb (Mesa's software OpenGL draws), printing the 99th percentile frame interval over
# 1,000 frames. The game aims at 20 ms a frame. PACE=70 bash scripts/measure-pacing.sh flies it
# under the game-speed assist (50..100).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target kosmar_pacing packs
KOSMAR_PACING_PACE="${PACE:-100}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/release/bin/kosmar_pacing
