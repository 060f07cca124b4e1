#!/usr/bin/env bash
# Says how to start the game installed with its launcher in the folder given: by name when the
# folder is on PATH, else by its full path (a login shell adds ~/.local/bin to PATH only at the
# next login on Debian, and never for root) and how to put the folder on PATH.
set -euo pipefail
bin="${1%/}"
case ":$PATH:" in
  *":$bin:"* | *":$bin/:"*)
    echo "Installed: type kosmar to play, or choose Kosmar in the desktop's menu."
    ;;
  *)
    echo "Installed, but $bin is not on your PATH, so typing kosmar is not found yet."
    echo "Start the game with: $bin/kosmar   (or choose Kosmar in the desktop's menu)"
    echo "To start it by name, put the folder on PATH, then log in again or open a new shell:"
    echo "  echo 'export PATH=\"$bin:\$PATH\"' >> ~/.profile"
    ;;
esac
