#!/bin/sh
# Regenerates all of content/ from the scripts in tools/content/.
# Needs the packages of tools/content-packages.txt (tools/install-deps.sh --content-tools).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
py=/usr/bin/python3
for script in "$root"/tools/content/make_*.py; do
  echo "content: $(basename "$script")"
  "$py" "$script" "$root/content"
done
