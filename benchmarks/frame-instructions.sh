#!/bin/sh
# The game's own cost of a level frame, in instructions first: counted by
# callgrind in 30 frames of a demo level after it settled (its start not
# instrumented), in all, in the GL driver (everything under a GL call, see
# GlDriverTime.h) and the game's own (the rest: its code and the C and C++
# libraries it calls). llvmpipe runs on the main thread there
# (LP_NUM_THREADS=0), so that its work is under the GL calls that cause it.
# Instructions do not depend on the machine's load.
#
# Beside them, the game's own wall time a frame as BM_LevelFrame measures it
# (the frame's time less the time inside GL calls, 600 frames, llvmpipe with
# one rasteriser thread): a figure of this machine at this moment, which
# moves with its load.
#   benchmarks/frame-instructions.sh [build folder] [level|all] [frames] [callgrind output]
# "all" (the default) measures every level of the frame benchmark;
# "tutorial.first+N" is the first level with N more walking scarabs around
# the heroes, as BM_LevelFrameScarabs has them. With a
# fourth argument the profile is kept there (LEVEL appended with "all");
# callgrind_annotate --inclusive=yes FILE shows it.
set -e
. "$(dirname "$0")/callgrind-split.sh"
build=${1:-build}
which=${2:-all}
frames=${3:-30}
keep=$4
program="$build/benchmarks/quarvl_benchmarks"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if [ "$which" = all ]; then
  levels=$(SDL_VIDEODRIVER=offscreen "$program" --frame-levels)
else
  levels=$which
fi

# Instructions a frame of one level: "all driver own".
count() {
  level=$1
  SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 ALSOFT_DRIVERS=null valgrind --tool=callgrind \
    --instr-atstart=no --collect-atstart=no "--toggle-collect=measuredFrames*" \
    --callgrind-out-file="$out/frames" "$program" "--frames-once=$level" "$frames" \
    >/dev/null 2>"$out/log" || {
    cat "$out/log" >&2
    exit 1
  }
  if [ -n "$keep" ]; then
    if [ "$which" = all ]; then cp "$out/frames" "$keep.$level"; else cp "$out/frames" "$keep"; fi
  fi
  split_counts "$out/frames"
}

printf 'instructions a frame (callgrind, %d frames after the level settled); beside them the\n' "$frames"
printf "game's own wall time a frame on this machine now (600 frames, median; moves with the load)\n"
printf '%-16s %10s %10s %12s   %s\n' level own "GL driver" all "own wall time"
for level in $levels; do
  counts=$(count "$level")
  set -- $counts
  wall=$(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$program" "--frames-wall=$level" 600 2>"$out/wall.log") || {
    cat "$out/wall.log" >&2
    exit 1
  }
  echo "$level $1 $2 $3 $wall" | awk -v frames="$frames" '{
    printf "%-16s %8.1f K %8.1f K %10.1f K   %.0f µs (update %.0f, own draw %.0f)\n",
      $1, $4 / frames / 1000, $3 / frames / 1000, $2 / frames / 1000, $7, $9, $11 }'
done
