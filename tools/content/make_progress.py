#!/usr/bin/python3
"""Writes the game flow, the achievement definitions and the treasure list.

gameFlow.xml: two stages. "tutorial" has one level; "street" four, opened one
after the other: "market" needs the tutorial level, "well" needs "market",
"bridge" needs "well", and "tower" is the last level, in the pro pack
("unlock_pro" is granted at every start). Every level names what opens it: a
level without requirements opens only by an achievement of its bare name,
which the map cannot explain, so it would stand locked without a reason.

The XML files are read with their lines joined without separators, so every
attribute stands on the line of its element (or on an indented line).
"""
import os
import sys

STAGES = [
    ("tutorial", "The Gate", [
        ("first", "First Steps", "levels/tutorial_first.tmx", [""],
         [("tutorial_swift", "tutorial_swift", [("time", "120", []), ("lives", "3", [])])],
         "tutorial_first_time", None),
    ]),
    ("street", "The Old Street", [
        ("market", "Market Lane", "levels/street_market.tmx", ["tutorial.first"],
         [("market_coins", "market_coins", [("levelScore", "50", [])])],
         "street_market_time", None),
        ("well", "Well Square", "levels/street_well.tmx", ["street.market"],
         [("street_l2_complete", "street_l2_complete", [])], None, None),
        ("bridge", "Bridge of Lamps", "levels/street_bridge.tmx", ["street.well"], [], None, None),
        ("tower", "The Bell Tower", "levels/street_tower.tmx", ["street.bridge", "unlock_pro"],
         [("final_level", "", [])], "street_tower_time", "pro_pack"),
    ]),
]

# name, Game Center name, conditions: (kind word, value, constraints)
DEFINITIONS = [
    ("welcome", "", []),
    ("swift_finder", "swift_finder",
     [("treasure", "silver_mask", [("time", "90", []), ("lives", "2", [])])]),
    ("street_master", "street_master", [("level", "street.tower", [("lives", "3", [])])]),
    # Needs an achievement defined after it.
    ("collector", "collector", [("achievement", "rich", []), ("treasure", "golden_key", [])]),
    ("rich", "rich", [("gameScore", "500", [])]),
    ("wealthy", "wealthy", [("gameScore", "2000", [])]),
]

# header: gallery menu, x and y offset, display time, flag, transition time.
# The gallery waits for the player on every treasure (time 0) and stays on
# the last one; its menu and the pictures come from make_slides.py.
TREASURES_HEADER = "ui/treasures.mnu,0,0,0,false,0.4"
# name, picture while missing, picture once found, display time ("" for the header's)
TREASURES = [
    ("silver_mask", "treasures/silver_mask_missing.png", "treasures/silver_mask.png", ""),
    ("golden_key", "treasures/golden_key_missing.png", "treasures/golden_key.png", ""),
    ("sun_medallion", "treasures/sun_medallion_missing.png", "treasures/sun_medallion.png", ""),
]


def attr(name, value):
    return ' %s="%s"' % (name, value)


def conditions_xml(conditions, indent):
    lines = []
    for kind, value, constraints in conditions:
        if constraints:
            lines.append("%s<condition%s%s>" % (indent, attr("target", kind), attr("value", value)))
            lines.extend(conditions_xml(constraints, indent + "  "))
            lines.append("%s</condition>" % indent)
        else:
            lines.append("%s<condition%s%s/>" % (indent, attr("target", kind), attr("value", value)))
    return lines


def achievement_xml(name, game_center, conditions, indent):
    head = "%s<achievement%s%s" % (indent, attr("name", name),
                                   attr("openFeintId", game_center) if game_center else "")
    if not conditions:
        return [head + "/>"]
    return [head + ">"] + conditions_xml(conditions, indent + "  ") + ["%s</achievement>" % indent]


def game_flow():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<game>"]
    for stage, title, levels in STAGES:
        lines.append("  <stage%s%s>" % (attr("name", stage), attr("title", title)))
        for name, ltitle, filename, requirements, achievements, leaderboard, dlc in levels:
            lines.append("    <level%s%s%s>" % (attr("name", name), attr("title", ltitle),
                                                attr("filename", filename)))
            for requirement in requirements:
                lines.append("      <requirement%s/>" % attr("value", requirement))
            # A level's achievement waits for the level; its conditions are constraints.
            for aname, game_center, constraints in achievements:
                lines.extend(achievement_xml(aname, game_center, constraints, "      "))
            if leaderboard:
                lines.append("      <leaderboard%s/>" % attr("openFeintId", leaderboard))
            if dlc:
                lines.append("      <dlc%s/>" % attr("dlcId", dlc))
            lines.append("    </level>")
        lines.append("  </stage>")
    lines.append("</game>")
    return "\n".join(lines) + "\n"


def achievement_definitions():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<achievements>"]
    for name, game_center, conditions in DEFINITIONS:
        lines.extend(achievement_xml(name, game_center, conditions, "  "))
    lines.append("</achievements>")
    return "\n".join(lines) + "\n"


def treasure_list():
    lines = [TREASURES_HEADER]
    for name, missing, found, time in TREASURES:
        lines.append(",".join([name, missing, found] + ([time] if time else [])))
    return "\n".join(lines) + "\n"


def main(root):
    content = os.path.join(root, "Content")
    os.makedirs(os.path.join(content, "ui"), exist_ok=True)
    files = {
        "gameFlow.xml": game_flow(),
        "achievementDefs.xml": achievement_definitions(),
        os.path.join("ui", "treasures.dat"): treasure_list(),
    }
    for name, text in files.items():
        with open(os.path.join(content, name), "w", newline="\n") as out:
            out.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
