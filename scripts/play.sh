#!/usr/bin/env bash
# Installs what is needed, builds Kosmar in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOSMAR_TESTS=OFF -DKOSMAR_BENCH=OFF >/dev/null
cmake --build build/release --target kosmar packs
exec build/release/bin/kosmar
