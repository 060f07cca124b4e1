#!/usr/bin/env bash
# Fails when a C++ source of the project differs from the layout the committed .clang-format
# gives; `clang-format -i FILE` fixes a file.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                     grep -v '^build/' || true)
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "format: the files above differ from .clang-format; run clang-format -i on them" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
