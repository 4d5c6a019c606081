#!/usr/bin/env bash
# Runs one browser test file with Node's test runner. Skips (exit code 77, which CTest shows
# as skipped) only when no chromium can be found on PATH; scripts/deps.sh installs Debian's.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
  echo "skipped: no chromium on PATH (scripts/deps.sh installs Debian's chromium package)"
  exit 77
fi
if [ ! -d node_modules/playwright-core ]; then
  echo "playwright-core is missing: run 'npm ci' in tests/browser (scripts/deps.sh does it)" >&2
  exit 1
fi
exec node --test --test-reporter=tap "$1"
