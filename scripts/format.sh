#!/usr/bin/env bash
# Formats every C++ file of the tree with clang-format 14 and the tree's .clang-format.
# With --check it changes nothing and fails, naming the files, when one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 25 clang-format-14 --dry-run -Werror; then
    echo "Some files are not formatted: run scripts/format.sh to format them." >&2
    exit 1
  fi
  exit 0
fi
clang-format-14 -i "${files[@]}"
