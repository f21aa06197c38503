#!/bin/sh
# Installs what is missing, builds, and starts the promotion client's offline
# demo: kv_fake_service on 127.0.0.1 answering from a scenario, and the kvdemo
# window against it (built into build-play/). Both stop when the window closes.
#   tools/run-kvdemo.sh [SCENARIO] [kvdemo options, e.g. --theme NightTheme]
# SCENARIO is a name of KestrovaSDK/Hosts/scenarios/ (popup-day, the default,
# cross-promotion, deep-link, logins, rewards) or a scenario file.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
# Like tools/run.sh: only what it runs, in build-play/.
build="$root/build-play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVL_TESTS=OFF -DQUARVL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kvdemo kv_fake_service

scenario=popup-day
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  scenario=$1
  shift
fi
case $scenario in
  */* | *.json) ;;
  *) scenario="$root/KestrovaSDK/Hosts/scenarios/$scenario.json" ;;
esac

work=$(mktemp -d)
"$build/KestrovaSDK/Hosts/kv_fake_service" --scenario "$scenario" --port 0 >"$work/service.log" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
url=""
for _ in $(seq 1 200); do
  url=$(sed -n 's/^kv_fake_service: listening on //p' "$work/service.log")
  [ -n "$url" ] && break
  kill -0 "$service" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$url" ]; then
  cat "$work/service.log" >&2
  exit 1
fi
# The scenarios' secret; a demo secret, not a real one.
KV_API_SECRET=demo-secret "$build/KestrovaSDK/Renderer/kvdemo" \
  --state-dir "$work/client" --base-url "$url" --api-key demo-key "$@"
