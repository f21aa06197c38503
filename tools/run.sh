#!/bin/sh
# Installs what is missing, builds, and starts the game on the demo content.
# Arguments go to the game (try --help).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/quarvl" "$@"
