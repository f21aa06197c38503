#!/bin/sh
# Regenerates the test data in this folder (needs the ffmpeg command, from
# tools/content-packages.txt). The output is committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Two seconds of a 440 Hz sine in stereo, as AAC in an MP4 container.
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=2:sample_rate=44100" \
  -ac 2 -c:a aac -b:a 64k -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
  "$here/audio/tone440.m4a"
