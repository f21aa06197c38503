#!/usr/bin/python3
"""Writes the second level of the game flow, "Market Lane"
(levels/street_market.tmx), and its tile picture levels/market_tiles.png:
the first level's tiles with the market's own pieces in tiles 24 to 33.

The level shows the objects that bar, open and reveal the way. The lane
itself asks only for what the fighter can do; the magician's smashing and
magic open extras beside it. From left to right: a merchant who talks and
shows his map (X) with a HUD tip, a jar to smash, a cracked wall to break
with a dash to the right (a "coin" shows behind it), a spring under a cracked
ceiling (a fast jump through it shows the second coin; a crate to smash
waits on the ledge above), a guard who wants "coin,coin" (he keeps none),
an arrow tip and a second cracked wall (it gives the "seal"), a door that
takes a coin, a gate the seal holds open, a jar that holds the "orb" key and
the sealed orb it opens, which the magician's magic makes a check point, a
door to push for two seconds, a cracked floor to drill through, a friend
with a picture bubble, a voice from a window, a notice board that lights up
for a guided tour, and the exit, a sealed arch that opens for a coin.

It uses the helpers of make_levels.py and the pictures of make_objects_b.py.
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as base  # noqa: E402

from make_levels import (BACK_BRICK, BRICK, COLUMN_BASE, COLUMN_MID, COLUMN_TOP, DOOR_BOTTOM,  # noqa: E402
                         DOOR_TOP, FIRM, FREE, GRASS, PLANK_L, PLANK_M, PLANK_R, RUBBLE, SOLID, STONE,
                         TILE, WINDOW, Grid)

# The market's own tiles, after the first level's 24.
SPRING, BOARD_DARK, BOARD_LIT, SEALED, ARCH_OPEN, CRACKED, PEDESTAL, AWNING, STALL, CRACKED_GROUND = range(24, 34)

W, H = 130, 20


# ---------------------------------------------------------------- pictures

def make_market_tiles(folder):
    path = os.path.join(folder, "market_tiles.png")
    base.make_tiles_picture(path)
    picture = Image.open(path).convert("RGBA")
    draw = ImageDraw.Draw(picture)

    def at(index):
        return (index % base.COLUMNS) * TILE, (index // base.COLUMNS) * TILE

    def back(index):
        x, y = at(index)
        draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), fill=(0, 0, 0, 0))
        base.bricks(draw, x, y, (86, 62, 66, 255))
        return x, y

    x, y = back(SPRING)
    draw.rectangle((x + 4, y + 26, x + 27, y + 31), fill=(90, 90, 100, 255))
    for i in range(4):
        draw.line((x + 8, y + 24 - i * 5, x + 23, y + 21 - i * 5), fill=(200, 200, 210, 255), width=2)
    draw.rectangle((x + 6, y + 4, x + 25, y + 8), fill=(170, 60, 50, 255))

    for index, glow in ((BOARD_DARK, False), (BOARD_LIT, True)):
        x, y = back(index)
        draw.rectangle((x + 2, y + 4, x + 29, y + 27), fill=(120, 80, 40, 255), outline=(70, 44, 20, 255))
        paper = (250, 240, 170, 255) if glow else (180, 170, 140, 255)
        for px, py in ((6, 8), (17, 10), (9, 17)):
            draw.rectangle((x + px, y + py, x + px + 8, y + py + 7), fill=paper)
        if glow:
            draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), outline=(255, 230, 120, 255), width=2)

    x, y = back(SEALED)
    for i, (rx, ry) in enumerate(((2, 4), (14, 2), (6, 14), (18, 15), (4, 24), (16, 24))):
        draw.ellipse((x + rx, y + ry, x + rx + 12, y + ry + 9), fill=base.shade((128, 116, 98, 255), i * 6 - 15),
                     outline=(80, 70, 60, 255))
    x, y = back(ARCH_OPEN)
    draw.rectangle((x + 2, y, x + 29, y + TILE - 1), fill=(24, 20, 30, 255))
    draw.ellipse((x + 10, y + 10, x + 21, y + 21), fill=(250, 220, 120, 120))

    x, y = at(CRACKED)
    base.bricks(draw, x, y, (170, 92, 60, 255))
    draw.line((x + 6, y + 2, x + 14, y + 14, x + 10, y + 22, x + 18, y + 30), fill=(40, 24, 20, 255), width=2)
    draw.line((x + 26, y + 4, x + 20, y + 12), fill=(40, 24, 20, 255), width=2)

    x, y = back(PEDESTAL)
    draw.rectangle((x + 6, y + 10, x + 25, y + 31), fill=(214, 200, 170, 255), outline=(150, 140, 120, 255))
    draw.rectangle((x + 2, y + 6, x + 29, y + 11), fill=(230, 218, 190, 255))

    x, y = back(AWNING)
    for i in range(4):
        colour = (200, 60, 50, 255) if i % 2 == 0 else (240, 230, 210, 255)
        draw.rectangle((x + i * 8, y + 4, x + i * 8 + 7, y + 20), fill=colour)
        draw.pieslice((x + i * 8, y + 16, x + i * 8 + 7, y + 24), 0, 180, fill=colour)

    x, y = back(STALL)
    draw.rectangle((x, y + 14, x + TILE - 1, y + 18), fill=(150, 100, 48, 255))
    draw.rectangle((x + 3, y + 18, x + 6, y + 31), fill=(110, 70, 36, 255))
    draw.rectangle((x + 25, y + 18, x + 28, y + 31), fill=(110, 70, 36, 255))
    for fx, colour in ((6, (230, 60, 40, 255)), (14, (250, 180, 40, 255)), (22, (120, 190, 60, 255))):
        draw.ellipse((x + fx - 4, y + 6, x + fx + 4, y + 14), fill=colour)

    x, y = at(CRACKED_GROUND)
    base.stone(draw, x, y, __import__("random").Random(3))
    draw.line((x + 4, y + 4, x + 12, y + 16, x + 8, y + 28), fill=(40, 30, 24, 255), width=2)
    draw.line((x + 22, y + 2, x + 18, y + 14, x + 28, y + 24), fill=(40, 30, 24, 255), width=2)
    picture.save(path, optimize=True)


# ---------------------------------------------------------------- the map

def wall(tiles, flags, col, row, width, height, tile=BRICK):
    tiles.rect(col, row, width, height, tile)
    flags.rect(col, row, width, height, SOLID)


def make_street_market(folder):
    tiles = Grid(W, H, -1)
    flags = Grid(W, H, FREE)
    # The second layers hold what the objects open: by default the same as
    # the first, so that an object changes only the cells it is drawn for.
    tiles.rect(0, 9, W, 8, BACK_BRICK)
    for col in range(4, W - 8, 12):
        tiles.set(col, 13, base.VINE)
        tiles.rect(col + 3, 13, 2, 1, AWNING)
        tiles.rect(col + 3, 16, 2, 1, STALL)
    tiles.rect(0, 17, W, 1, GRASS)
    tiles.rect(0, 18, W, 2, STONE)
    flags.rect(0, 17, W, 3, SOLID)
    wall(tiles, flags, 0, 0, 1, 17)
    wall(tiles, flags, W - 2, 0, 2, 17)
    tiles2 = Grid(W, H, -1)
    tiles2.cells = list(tiles.cells)
    flags2 = Grid(W, H, FREE)

    objects = []

    def add(col, row, width, height, props):
        """An object over cells (col, row) of width x height tiles."""
        objects.append((int(col * TILE), int(row * TILE), int(width * TILE), int(height * TILE), props))

    # The heroes: 2 x 3 tiles, standing on the ground.
    add(1.5, 14, 2, 3, [("type", "player"), ("playerType", "fighter"), ("active", "true")])
    add(3, 14, 2, 3, [("type", "player"), ("playerType", "magician")])

    # A merchant who talks and, with X, shows his map of the lane.
    add(8, 14, 2, 3, [("type", "friend"), ("image", "objects/friend.png"), ("direction", "left"),
                      ("message", "Welcome to Market Lane! The guard wants two coins."),
                      ("popupScreenImage", "ui/market_map.png")])
    add(6, 14, 5, 3, [("type", "tip"), ("hudTip", "tipAction"), ("messageTime", "4")])

    # Things to smash: the magician breaks them, the fighter only raises dust.
    smash = [("type", "smashableObject"), ("breakSound", "audio/smash"), ("hitSound", "audio/thud"),
             ("hitHardSound", "audio/crack")]
    add(13, 15, 1, 2, smash + [("image", "objects/jar.png")])
    add(11, 14, 4, 3, [("type", "tip"), ("hudTip", "tipSwitch"), ("disableKey", "coin")])

    def cracked_wall(col, key):
        """Two columns over rows 14 to 16 that a dash to the right breaks,
        under a wall too high to jump."""
        wall(tiles, flags, col, 9, 2, 5)
        tiles.rect(col, 14, 2, 3, CRACKED)
        flags.rect(col, 14, 2, 3, SOLID)
        tiles2.rect(col, 14, 2, 2, BACK_BRICK)
        tiles2.rect(col, 16, 2, 1, RUBBLE)
        add(col, 14, 2, 3, [("type", "fakeWall"), ("direction", "right"), ("key", key), ("sound", "audio/crumble")])

    def door(col, props):
        """A door of rows 14 to 16 under a wall, opened from the left: the
        heroes' collision boxes are two tiles high and reach half a tile
        above their heads, so a way through needs three free rows."""
        wall(tiles, flags, col, 9, 1, 5)
        tiles.set(col, 14, DOOR_TOP)
        tiles.rect(col, 15, 1, 2, DOOR_BOTTOM)
        flags.rect(col, 14, 1, 3, SOLID)
        tiles2.rect(col, 14, 1, 3, BACK_BRICK)
        add(col, 14, 1, 3, [("type", "door"), ("direction", "left"), ("sound", "audio/door")] + props)

    def hidden_coin(col, row, wall_key):
        """A coin (the key "coin") that shows once its wall has broken: the
        wall adds its own name and the coin waits for it. A wall takes its
        names from the registry as it starts to break and adds them back once
        broken, so two walls that both named "coin" would leave one."""
        add(col, row, 1, 1, [("type", "key"), ("image", "objects/coin.png"), ("key", "coin"),
                             ("enabledKey", wall_key), ("sound", "audio/key")])

    # A cracked wall: a dash to the right breaks it and shows a coin.
    cracked_wall(16, "wall_coin")
    hidden_coin(19.5, 15.5, "wall_coin")

    # A spring under a cracked ceiling: a fast jump through it gives the
    # second coin. A crate waits on the ledge above.
    tiles.set(22, 16, SPRING)
    add(22, 16, 1, 1, [("type", "jumpDevice"), ("sound", "audio/spring")])
    tiles.rect(21, 11, 3, 1, CRACKED)
    flags.rect(21, 11, 3, 1, SOLID)
    tiles2.rect(21, 11, 3, 1, BACK_BRICK)
    add(21, 11, 3, 1, [("type", "fakeWall"), ("direction", "up"), ("key", "ceiling_coin"), ("sound", "audio/crumble")])
    hidden_coin(22, 9, "ceiling_coin")
    add(22.5, 10, 1, 1.5, [("type", "tip"), ("image", "objects/tip_arrow.png"), ("locationAware", "true"),
                           ("locationDistance", "4")])
    tiles.set(19, 7, PLANK_L)
    tiles.rect(20, 7, 5, 1, PLANK_M)
    tiles.set(25, 7, PLANK_R)
    flags.rect(19, 7, 7, 1, FIRM)
    add(23, 4, 2, 3, smash + [("image", "objects/crate.png"), ("strength", "3"), ("score", "100")])

    # The guard lets the heroes through for two coins (he keeps none).
    wall(tiles, flags, 28, 9, 1, 5)
    add(28, 14, 1, 3, [("type", "guard"), ("image", "objects/guard.png"), ("blockImage", "objects/guard_block.png"),
                       ("key", "coin,coin"), ("direction", "left"), ("sound", "audio/thanks"),
                       ("thankyouMessage", "Thank you... pass, friends.")])

    # A second cracked wall gives the seal.
    add(33.5, 12, 1, 1.5, [("type", "tip"), ("image", "objects/tip_arrow.png"), ("locationAware", "true"),
                           ("locationDistance", "5")])
    cracked_wall(35, "seal")

    # A door that takes a coin from a hero coming from the left.
    door(41, [("key", "coin")])

    # The gate the seal holds open.
    for col in (55, 57):
        tiles.set(col, 9, COLUMN_TOP)
        tiles.rect(col, 10, 1, 6, COLUMN_MID)
        tiles.set(col, 16, COLUMN_BASE)
        # Solid above the way only: the heroes walk past the columns' feet.
        flags.rect(col, 9, 1, 5, SOLID)
    wall(tiles, flags, 56, 9, 1, 5)
    add(55, 14, 3, 3, [("type", "gate"), ("image", "objects/gate.png"), ("key", "seal"),
                       ("openingSound", "audio/gate"), ("closingSound", "audio/gate"),
                       ("openSound", "audio/clank"), ("closedSound", "audio/clank")])

    # A jar with the orb key, and the sealed orb it opens: the magician's
    # magic makes it a check point.
    add(60, 15, 1, 2, smash + [("image", "objects/jar.png"), ("strength", "2"), ("key", "orb")])
    tiles.set(63, 16, PEDESTAL)
    add(62.5, 14, 2, 2, [("type", "magicCheck"), ("image", "objects/magic_orb.png"), ("openAnimation", "0-3,8"),
                         ("closedAnimation", "4-5,4"), ("hitAnimation", "6-9,12"), ("key", "orb"),
                         ("name", "checkPoint"), ("destination", "63,15")])

    # A door to push against from the left for two seconds.
    door(72, [("totalOpenTime", "2")])

    # A cracked floor the magician drills through into a shallow pit.
    tiles.rect(78, 17, 3, 2, CRACKED_GROUND)
    tiles2.rect(78, 17, 3, 2, BACK_BRICK)
    add(78, 17, 3, 2, [("type", "fakeWall"), ("direction", "down"), ("sound", "audio/crumble")])

    # A friend with a picture bubble, and a voice from a window.
    add(86, 14, 2, 3, [("type", "friend"), ("image", "objects/friend.png"), ("messageImage", "objects/map_bubble.png")])
    tiles.rect(92, 11, 2, 1, WINDOW)
    tiles2.rect(92, 11, 2, 1, WINDOW)
    add(91, 14, 3, 3, [("type", "friend"), ("message", "Psst... the notice board knows the way."),
                       ("messagePos", "92.5,11")])

    # A notice board that lights up and starts the guided tour (X).
    tiles.rect(96, 14, 2, 1, BOARD_DARK)
    tiles2.rect(96, 14, 2, 1, BOARD_LIT)
    add(96, 14, 2, 3, [("type", "tilesRegion"), ("name", "guidedTour")])
    for sequence, col in enumerate((22, 28, 41, 56, 63, 120)):
        add(col, 14, 1, 1, [("type", "guidedTour"), ("sequence", str(sequence))])

    # The exit: a sealed arch that opens for a coin; X there ends the level.
    tiles.rect(118, 14, 3, 3, SEALED)
    tiles2.rect(118, 14, 3, 3, ARCH_OPEN)
    add(118, 14, 3, 3, [("type", "tilesRegion"), ("key", "coin"), ("name", "levelComplete")])

    text = base.map_header(W, H + base.HEADROOM, 5, 1)
    text += base.properties_xml([("music", "audio/level2"), ("skyline", "levels/sky_tutorial.tmx")], " ")
    text += base.tileset_xml(base.TILES_FIRST_GID, "tiles", "market_tiles.png", base.COLUMNS, base.TILE_COUNT,
                             256, 256)
    text += base.tileset_xml(base.FLAGS_FIRST_GID, "flags", "flags.png", base.COLUMNS, base.FLAG_COUNT, 256, 96)
    text += base.layers_xml((tiles, tiles2, flags, flags2), base.TILES_FIRST_GID, base.FLAGS_FIRST_GID)
    # One group: the objects are updated and drawn in this order, over the
    # tiles, below the headroom as the layers are.
    text += ' <objectgroup id="5" name="market">\n'
    for number, (x, y, ow, oh, own) in enumerate(map(base.lowered, objects), start=1):
        text += '  <object id="%d" x="%d" y="%d" width="%d" height="%d">\n' % (number, x, y, ow, oh)
        text += base.properties_xml(own, "   ")
        text += "  </object>\n"
    text += " </objectgroup>\n"
    text = text.replace('nextlayerid="5" nextobjectid="1"',
                        'nextlayerid="6" nextobjectid="%d"' % (len(objects) + 1))
    text += "</map>\n"
    base.write(os.path.join(folder, "street_market.tmx"), text)


def main(root):
    folder = os.path.join(root, "Content-hires", "levels")
    os.makedirs(folder, exist_ok=True)
    make_market_tiles(folder)
    make_street_market(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
