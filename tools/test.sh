#!/bin/sh
# Installs what is missing, builds, and runs every test: once in an optimised
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
jobs=$(nproc)

"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVL_TESTS=ON
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure --timeout 300

"$root/tools/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUARVL_SANITIZE=ON -DQUARVL_TESTS=ON
ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 600
