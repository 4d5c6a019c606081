#!/usr/bin/env bash
# Whole-program figures of kyhost on the generated attribute drawing, side by side in one run with
# Debian's dxflib merely reading the file (a small counting program) and with cat as the floor:
# at a tenth of the drawing and at the whole, load and save in MB/s with peak memory, the ratios
# to the peers, and an edit session (open the editor on one reference, change a value, save)
# split into load, interaction and save. Rounds are interleaved; each figure is the best round.
#   bench/whole-program.sh [REFERENCES [ROUNDS]]     (default 200000 references, 3 rounds)
# The optimised build goes to build/release (KY_BENCH_BUILD names another, configured already).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KY_BENCH_BUILD:-$root/build/release}
references=${1:-200000}
rounds=${2:-3}
layers=10000
styles=1000

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
cmake --build "$build" -j 6 --target kyhost KyEAttedit kydxf_generate >/dev/null
dxflib=""
if cmake --build "$build" -j 6 --target dxflib_count >/dev/null 2>&1; then dxflib="$build/bin/dxflib_count"; fi
[ -n "$dxflib" ] || echo "dxflib is missing (Debian: libdxflib-dev): its column stays empty" >&2
bin=$build/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.kys"
# The first reference's first attribute: handles run from 100 through the three linetypes, the
# layers, the styles and the block's four attribute definitions.
attribute=$(printf '%X' $((0x100 + 3 + layers + styles + 4 + 1)))
cat >"$work/edit.kys" <<EOF
EATTEDIT
pick $attribute
key CTRL+A att:1029
type att:1029 "Changed"
wait 400
click 1
expect entity $attribute value "Changed"
EOF

# Runs a command quietly and prints "seconds peak-KB", or fails the benchmark; the clock is read
# around the run, since time(1) counts only hundredths.
measure() {
  local start end
  start=$(date +%s.%N)
  if ! /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/out" 2>&1; then
    echo "failed: $*" >&2
    cat "$work/out" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/time")"
}

# best NAME SECONDS KB: keeps the fastest round of each measurement, with its peak memory.
declare -A seconds kilobytes
best() {
  if [ -z "${seconds[$1]:-}" ] || awk -v a="$2" -v b="${seconds[$1]}" 'BEGIN { exit !(a < b) }'; then
    seconds[$1]=$2
    kilobytes[$1]=$3
  fi
}

run_round() {
  local file=$1 tag=$2
  best "$tag.cat" $(measure sh -c "cat '$file' >/dev/null")
  [ -z "$dxflib" ] || best "$tag.dxflib" $(measure "$dxflib" "$file")
  best "$tag.load" $(measure "$bin/kyhost" "$file" --no-module --script "$work/empty.kys")
  best "$tag.loadsave" $(measure "$bin/kyhost" "$file" --no-module --script "$work/empty.kys" --save "$work/saved.dxf")
  best "$tag.edit" $(measure "$bin/kyhost" "$file" --script "$work/edit.kys")
  best "$tag.session" $(measure "$bin/kyhost" "$file" --script "$work/edit.kys" --save "$work/saved.dxf")
}

"$bin/kydxf_generate" "$work/whole.dxf" "$references" "$layers" "$styles"
"$bin/kydxf_generate" "$work/tenth.dxf" $((references / 10)) "$layers" "$styles"
for round in $(seq "$rounds"); do
  for tag in tenth whole; do run_round "$work/$tag.dxf" "$tag"; done
done

report() {
  local tag=$1 mb
  mb=$(awk -v b="$(stat -c %s "$work/$tag.dxf")" 'BEGIN { printf "%.1f", b / 1e6 }')
  awk -v tag="$tag" -v mb="$mb" -v cat="${seconds[$tag.cat]}" -v dx="${seconds[$tag.dxflib]:-0}" \
    -v dxkb="${kilobytes[$tag.dxflib]:-0}" -v load="${seconds[$tag.load]}" -v loadkb="${kilobytes[$tag.load]}" \
    -v ls="${seconds[$tag.loadsave]}" -v lskb="${kilobytes[$tag.loadsave]}" -v edit="${seconds[$tag.edit]}" \
    -v session="${seconds[$tag.session]}" 'function rate(s) { return s > 0 ? sprintf("%.0f", mb / s) : "-" }
    # time(1) counts memory in KiB; the file is measured in MB of a million bytes.
    function megabytes(kb) { return kb * 1024 / 1e6 }
    BEGIN {
      save = ls - load; if (save < 0.01) save = 0.01
      # The best rounds of separate runs: an interaction shorter than their noise shows as 0.
      interaction = edit - load; if (interaction < 0) interaction = 0
      printf "%s drawing, %s MB\n", tag, mb
      printf "  %-22s %8s %8s %10s\n", "", "seconds", "MB/s", "peak MB"
      printf "  %-22s %8.3f %8s %10s\n", "cat", cat, rate(cat), "-"
      if (dx > 0) printf "  %-22s %8.2f %8s %10.0f\n", "dxflib read", dx, rate(dx), megabytes(dxkb)
      printf "  %-22s %8.2f %8s %10.0f\n", "kyhost load", load, rate(load), megabytes(loadkb)
      printf "  %-22s %8.2f %8s %10.0f\n", "kyhost save", save, rate(save), megabytes(lskb)
      printf "  load: %.1f times dxflib, %.1f times cat; peak memory %.2f times the file\n",
             (dx > 0 ? load / dx : 0), (cat > 0 ? load / cat : 0), megabytes(loadkb) / mb
      printf "  edit session %.2f s: load %.2f, interaction %.2f, save %.2f\n\n",
             session, load, interaction, session - edit
    }'
}
report tenth
report whole
