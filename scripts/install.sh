#!/usr/bin/env bash
# Installs what is needed, builds Kosmar in release mode and installs it for this user: the game
# in ~/.local/lib/kosmar (its saves are kept there), a launcher in ~/.local/bin, a menu entry and
# icons. Another prefix: bash scripts/install.sh /opt/games (where the player cannot write the
# game's folder, the saves go to ~/.local/share/kosmar). At the end it says how to start the
# game, also when the launcher's folder is not on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/release --target kosmar packs
if [ $# -gt 0 ]; then
  cmake --install build/release --prefix "$1"
  prefix=$(realpath -m "$1")
else
  cmake --install build/release
  prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/release/CMakeCache.txt)
fi
bash scripts/path-hint.sh "$prefix/bin"
