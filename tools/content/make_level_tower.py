#!/usr/bin/python3
"""Writes levels/street_tower.tmx, the level "tower" of the stage "street":
The Bell Tower, the last level of the game flow, whose end shows the ending.

The heroes have met scarabs, traps, walls and guards on the way; the tower
asks for what switches do. From left to right: bell coins that swing there
and back, an arrow that points at a lever while a hero stands before it, the
lever (struck once, it stays over and holds the first portcullis open), a
shop in the tower's hall, a plate that holds the second portcullis open only
while a hero stands on it (a slow portcullis, so that a hero stepping off
gets through), a ladder up to the bell floor, a notice of the guided tour
over the city, the bell rope and, under the bell, the exit, which the rope
opens. The hall under the bell floor holds more coins.

Built with the map helpers of make_levels.py (its tile picture, flag values
and layer format) and the pictures of make_objects.py (whose helpers draw
the plate, objects/plate.png, here) and make_objects_b.py.
Every way through is three rows high: a hero's collision box reaches half a
tile above the head.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import (  # noqa: E402
    BACK_BRICK, BRICK, centred, COLUMN_BASE, COLUMN_MID, COLUMN_TOP, DOOR_BOTTOM, DOOR_TOP, FREE, GRASS, Grid,
    LADDER, LADDER_F, LADDER_TOP, LADDER_TOP_F, SOLID, STONE, TILE, TORCH, WINDOW, write_level)
import make_objects as objects  # noqa: E402


def make_plate(root):
    """objects/plate.png: a stone plate in the floor, 3 frames of 32 x 32
    from raised (off) to pressed flat with a glowing seam (on), anchored at
    the centre as the switch draws it."""
    frames = []
    for i in range(3):
        big, draw = objects.canvas(32, 32)
        S = objects.S
        top = 22 + i * 2
        glow = tuple(int(a + (b - a) * i / 2) for a, b in zip((90, 80, 70, 255), (250, 210, 90, 255)))
        draw.rectangle((3 * S, 29 * S, 29 * S, 31 * S), fill=glow)
        draw.rectangle((4 * S, top * S, 28 * S, 30 * S), fill=(150, 140, 120, 255), outline=(90, 82, 70, 255),
                       width=S)
        draw.line((8 * S, (top + 2) * S, 24 * S, (top + 2) * S), fill=(185, 175, 150, 255), width=S)
        frames.append(objects.shrink(big, 32, 32))
    objects.save(root, "objects/plate.png", objects.sheet(frames), "3,1,0.5,0.5")


def cell(col, row, width=1, height=1):
    """A TMX object's rectangle in pixels from cells."""
    return col * TILE, row * TILE, width * TILE, height * TILE


W, H = 76, 20
FLOOR_TOP = 9       # the bell floor's surface row, reached by the ladder
LADDER_COL = 40
GATES = (20, 33)    # the portcullises' middle columns (their slots)


