#!/bin/sh
# The fuzz targets of the readers of outside data (fuzz/): builds them with
# clang and libFuzzer into build-fuzz/, makes their seeds from the demo
# content, and runs them.
#
#   tools/fuzz.sh --ci              every target for a short run, several at once
#                                   (QUARVL_FUZZ_SECONDS each, 20 by default;
#                                   QUARVL_FUZZ_JOBS at once, 4 by default)
#   tools/fuzz.sh TARGET [SECONDS]  one target for longer (an hour by default)
#   tools/fuzz.sh --all [SECONDS]   every target for that long (an hour by default)
#   tools/fuzz.sh --list            the targets
#
# What a run finds new is kept in build-fuzz/corpus/TARGET and used again by
# the next run. A finding (a crash, a sanitizer report, a hang, a check that
# stopped the game without naming the file) fails the run; its input is left
# in build-fuzz/findings/ and the target's output in build-fuzz/logs/. An
# input still running after QUARVL_FUZZ_TIMEOUT seconds (10 by default) is a
# hang, whatever the length of the run. The dictionaries fuzz/*.dict go to
# the targets their first line names ("# targets: tmx font ...").
# Replay one with: build-fuzz/fuzz/fuzz_TARGET build-fuzz/findings/FILE
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
targets=$(cat "$root/fuzz/targets.txt")

# The dictionaries whose "# targets:" line names the target, joined into one
# file; prints the option that passes it, or nothing when there is none.
dictionary_option() {
  joined="$build/dict/$1.dict"
  mkdir -p "$build/dict"
  : >"$joined"
  for d in "$root"/fuzz/*.dict; do
    [ -f "$d" ] || continue
    if sed -n '1s/^# targets://p' "$d" | tr -s ' ' '\n' | grep -qx "$1"; then cat "$d" >>"$joined"; fi
  done
  if [ -s "$joined" ]; then echo "-dict=$joined"; fi
}

# One target for a number of seconds, its output in its log; fails on a
# finding. Long runs go in fork mode: every so often a fresh process, so that
# what the content stops leave behind never adds up to a false out-of-memory.
# A time-out ends libFuzzer with a status of its own, a finding as a crash is.
run_one() {
  name=$1
  seconds=$2
  mkdir -p "$build/corpus/$name" "$build/findings" "$build/logs"
  log="$build/logs/$name.log"
  fork=""
  if [ "$seconds" -gt 60 ]; then fork="-fork=1 -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0"; fi
  dict=$(dictionary_option "$name")
  # shellcheck disable=SC2086
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="${QUARVL_FUZZ_TIMEOUT:-10}" \
      -rss_limit_mb=4096 -malloc_limit_mb=2048 $fork $dict -artifact_prefix="$build/findings/$name-" \
      -print_final_stats=1 "$build/corpus/$name" "$build/seeds/$name" >"$log" 2>&1; then
    echo "fuzz_$name: ${seconds}s, no finding ($(grep -E '^#[0-9]+' "$log" | tail -n 1 | cut -c1-60))"
  else
    status=$?
    what="FINDING"
    if grep -q 'ERROR: libFuzzer: timeout' "$log"; then what="FINDING: an input ran past the time-out (a hang)"; fi
    echo "fuzz_$name: $what, status $status (see $log and build-fuzz/findings/)" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}

case "${1:-}" in
  --run-one) run_one "$2" "$3"; exit ;;
  --list) for t in $targets; do echo "$t"; done; exit 0 ;;
  --ci) mode=ci; seconds=${QUARVL_FUZZ_SECONDS:-20}; chosen=$targets ;;
  --all) mode=all; seconds=${2:-3600}; chosen=$targets ;;
  ""|-h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *)
    mode=one; seconds=${2:-3600}; chosen=$1
    case " $(echo $targets) " in
      *" $1 "*) ;;
      *) echo "no fuzz target \"$1\"; the targets: $(echo $targets)" >&2; exit 2 ;;
    esac ;;
esac

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVL_FUZZ=ON \
  -DQUARVL_TESTS=OFF -DQUARVL_BENCHMARKS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  >/dev/null
# The fuzz targets alone: nothing else needs the fuzzer's instrumentation.
# shellcheck disable=SC2046
cmake --build "$build" -j"$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
QUARVL_FUZZ_BUILD="$build" "$root/tools/fuzz-seeds.sh"

if [ "$mode" = one ]; then
  run_one "$chosen" "$seconds"
else
  # shellcheck disable=SC2086
  printf '%s\n' $chosen | xargs -P "${QUARVL_FUZZ_JOBS:-4}" -I '{}' "$0" --run-one '{}' "$seconds"
fi
