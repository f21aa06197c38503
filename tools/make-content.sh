#!/bin/sh
# Regenerates all of content/ from the scripts in tools/content/.
# Needs the packages of tools/content-packages.txt (tools/install-deps.sh --content-tools).
# The sounds and the music come last: the story's and the ending's music last
# as long as the slide lists the other scripts write.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
py=/usr/bin/python3
for script in "$root"/tools/content/make_*.py; do
  [ "$(basename "$script")" = make_audio.py ] && continue
  echo "content: $(basename "$script")"
  "$py" "$script" "$root/content"
done
echo "content: make_audio.py"
"$py" "$root/tools/content/make_audio.py" "$root/content"