def make_street_tower(folder):
    tiles = Grid(W, H, -1)
    tiles2 = Grid(W, H, -1)
    flags = Grid(W, H, FREE)
    flags2 = Grid(W, H, FREE)

    # The tower's inside: back wall, windows, torches; the ground three rows
    # deep from row 17; walls at both ends.
    tiles.rect(0, 3, W, 14, BACK_BRICK)
    for col in range(6, W - 4, 9):
        tiles.set(col, 12, WINDOW)
        tiles.set(col + 2, 5, WINDOW)
    for col in range(3, W, 11):
        tiles.set(col, 13, TORCH)
    tiles.rect(0, 17, W, 1, GRASS)
    tiles.rect(0, 18, W, 2, STONE)
    flags.rect(0, 17, W, 3, SOLID)
    for col, width in ((0, 1), (W - 2, 2)):
        tiles.rect(col, 0, width, 17, BRICK)
        flags.rect(col, 0, width, 17, SOLID)

    # The portcullises hang in walls that reach down to row 12, over slots
    # of four rows: a closing portcullis makes its slot solid from the top
    # down, and the row above a hero's head is the slot's first, so a hero
    # leaving the plate has the second row's time (a second at the slow
    # portcullis's speed) to get through.
    for col in GATES:
        tiles.rect(col - 1, 3, 3, 10, BRICK)
        flags.rect(col - 1, 3, 3, 10, SOLID)
        for side in (col - 1, col + 1):
            tiles.set(side, 14, COLUMN_TOP)
            tiles.set(side, 15, COLUMN_MID)
            tiles.set(side, 16, COLUMN_BASE)

    # The ladder up to the bell floor (rows 9 and 10, from the ladder to the
    # end wall); the hall under it stays open.
    tiles.set(LADDER_COL, FLOOR_TOP, LADDER_TOP)
    tiles.rect(LADDER_COL, FLOOR_TOP + 1, 1, 16 - FLOOR_TOP, LADDER)
    flags.set(LADDER_COL, FLOOR_TOP, LADDER_TOP_F)
    flags.rect(LADDER_COL, FLOOR_TOP + 1, 1, 16 - FLOOR_TOP, LADDER_F)
    tiles.rect(LADDER_COL + 1, FLOOR_TOP, W - LADDER_COL - 3, 1, GRASS)
    tiles.rect(LADDER_COL + 1, FLOOR_TOP + 1, W - LADDER_COL - 3, 1, STONE)
    flags.rect(LADDER_COL + 1, FLOOR_TOP, W - LADDER_COL - 3, 2, SOLID)

    # The bell's arch over the exit.
    tiles.set(67, FLOOR_TOP - 2, DOOR_TOP)
    tiles.set(67, FLOOR_TOP - 1, DOOR_BOTTOM)

    coin = [("type", "score"), ("image", "objects/coin.png"), ("valueImage", "objects/coin_value.png"),
            ("value", "10"), ("fps", "10"), ("sound", "audio/coin")]
    # Bell coins swing to and fro instead of turning round.
    bell_coin = coin + [("twoWayAnim", "true"), ("fps", "8")]
    coins = [centred(col + 0.5, 15.6, 1, 1, bell_coin) for col in range(6, 11)]
    coins += [centred(col + 0.5, 15.6, 1, 1, coin) for col in range(46, 62, 3)]

    # A lever struck once stays over: no time limit.
    lever = [("type", "switch"), ("image", "objects/lever.png"), ("key", "lever_gate"),
             ("sound", "audio/switch")]
    # A plate that holds only while a hero stands on it.
    plate = [("type", "switch"), ("image", "objects/plate.png"), ("key", "plate_gate"),
             ("triggerByWeight", "true")]

    def gate(col, key, close_speed):
        return cell(col - 1, 13, 3, 4) + ([("type", "gate"), ("image", "objects/gate.png"), ("key", key),
                                           ("closeSpeed", close_speed), ("openingSound", "audio/gate"),
                                           ("closingSound", "audio/gate"), ("openSound", "audio/clank"),
                                           ("closedSound", "audio/clank")],)

    groups = [
        ("heroes", [("type", "player")], [
            (48, 448, 64, 96, [("playerType", "fighter"), ("active", "true")]),
            (96, 448, 64, 96, [("playerType", "magician")]),
        ]),
        ("coins", [], coins),
        ("switches", [], [
            # An arrow while a hero stands in the rectangle at the lever (3 x 4
            # tiles; no distance: the rectangle is its range), drawn at the
            # rectangle's centre, its point a tile over the lever.
            cell(15, 13, 3, 4) + ([("type", "tip"), ("image", "objects/tip_arrow.png")],),
            centred(16.5, 16.5, 1, 1, lever),
            centred(30.5, 16.5, 1, 1, plate),
            gate(GATES[0], "lever_gate", "3"),
            gate(GATES[1], "plate_gate", "1"),
        ]),
        ("regions", [("type", "region")], [
            # The tower's shop (X), open while shops are; its sparkles.
            cell(24, 14, 3, 3) + ([("name", "shop"), ("particleImage", "objects/spark.png"),
                                   ("image", "objects/exit_sign.png"), ("imagePos", "0,-0.5")],),
            # The guided tour over the city (X), from the bell floor.
            cell(44, 6, 3, 3) + ([("name", "guidedTour"), ("particleImage", "objects/star_particle.png")],),
            # Under the bell: the exit, which the bell rope opens.
            cell(66, 6, 3, 3) + ([("name", "levelComplete"), ("key", "bell_rope"), ("openSound", "audio/unlock"),
                                  ("image", "objects/exit_sign.png"), ("imagePos", "0,-0.5")],),
        ]),
        ("tour", [("type", "guidedTour")], [
            centred(20.5, 12, 1, 1, [("sequence", "0")]),
            centred(33.5, 12, 1, 1, [("sequence", "1")]),
            centred(55.5, 6, 1, 1, [("sequence", "2")]),
            centred(67.5, 6, 1, 1, [("sequence", "3")]),
        ]),
        ("pick-ups", [], [
            centred(58.5, 8.3, 1, 1, [("type", "key"), ("image", "objects/key_silver.png"), ("key", "bell_rope"),
                                      ("sound", "audio/key")]),
        ]),
    ]
    write_level(os.path.join(folder, "street_tower.tmx"), W, H,
                [("keys", "bell_rope"), ("music", "audio/level3"), ("skyline", "levels/sky_tutorial.tmx")],
                (tiles, tiles2, flags, flags2), groups)


def main(root):
    make_plate(root)
    folder = os.path.join(root, "Content-hires", "levels")
    os.makedirs(folder, exist_ok=True)
    make_street_tower(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
