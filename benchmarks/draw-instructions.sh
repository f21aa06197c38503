#!/bin/sh
# Instructions an iteration of the drawing benchmarks, counted by callgrind
# in the iterations they mark (CountedIteration; the first one of each run
# warms the caches and is left out): in all, in the GL driver (everything
# under a GL call, llvmpipe on the main thread: LP_NUM_THREADS=0) and the
# game's own (the rest). Instructions do not depend on the machine's load,
# so these are the figures to compare between machines; the benchmark
# program's own output gives the wall and CPU times of this machine.
#   benchmarks/draw-instructions.sh [build folder] [benchmark ...]
# The benchmarks are named as the program lists them (--benchmark_list_tests),
# each one measured in a run of its own; by default every drawing benchmark.
set -e
. "$(dirname "$0")/callgrind-split.sh"
build=${1:-build}
[ $# -gt 0 ] && shift
program="$build/benchmarks/quarvl_benchmarks"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if [ $# -eq 0 ]; then
  set -- BM_FullBatchRectangles BM_FullBatchTransformed BM_TileScreenTwoLayers/0 \
    BM_TileScreenTwoLayers/1 BM_Text200Characters
fi
printf '%-28s %12s %12s %12s\n' "instructions an iteration" own "GL driver" all
for name in "$@"; do
  SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 ALSOFT_DRIVERS=null valgrind --tool=callgrind \
    --collect-atstart=no --callgrind-out-file="$out/profile" "$program" "--benchmark_filter=^$name\$" \
    --benchmark_min_time=0.05 --benchmark_repetitions=3 >/dev/null 2>"$out/log" || {
    cat "$out/log" >&2
    exit 1
  }
  iterations=$(sed -n 's/^counted iterations: \([0-9]*\)$/\1/p' "$out/log")
  if [ "${iterations:-0}" -eq 0 ]; then
    echo "$name: no iteration counted (is it a benchmark that marks its iterations?)" >&2
    exit 1
  fi
  counts=$(split_counts "$out/profile")
  echo "$name $iterations $counts" | awk '{
    printf "%-28s %10.1f K %10.1f K %10.1f K   (%d iterations)\n", $1, $5 / $2 / 1000, $4 / $2 / 1000,
      $3 / $2 / 1000, $2 }'
done
