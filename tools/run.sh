#!/bin/sh
# Installs what is missing, builds the game alone (no tests, no benchmarks)
# into build-play/ and starts it on the demo content. Arguments go to the game
# (try --help). The test builds (build/, build-asan/) are left alone.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-play" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARVL_TESTS=OFF -DQUARVL_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-play" -j"$(nproc)" --target quarvl
exec "$root/build-play/quarvl" "$@"
