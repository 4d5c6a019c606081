#!/usr/bin/env bash
# Builds what the main job needs (kyhost, the module and its resource module, not the tests or
# the benchmarks) and runs it: kyhost on its embedded sample drawing with the example session
# script, which opens the editor, changes a value and prints the result. The build uses as many
# jobs as CMAKE_BUILD_PARALLEL_LEVEL says (all cores when it is not set).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(kyhost KyEAttedit KyEAtteditRes)
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target "${targets[@]}"
exec build/default/bin/kyhost --script samples/edit-title.kys
