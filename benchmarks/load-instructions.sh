#!/bin/sh
# Instructions of one load of the generated level (default 2000 x 200 cells,
# 400 scarabs) by the game's loader without the tile picture ("game"), with
# it decoded and uploaded ("pictures"), and by the in-tree baseline, counted
# by callgrind inside the measured functions only.
#   benchmarks/load-instructions.sh [build folder] [width height objects]
set -e
build=${1:-build}
[ $# -gt 0 ] && shift
program="$build/benchmarks/quarvl_benchmarks"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for which in game pictures baseline; do
  SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 valgrind --tool=callgrind --collect-atstart=no \
    "--toggle-collect=measured*Load*" --callgrind-out-file="$out/$which" \
    "$program" "--load-once=$which" "$@" >/dev/null 2>"$out/$which.log" || {
    cat "$out/$which.log" >&2
    exit 1
  }
  total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p;s/^summary: *\([0-9]*\).*/\1/p' "$out/$which" | head -1)
  echo "$which $total"
done | awk '{ n[$1] = $2; print $1 ": " $2 " instructions (" sprintf("%.1f", $2 / 1e6) " M)" }
  END { if (n["baseline"] > 0) printf "game / baseline: %.2f\n", n["game"] / n["baseline"] }'
