#!/usr/bin/env bash
# scripts/run.sh builds only what the main job needs: the commands that make its targets compile
# nothing of the tests or the benchmarks, and they make kyhost and the module.
# usage: RunTargetsCheck.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
line=$(grep -E '^targets=\(' "$source_dir/scripts/run.sh")
read -r -a targets <<<"$(sed -E 's/^targets=\((.*)\)$/\1/' <<<"$line")"
commands=$(ninja -C "$build_dir" -t commands "${targets[@]}")
if grep -E "$source_dir/(tests|bench)/" <<<"$commands" | head -3 | grep .; then
  echo "scripts/run.sh builds tests or benchmarks for ${targets[*]}"
  exit 1
fi
for made in bin/kyhost bin/KyEAttedit.so; do
  grep -q -- "-o $made" <<<"$commands" || { echo "scripts/run.sh does not build $made"; exit 1; }
done
echo "scripts/run.sh builds ${targets[*]}: $(wc -l <<<"$commands") commands"
