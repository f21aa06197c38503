#!/usr/bin/python3
"""Writes levels/street_bridge.tmx, the level "bridge" of the stage "street":
the Bridge of Lamps and the old gate house behind it, where the city's
creatures live. A scarab that chases the heroes and leaps at them (its
second beating pays a gold key), bats over the bridge (one of them wakes
when the key is found), a spider under an arch, toads that leap on their
own beat or when a hero jumps near, blades swinging out of two walls, and
spikes rising from the floor, on a cycle and when a hero comes near.

Built with the map helpers of make_levels.py (its tile picture, flag
values and layer format); the sheets and sounds are make_enemies_b.py's.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import (  # noqa: E402
    BACK_BRICK, BRICK, COLUMN_BASE, COLUMN_MID, COLUMN_TOP, DEADLY, DOOR_BOTTOM, DOOR_TOP, FIRM, FREE, GRASS,
    Grid, PLANK_L, PLANK_M, PLANK_R, SOLID, SPIKES, STONE, TILE, TORCH, WINDOW, write_level)


def cell(col, row, width=1, height=1):
    """A TMX object's rectangle in pixels from cells."""
    return col * TILE, row * TILE, width * TILE, height * TILE


# The blade trap's sheet (make_enemies_b.py): 0 hidden, 1-4 swinging out,
# 5-6 out, 7 a glint in the slot. Its blade, out, covers the left half of
# the frame from 0.3 to 1.7 tiles down: the harmful rectangles below.
BLADE_PHASES = [("initialAnimation", "0"), ("firstOpenAnimation", "7,1,2,3,4/12"),
                ("openAnimation", "1-4/12"), ("openedAnimation", "4-6/8"),
                ("closeAnimation", "4-1/12"), ("closedAnimation", "0")]


