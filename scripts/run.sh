#!/usr/bin/env bash
# Builds the program and runs the main job: kyhost on its embedded sample drawing with the
# example session script, which opens the editor, changes a value and prints the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/default/bin/kyhost ]; then
  exec build/default/bin/kyhost --script samples/edit-title.kys
fi
exec ctest --preset default
