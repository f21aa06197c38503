#!/bin/sh
# Installs what is missing, builds the game alone (no tests, no benchmarks) and
# starts it on the demo content. Arguments go to the game (try --help).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARVL_TESTS=OFF -DQUARVL_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quarvl
exec "$root/build/quarvl" "$@"