def make_street_bridge(folder):
    w, h = 130, 20
    tiles = Grid(w, h, -1)
    tiles2 = Grid(w, h, -1)
    flags = Grid(w, h, FREE)
    flags2 = Grid(w, h, FREE)

    # Back wall with windows and the lamps; ground three rows deep from row 17.
    tiles.rect(0, 9, w, 8, BACK_BRICK)
    for col in range(5, w - 4, 13):
        tiles.set(col, 12, WINDOW)
    for col in range(3, w, 8):
        tiles.set(col, 13, TORCH)
    tiles.rect(0, 17, w, 1, GRASS)
    tiles.rect(0, 18, w, 2, STONE)
    flags.rect(0, 17, w, 3, SOLID)

    # The bridge at 34-56: planks (firm from above) over a gorge of spikes,
    # columns at both ends.
    tiles.rect(34, 9, 23, 8, -1)
    tiles.rect(34, 17, 23, 3, -1)
    flags.rect(34, 17, 23, 3, FREE)
    tiles.set(34, 17, PLANK_L)
    tiles.rect(35, 17, 21, 1, PLANK_M)
    tiles.set(56, 17, PLANK_R)
    flags.rect(34, 17, 23, 1, FIRM)
    tiles.rect(34, 19, 23, 1, SPIKES)
    flags.rect(34, 19, 23, 1, DEADLY)
    for col in (33, 57):
        tiles.set(col, 11, COLUMN_TOP)
        tiles.rect(col, 12, 1, 4, COLUMN_MID)
        tiles.set(col, 16, COLUMN_BASE)

    # The gate house: an arch of stone at 62-70 (the spider hangs under it).
    tiles.rect(62, 8, 9, 3, BRICK)
    flags.rect(62, 8, 9, 3, SOLID)

    # Two low walls with blade traps in them (93-94 and 101-102), to jump
    # over between the blades.
    tiles.rect(93, 14, 2, 3, BRICK)
    flags.rect(93, 14, 2, 3, SOLID)
    tiles.rect(101, 14, 2, 3, BRICK)
    flags.rect(101, 14, 2, 3, SOLID)

    # The gate at the end.
    tiles.set(126, 15, DOOR_TOP)
    tiles.set(126, 16, DOOR_BOTTOM)

    groups = [
        ("heroes", [("type", "player")], [
            (48, 448, 64, 96, [("playerType", "fighter"), ("active", "true")]),
            (96, 448, 64, 96, [("playerType", "magician")]),
        ]),
        # A scarab that chases and leaps (its numbers are integers): beaten it
        # dies and comes back; its second or third beating pays the key.
        ("scarab", [("type", "walkingEnemy"), ("walkSequence", "enemies/scarab_walk.png"),
                    ("deadSequence", "enemies/scarab_dead.png"), ("jumpSequence", "enemies/scarab_jump.png"),
                    ("fureraSequence", "enemies/dizzy_stars.png"), ("speed", "2"), ("fasterSpeed", "6"),
                    ("acc", "10"), ("fallAcc", "50"), ("fallSpeed", "20"), ("jumpInitialSpeed", "-15"),
                    ("reverseOnCliff", "true"), ("fatalDeath", "true"), ("resurrectionTime", "15"),
                    ("resurrectDistance", "20"), ("hitsToReward", "2,3"), ("keyReward", "gold"),
                    ("energyReward", "0"), ("keyRewardSound", "audio/key"), ("hitSound", "audio/enemy_snap"),
                    ("beatenSound", "audio/enemy_beaten")], [
            cell(20, 15, 1, 2) + ([],),
        ]),
        # Bats over the bridge, each in its flight area; the second sleeps
        # until the gold key is found.
        ("bats", [("type", "flyingEnemy"), ("image", "enemies/bat.png|12|0-3"), ("speed", "4"),
                  ("beatenSound", "audio/enemy_beaten")], [
            cell(36, 10, 10, 4) + ([],),
            cell(46, 10, 10, 4) + ([("enabledKey", "gold"), ("speed", "5")],),
        ]),
        ("spider", [("type", "spider"), ("image", "enemies/spider.png|8"),
                    ("dieImage", "enemies/spider_die.png|8"), ("threadImage", "enemies/spider_thread.png"),
                    ("beatenSound", "audio/enemy_beaten")], [
            cell(66, 11, 1, 2) + ([],),
        ]),
        # Toads resting on the ground: one on its beat, one when a hero jumps near.
        ("toads", [("type", "jumpingEnemy"), ("idleAnimation", "enemies/toad_idle.png|4"),
                   ("jumpAnimation", "enemies/toad_jump.png|8"), ("dieAnimation", "enemies/toad_die.png|8"),
                   ("jumpSound", "audio/hop"), ("beatenSound", "audio/enemy_beaten")], [
            cell(75, 15, 2, 2) + ([("jumpDelay", "3")],),
            cell(84, 15, 2, 2) + ([("moveTriggerDistance", "5"), ("jumpDelay", "1.5")],),
        ]),
        # Blades in the walls: one on a clock, one that swings out and back
        # in when a hero comes near (and again once the hero has left).
        ("blades", [("type", "stationaryEnemy"), ("image", "enemies/blade_trap.png"),
                    ("openSound", "audio/blade")], [
            cell(91, 14, 2, 2) + (BLADE_PHASES + [("openDelay", "2"), ("openedPeriod", "1.5"),
                                                   ("collisionPos", "91.2,14.3"), ("collisionDim", "1.5,1.4")],),
            cell(99, 14, 2, 2) + ([("openAnimation", "0-4-0/12"), ("openDistance", "4"),
                                   ("collisionPos", "99.2,14.3"), ("collisionDim", "1.5,1.4")],),
        ]),
        # Spikes rising out of the floor: their rectangle's height is how far
        # they sink.
        ("spikes", [("type", "groundArrow"), ("image", "enemies/ground_spikes.png"),
                    ("onSound", "audio/spikes_out"), ("offSound", "audio/spikes_in")], [
            cell(108, 15, 2, 2) + ([],),
            cell(114, 15, 2, 2) + ([("totalCloseTime", "-1"), ("onTrigger", "3")],),
        ]),
        ("triggers", [("type", "region")], [
            (1920, 352, 64, 192, [("name", "checkPoint")]),
            (3968, 448, 96, 96, [("name", "levelComplete")]),
        ]),
    ]

    write_level(os.path.join(folder, "street_bridge.tmx"), w, h,
                [("music", "audio/level2"), ("skyline", "levels/sky_tutorial.tmx")],
                (tiles, tiles2, flags, flags2), groups)


def main(root):
    folder = os.path.join(root, "Content-hires", "levels")
    os.makedirs(folder, exist_ok=True)
    make_street_bridge(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
