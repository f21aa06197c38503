#!/usr/bin/python3
"""Writes levels/street_well.tmx, the level "well" of the stage "street":
Well Square, a walk past the city's traps. Burning ground to jump, blocks
that drop from a ceiling, an archer in a tower, a bow that shoots along
the street and boulders rolling out of a cave into a drain.

Built with the map helpers of make_levels.py (its tile picture, flag
values and layer format); the sheets and sounds are make_enemies.py's.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import (  # noqa: E402
    ARCH_L, ARCH_R, BACK_BRICK, BRICK, COLUMN_BASE, COLUMN_MID, COLUMN_TOP, DOOR_BOTTOM, DOOR_TOP, EMBERS, FREE,
    GRASS, Grid, RUBBLE, SOLID, STONE, TILE, TORCH, WINDOW, write_level)
import make_decor  # noqa: E402  (the crackle of the fire)

SINK = 20  # the cells where bouncing objects vanish


def cell(col, row, width=1, height=1):
    """A TMX object's rectangle in pixels from cells."""
    return col * TILE, row * TILE, width * TILE, height * TILE


def make_street_well(folder):
    w, h = 110, 20
    tiles = Grid(w, h, -1)
    tiles2 = Grid(w, h, -1)
    flags = Grid(w, h, FREE)
    flags2 = Grid(w, h, FREE)

    # Back wall, windows and torches; ground three rows deep from row 17.
    tiles.rect(0, 9, w, 8, BACK_BRICK)
    for col in range(5, w - 4, 12):
        tiles.set(col, 12, WINDOW)
    for col in range(9, w, 15):
        tiles.set(col, 13, TORCH)
    tiles.rect(0, 17, w, 1, GRASS)
    tiles.rect(0, 18, w, 2, STONE)
    flags.rect(0, 17, w, 3, SOLID)

    # Burning ground at 14-17 and 22-24: embers under the flames.
    tiles.rect(14, 17, 4, 1, EMBERS)
    tiles.rect(22, 17, 3, 1, EMBERS)

    # A stone ceiling over the street at 30-45, the blocks hanging under it.
    tiles.rect(30, 7, 16, 2, STONE)
    flags.rect(30, 7, 16, 2, SOLID)
    for col in (30, 45):
        tiles.set(col, 9, COLUMN_TOP)
        tiles.rect(col, 10, 1, 6, COLUMN_MID)
        tiles.set(col, 16, COLUMN_BASE)

    # The archer's tower at 53-58 (the archer sits in its dark window at 56, 9).
    tiles.rect(53, 3, 6, 5, BRICK)
    flags.rect(53, 3, 6, 5, SOLID)
    tiles.rect(53, 8, 6, 1, BACK_BRICK)

    # A low wall at 66 stops the bow's arrows; the bow sits in a wall at 80-81.
    tiles.rect(66, 15, 2, 2, BRICK)
    flags.rect(66, 15, 2, 2, SOLID)
    tiles.rect(80, 15, 2, 2, BRICK)
    flags.rect(80, 15, 2, 2, SOLID)

    # The drain at 82-84 where the boulders vanish, and the cave at 101-104
    # they roll out of.
    tiles.rect(82, 16, 3, 1, RUBBLE)
    flags.rect(82, 16, 3, 1, SINK)
    # The way under the cave is three rows high, as every way a hero takes
    # (the collision box reaches half a tile above the head).
    tiles.rect(100, 9, 6, 5, BRICK)
    flags.rect(100, 9, 6, 5, SOLID)
    tiles.set(101, 14, ARCH_L)
    tiles.set(102, 14, ARCH_R)
    tiles.rect(101, 15, 2, 2, BACK_BRICK)

    # The gate at the end.
    tiles.set(107, 15, DOOR_TOP)
    tiles.set(107, 16, DOOR_BOTTOM)

    groups = [
        ("heroes", [("type", "player")], [
            (48, 448, 64, 96, [("playerType", "fighter"), ("active", "true")]),
            (96, 448, 64, 96, [("playerType", "magician")]),
        ]),
        ("fire", [("type", "fire")], [
            cell(14, 17, 4, 1) + ([],),
            cell(22, 17, 3, 1) + ([],),
        ]),
        ("blocks", [("type", "fallingBlock"), ("image", "enemies/falling_block.png"),
                    ("idleAnimation", "0"), ("fallAnimation", "1-2/8"), ("hitAnimation", "3-5/12"),
                    ("brickParticleImage", "enemies/stone_chip.png"), ("fallSound", "audio/rumble"),
                    ("hitSound", "audio/crash")], [
            cell(34, 9, 2, 2) + ([],),
            cell(40, 9, 2, 2) + ([("fallTriggerDistance", "7")],),
        ]),
        ("archer", [("type", "arrowMan"), ("image", "enemies/archer.png"),
                    ("arrowImage", "enemies/arrow.png"), ("leftAnimation", "0-3,10"),
                    ("downAnimation", "4-7,10"), ("rightAnimation", "8-11,10"),
                    ("arrowSpeed", "14"), ("delay", "2.5"), ("sound", "audio/bow")], [
            cell(55, 8, 2, 2) + ([],),
        ]),
        ("bow", [("type", "arrowThrower"), ("image", "enemies/arrow.png")], [
            cell(79, 15) + ([("speed", "-12"), ("delay", "2.5"), ("sound", "audio/arrow_shot")],),
        ]),
        ("boulders", [("type", "bouncingObjectSource"), ("image", "enemies/boulder.png")], [
            cell(102, 16) + ([("velocity", "-6,0"), ("acceleration", "0,40"), ("delay", "4"),
                              ("animationSpeed", "1.3"), ("sound", "audio/boulder")],),
        ]),
        ("triggers", [("type", "region")], [
            (1568, 352, 64, 192, [("name", "checkPoint")]),
            (3392, 448, 96, 96, [("name", "levelComplete")]),
        ]),
    ]
    groups += make_decor.street_well_groups(cell)

    write_level(os.path.join(folder, "street_well.tmx"), w, h,
                [("music", "audio/level2"), ("skyline", "levels/sky_tutorial.tmx")],
                (tiles, tiles2, flags, flags2), groups)


def main(root):
    folder = os.path.join(root, "Content-hires", "levels")
    os.makedirs(folder, exist_ok=True)
    make_street_well(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
