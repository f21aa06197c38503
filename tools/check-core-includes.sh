#!/bin/sh
# The game core reaches the platform only through our own interfaces: no file
# outside the shell's SDL layer (and the promotion client's renderer) may include SDL.
root=${1:-.}
hits=$(cd "$root" && grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/)?SDL[^>"]*[>"]' \
  src GameCenter Shell KestrovaSDK 2>/dev/null | grep -v -e '^Shell/SDL/' -e '^KestrovaSDK/Renderer/')
if [ -n "$hits" ]; then
  echo "SDL included outside Shell/SDL and KestrovaSDK/Renderer:"
  echo "$hits"
  exit 1
fi
echo "the core includes no SDL"
