#!/bin/sh
# The game core reaches the platform only through our own interfaces: no file
# outside the shell's SDL layer may include SDL.
root=${1:-.}
hits=$(cd "$root" && grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/)?SDL[^>"]*[>"]' \
  src GameCenter Shell KestrovaSDK 2>/dev/null | grep -v '^Shell/SDL/')
if [ -n "$hits" ]; then
  echo "SDL included outside Shell/SDL:"
  echo "$hits"
  exit 1
fi
echo "the core includes no SDL"
