#!/bin/sh
# Instructions a frame in a demo level (default tutorial.first, 30 frames
# after it settled), counted by callgrind inside the frames only: in all, in
# the GL driver (everything under a GL call, see GlDriverTime.h) and the
# game's own (the rest: its code and the C and C++ libraries it calls).
# llvmpipe runs on the main thread here (LP_NUM_THREADS=0), so that its work
# is under the GL calls that cause it.
#   benchmarks/frame-instructions.sh [build folder] [level] [frames] [callgrind output]
# With a fourth argument the profile is kept there (callgrind_annotate
# --inclusive=yes FILE shows it).
set -e
build=${1:-build}
level=${2:-tutorial.first}
frames=${3:-30}
program="$build/benchmarks/quarvl_benchmarks"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 ALSOFT_DRIVERS=null valgrind --tool=callgrind \
  --instr-atstart=no --collect-atstart=no "--toggle-collect=measuredFrames*" \
  --callgrind-out-file="$out/frames" "$program" "--frames-once=$level" "$frames" \
  >/dev/null 2>"$out/log" || {
  cat "$out/log" >&2
  exit 1
}
callgrind_annotate --inclusive=yes --threshold=100 --auto=no "$out/frames" >"$out/annotated"
total=$(sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' "$out/annotated" | tr -d ,)
# A function may be listed more than once (under each file name its debug
# information gives): each wrapper counts once.
driver=$(grep 'GlDriverWrappers.cpp:__wrap_gl' "$out/annotated" |
  sed 's/^ *\([0-9,]*\) .*:\(__wrap_gl[A-Za-z0-9]*\).*/\2 \1/' | tr -d , |
  awk '{ if ($2 > n[$1]) n[$1] = $2 } END { for (f in n) t += n[f]; print t + 0 }')
awk -v frames="$frames" -v level="$level" -v total="$total" -v driver="$driver" 'BEGIN {
  printf "%s, %d frames, instructions a frame:\n", level, frames
  printf "  all:       %10.0f\n", total / frames
  printf "  GL driver: %10.0f\n", driver / frames
  printf "  own:       %10.0f\n", (total - driver) / frames
}'
[ -n "$4" ] && cp "$out/frames" "$4"
exit 0
