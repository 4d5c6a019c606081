#!/usr/bin/env bash
# Builds one configuration (default; asan for the sanitizers; fuzz for the fuzz targets of the DXF
# reader and the script parser, each run for a bounded time) and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
