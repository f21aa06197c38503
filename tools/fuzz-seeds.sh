#!/bin/sh
# Makes the fuzz targets' seed inputs in build-fuzz/seeds/TARGET/ from the
# demo content: its files as they stand (behind the choice byte a target
# reads first, where it reads one), the records as the game writes them, and
# the streams the game's own writers make (the targets write those
# themselves when QUARVL_FUZZ_SEEDS is set). tools/fuzz.sh calls it after the
# build; QUARVL_FUZZ_BUILD names the build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUARVL_FUZZ_BUILD:-$root/build-fuzz}
content="$root/content"
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"

# seed TARGET NAME CHOICE FILE: the file's bytes behind the choice byte (an
# octal escape; empty for none).
seed() {
  mkdir -p "$seeds/$1"
  { if [ -n "$3" ]; then printf "\\$3"; fi; cat "$4"; } >"$seeds/$1/$2"
}

for f in "$content"/Content-hires/levels/*.tmx; do
  name=$(basename "$f")
  case "$name" in
    sky_*) seed tmx "$name" 001 "$f" ;;  # a backdrop
    *) seed tmx "$name" 000 "$f"; seed level "$name" "" "$f" ;;
  esac
  # Each layer element alone, for the layer decoder.
  mkdir -p "$seeds/tmx_layer"
  awk -v out="$seeds/tmx_layer/${name%.tmx}" '
    /<layer[ >]/ { n++; inside = 1 }
    inside { print > (out "-" n ".xml") }
    /<\/layer>/ { inside = 0 }' "$f"
done
for f in $(find "$content" -name '*.fnt'); do
  seed font "$(basename "$f")-1" 000 "$f"
  seed font "$(basename "$f")-2" 001 "$f"
done
for f in $(find "$content/Content-hires" -name '*.dim' | sort | head -n 40); do
  seed frames "$(echo "${f#$content/}" | tr / _)" 000 "$f"
done
for f in $(find "$content/Content-hires" -name '*.info'); do
  seed frames "$(basename "$f")-1" 001 "$f"
  seed frames "$(basename "$f")-2" 003 "$f"
done
seed game_flow gameFlow.xml 000 "$content/Content/gameFlow.xml"
seed game_flow achievementDefs.xml 001 "$content/Content/achievementDefs.xml"
seed game_flow treasures.dat 002 "$content/Content/ui/treasures.dat"
for f in $(find "$content/Content" -name '*.mnu'); do seed menu "$(basename "$f")" "" "$f"; done
seed popup level_menu.ini "" "$content/Content/ui/level_menu.ini"
for f in "$content"/Content/ui/hud_top_panel.ini "$content"/Content/ui/hud_tips*.ini; do
  seed hud "$(basename "$f")" 000 "$f"
done
seed hud hud.ini 001 "$content/Content/ui/hud.ini"
for f in $(find "$content/Content" -name '*.dat'); do seed slides "$(basename "$f")" "" "$f"; done
for f in "$content"/Content/shop/*.txt; do seed shop "$(basename "$f")" "" "$f"; done
for f in $(find "$content/Content" -name '*.wav'); do seed wav "$(basename "$f")" "" "$f"; done
for f in $(find "$content/Content" -name '*.m4a') "$root/tests/data/audio/tone440.m4a"; do
  seed m4a "$(basename "$f")-1" 000 "$f"
  seed m4a "$(basename "$f")-2" 001 "$f"
done

# Hostile forms of the XML readers' files, each from a file of the demo
# (behind the same choice byte): an internal subset declaring one entity used
# many times, a parameter entity, an external entity, a DOCTYPE naming a DTD
# as map editors write it, and elements nested past the parser's depth limit.
# hostile_xml TARGET NAME CHOICE FILE ROOT
hostile_xml() {
  mkdir -p "$seeds/$1"
  python3 - "$seeds/$1/$2" "$3" "$4" "$5" <<'PY'
import sys
out, choice, path, root = sys.argv[1:5]
text = open(path, "rb").read().decode("utf-8", "replace")
head = bytes([int(choice, 8)]) if choice else b""
start = text.find("<" + root)
inside = text.find(">", start) + 1
uses = "&e;" * 200
opening, rest = text[start:inside], text[inside:]
forms = {
    # in a value where the file has one, and as text
    "flat": ("<!DOCTYPE %s [<!ENTITY e \"%s\">]>\n" % (root, "x" * 500),
             opening + uses + rest.replace(' value="', ' value="' + uses, 1)),
    "parameter": ("<!DOCTYPE %s [<!ENTITY %% p \"<!ENTITY e 'x'>\"> %%p;]>\n" % root,
                  opening + "&e;" + rest),
    "external": ("<!DOCTYPE %s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n" % root,
                 opening + "&e;" + rest),
    "dtd": ("<!DOCTYPE %s SYSTEM \"http://mapeditor.org/dtd/1.0/map.dtd\">\n" % root,
            opening + rest),
    "deep": ("", opening + "<a>" * 300 + "</a>" * 300 + rest),
}
for form, (prolog, body) in forms.items():
    with open(out + "-" + form, "wb") as f:
        f.write(head + (text[:start] + prolog + body).encode("utf-8"))
PY
}
hostile_xml tmx tutorial_first.tmx 000 "$content/Content-hires/levels/tutorial_first.tmx" map
hostile_xml tmx sky_tutorial.tmx 001 "$content/Content-hires/levels/sky_tutorial.tmx" map
hostile_xml level tutorial_first.tmx "" "$content/Content-hires/levels/tutorial_first.tmx" map
hostile_xml tmx_layer tutorial_first-1.xml "" "$seeds/tmx_layer/tutorial_first-1.xml" layer
hostile_xml font lucida-bold.fnt 000 "$content/Content/ui/lucida-bold.fnt" font
hostile_xml game_flow gameFlow.xml 000 "$content/Content/gameFlow.xml" game
hostile_xml game_flow achievementDefs.xml 001 "$content/Content/achievementDefs.xml" achievements
hostile_xml kv_records theme.plist 002 "$(ls "$content"/KestrovaSDK.bundle/*.plist | head -n 1)" plist

# The records as the game writes them: rating.dat (0), notifications.dat (1),
# gamecenter.dat (2).
mkdir -p "$seeds/records"
printf '\000# When the rating prompt may ask.\nfirstUse=1700000000\nuses=4\n' >"$seeds/records/rating"
printf '\000# When the rating prompt may ask.\ndeclined=1\nfirstUse=1700000000\nuses=0\n' \
  >"$seeds/records/rating-declined"
printf '\001# The scheduled notification and the icon badge.\nalertAction=Play\nalertBody=Come back for 200 bonus coins! save Xandrel\nbadge=1\nfireDate=1700259200\niconBadge=0\nsoundName=default\ntimeZone=default\n' \
  >"$seeds/records/notifications"
printf '\002# Game Center on this machine: the local player'"'"'s best scores and achievements.\nscore quarvl.score 1200\nachievement quarvl.first 100\nachievement quarvl.rich 37.5\n' \
  >"$seeds/records/gamecenter"

# The promotion client's records: the answers of the offline service's
# scenarios (0) and the theme files (2); its answers as the REST client reads
# them (kv_answer: behind a byte for an accepted JSON answer, 0, or an error
# status, 5). Both also get answers nested just within the depth the client
# reads (256), just beyond it and far beyond it, in arrays, objects and
# campaign lists, and brackets inside texts.
mkdir -p "$seeds/kv_records" "$seeds/kv_answer"
python3 - "$root/KestrovaSDK/Hosts/scenarios" "$seeds/kv_records" "$seeds/kv_answer" <<'PY'
import json, os, sys
source, records, answers = sys.argv[1], sys.argv[2], sys.argv[3]
def put(folder, name, choice, text):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes([choice]) + text.encode())
for name in sorted(os.listdir(source)):
    with open(os.path.join(source, name)) as f:
        routes = json.load(f).get("routes", [])
    for i, route in enumerate(routes):
        answer = route.get("answer", {})
        if "json" in answer:
            put(records, "%s-%d" % (name, i), 0, json.dumps(answer["json"]))
            put(answers, "%s-%d" % (name, i), 0, json.dumps(answer["json"]))
deep = {
    "arrays-256": "[" * 256 + "]" * 256,
    "arrays-257": "[" * 257 + "]" * 257,
    "arrays-5000": "[" * 5000 + "]" * 5000,
    "objects-300": '{"token":' * 300 + "1" + "}" * 300,
    "campaigns-300": '{"campaigns":[' + "[" * 300 + "]" * 300 + "]}",
    "texts": '{"token":"[[[{{{\\"[[[","title":"]]]}}}"}',
}
for name, text in deep.items():
    put(records, "deep-" + name, 0, text)
    put(records, "deep-stored-" + name, 1, text)
    put(answers, "deep-" + name, 0, text)
    put(answers, "deep-error-" + name, 5, '{"error":' + text + "}")
PY
for f in "$content"/KestrovaSDK.bundle/*.plist; do seed kv_records "$(basename "$f")" 002 "$f"; done

# The streams the game writes: each target makes its own at its first input.
for t in progress game_file level_state; do
  mkdir -p "$seeds/$t" "$build/seeds-empty"
  QUARVL_FUZZ_SEEDS="$seeds/$t" "$build/fuzz/fuzz_$t" -runs=1 "$build/seeds-empty" \
    >"$build/seeds-$t.log" 2>&1 || { cat "$build/seeds-$t.log" >&2; exit 1; }
done
echo "fuzz seeds: $(find "$seeds" -type f | wc -l) files in $seeds"
