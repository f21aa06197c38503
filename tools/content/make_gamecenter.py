#!/usr/bin/python3
"""Writes Content/OFGameCenter.plist: the Game Center identifiers of the game's
achievement and leaderboard names (the "openFeintId" names of the game flow)."""
import os
import sys
from xml.sax.saxutils import escape

# The Game Center names ("openFeintId") that gameFlow.xml and achievementDefs.xml give.
ACHIEVEMENT_NAMES = [
    "collector", "market_coins", "rich", "street_l2_complete", "street_master",
    "swift_finder", "tutorial_swift", "wealthy",
]
LEADERBOARD_NAMES = ["street_market_time", "street_tower_time", "tutorial_first_time"]

ACHIEVEMENTS = {name: "com.quarvl.achievement." + name for name in ACHIEVEMENT_NAMES}
LEADERBOARDS = {name: "com.quarvl.leaderboard." + name for name in LEADERBOARD_NAMES}


def dictionary(entries, indent):
    pad = "\t" * indent
    lines = [pad + "<dict>"]
    for name in sorted(entries):
        lines.append(pad + "\t<key>%s</key>" % escape(name))
        lines.append(pad + "\t<string>%s</string>" % escape(entries[name]))
    lines.append(pad + "</dict>")
    return lines


def main(root):
    folder = os.path.join(root, "Content")
    os.makedirs(folder, exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    lines.append("\t<key>Achievements</key>")
    lines += dictionary(ACHIEVEMENTS, 1)
    lines.append("\t<key>Leaderboards</key>")
    lines += dictionary(LEADERBOARDS, 1)
    lines += ["</dict>", "</plist>"]
    with open(os.path.join(folder, "OFGameCenter.plist"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
