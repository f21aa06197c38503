#!/usr/bin/python3
"""Writes the demo levels: the tile pictures, the first level of the game flow
and its skyline, as TMX maps that the Tiled editor opens too.

A level has a "tiles" tile set (the picture the game draws), a "flags" tile
set (one tile per cell meaning; the game reads only its first id), the four
layers "tiles", "tiles2", "flags" and "flags2" in base64 with gzip, and object
groups whose objects name their class in a "type" property. Every free cell
of the flags layers holds the "free" flag tile: an empty flag cell would be a
platform.
"""
import base64
import gzip
import os
import random
import re
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_decor  # noqa: E402  (the first level's water, drops, birds, banners and sounds)

TILE = 32
COLUMNS = 8  # tiles per row of the tile picture

# Tile indices of levels/tiles.png (row by row, 8 to a row).
STONE, GRASS, BRICK, BACK_BRICK, PLANK_L, PLANK_M, PLANK_R, LADDER = range(8)
LADDER_TOP, SPIKES, COLUMN_TOP, COLUMN_MID, COLUMN_BASE, SLIDE, DOOR_TOP, DOOR_BOTTOM = range(8, 16)
WINDOW, VINE, TORCH, CRATE, EMBERS, ARCH_L, ARCH_R, RUBBLE = range(16, 24)
TILE_COUNT = 64

# Flag values (the game's cell meanings); the flag picture has 24 of them.
FREE, SOLID, LADDER_F, LADDER_TOP_F, FIRM = 0, 1, 2, 3, 4
DEADLY, HURTING, SLIDE_RIGHT, SLIDE_LEFT = 11, 12, 13, 14
FLAG_COUNT = 24

TILES_FIRST_GID = 1
FLAGS_FIRST_GID = TILES_FIRST_GID + TILE_COUNT

# The scripts lay every level out in 20 rows, the ground from row 17: the
# iPhone's view, 30 x 20 tiles at both of its scales. The iPad's view is
# 32 x 24 tiles at both of its scales, so every level is written with this
# many rows of open sky above what its script draws (the objects, and the
# places their properties name, move down with it), and the skyline is as
# high: no device shows anything beside, above or below a level.
HEADROOM = 4
# Properties that name a place of the level, "x,y" in tiles.
PLACE_PROPERTIES = ("destination", "collisionPos", "messagePos", "messageImagePos")


# ---------------------------------------------------------------- pictures

def shade(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour[:3]) + tuple(colour[3:])


def speckle(draw, box, colour, rng, count=18):
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rng.randrange(x0, x1), rng.randrange(y0, y1)
        draw.point((x, y), fill=shade(colour, rng.randrange(-30, 30)))


def stone(draw, x, y, rng, base=(128, 116, 98, 255)):
    draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), fill=base)
    speckle(draw, (x, y, x + TILE, y + TILE), base, rng, 40)
    draw.line((x, y + 15, x + TILE - 1, y + 15), fill=shade(base, -40))
    draw.line((x + 10, y, x + 10, y + 15), fill=shade(base, -40))
    draw.line((x + 24, y + 16, x + 24, y + TILE - 1), fill=shade(base, -40))


def bricks(draw, x, y, base):
    draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), fill=shade(base, -50))
    for row in range(4):
        offset = 0 if row % 2 == 0 else 8
        for col in range(-1, 3):
            bx = x + col * 16 + offset
            x0, x1 = max(x, bx + 1), min(x + TILE - 1, bx + 15)
            if x1 > x0:
                draw.rectangle((x0, y + row * 8 + 1, x1, y + row * 8 + 7), fill=base)


def make_tiles_picture(path):
    rng = random.Random(5)
    picture = Image.new("RGBA", (COLUMNS * TILE, (TILE_COUNT // COLUMNS) * TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)

    def at(index):
        return (index % COLUMNS) * TILE, (index // COLUMNS) * TILE

    # The level has one visible layer, so the pieces that stand in front of
    # the back wall carry the wall behind them.
    for index in (PLANK_L, PLANK_M, PLANK_R, LADDER, LADDER_TOP, SPIKES, COLUMN_TOP, COLUMN_MID,
                  COLUMN_BASE, DOOR_TOP, DOOR_BOTTOM, VINE, TORCH, CRATE, RUBBLE):
        bricks(draw, *at(index), (86, 62, 66, 255))

    x, y = at(STONE)
    stone(draw, x, y, rng)
    x, y = at(GRASS)
    stone(draw, x, y, rng)
    draw.rectangle((x, y, x + TILE - 1, y + 7), fill=(82, 150, 60, 255))
    for i in range(0, TILE, 4):
        draw.polygon([(x + i, y + 8), (x + i + 2, y + 12), (x + i + 4, y + 8)], fill=(60, 120, 45, 255))
    bricks(draw, *at(BRICK), (170, 92, 60, 255))
    bricks(draw, *at(BACK_BRICK), (86, 62, 66, 255))
    for index, left, right in ((PLANK_L, True, False), (PLANK_M, False, False), (PLANK_R, False, True)):
        x, y = at(index)
        draw.rectangle((x + (3 if left else 0), y + 2, x + TILE - 1 - (3 if right else 0), y + 11),
                       fill=(150, 100, 48, 255), outline=(90, 58, 28, 255))
        draw.line((x, y + 6, x + TILE - 1, y + 6), fill=(120, 78, 36, 255))
    for index in (LADDER, LADDER_TOP):
        x, y = at(index)
        draw.rectangle((x + 5, y + (8 if index == LADDER_TOP else 0), x + 8, y + TILE - 1), fill=(140, 96, 50, 255))
        draw.rectangle((x + 23, y + (8 if index == LADDER_TOP else 0), x + 26, y + TILE - 1), fill=(140, 96, 50, 255))
        for rung in range(4 if index == LADDER else 3):
            ry = y + TILE - 5 - rung * 8
            draw.rectangle((x + 9, ry, x + 22, ry + 2), fill=(170, 120, 64, 255))
    x, y = at(SPIKES)
    for i in range(4):
        draw.polygon([(x + i * 8, y + TILE - 1), (x + i * 8 + 4, y + 12), (x + i * 8 + 8, y + TILE - 1)],
                     fill=(200, 200, 210, 255), outline=(110, 110, 130, 255))
    for index, top, bottom in ((COLUMN_TOP, True, False), (COLUMN_MID, False, False), (COLUMN_BASE, False, True)):
        x, y = at(index)
        draw.rectangle((x + 8, y, x + 23, y + TILE - 1), fill=(214, 200, 170, 255))
        for fx in (11, 15, 19):
            draw.line((x + fx, y, x + fx, y + TILE - 1), fill=(180, 166, 138, 255))
        if top:
            draw.rectangle((x + 3, y + 2, x + 28, y + 9), fill=(230, 218, 190, 255))
        if bottom:
            draw.rectangle((x + 3, y + 22, x + 28, y + 30), fill=(230, 218, 190, 255))
    x, y = at(SLIDE)
    stone(draw, x, y, rng, (120, 130, 150, 255))
    for i in range(-TILE, TILE, 8):
        draw.line((x + max(0, i), y + max(0, -i), x + min(TILE - 1, i + TILE - 1), y + min(TILE - 1, TILE - 1 - i)),
                  fill=(190, 200, 220, 255), width=2)
    for index in (DOOR_TOP, DOOR_BOTTOM):
        x, y = at(index)
        draw.rectangle((x + 2, y, x + 29, y + TILE - 1), fill=(96, 60, 32, 255))
        for px in (8, 16, 24):
            draw.line((x + px, y, x + px, y + TILE - 1), fill=(70, 42, 22, 255))
        if index == DOOR_TOP:
            draw.pieslice((x + 2, y, x + 29, y + 26), 180, 360, fill=(96, 60, 32, 255))
        else:
            draw.ellipse((x + 21, y + 6, x + 25, y + 10), fill=(230, 200, 80, 255))
    x, y = at(WINDOW)
    bricks(draw, x, y, (86, 62, 66, 255))
    draw.rectangle((x + 8, y + 6, x + 23, y + 27), fill=(40, 40, 70, 255), outline=(200, 180, 120, 255))
    x, y = at(VINE)
    for i in range(0, TILE, 6):
        draw.ellipse((x + 12 + (i % 12) - 6, y + i, x + 20 + (i % 12) - 6, y + i + 6), fill=(50, 140, 60, 255))
    x, y = at(TORCH)
    draw.rectangle((x + 14, y + 14, x + 17, y + 30), fill=(110, 70, 40, 255))
    draw.ellipse((x + 10, y + 2, x + 21, y + 16), fill=(250, 170, 40, 255))
    draw.ellipse((x + 13, y + 6, x + 18, y + 14), fill=(255, 240, 150, 255))
    x, y = at(CRATE)
    draw.rectangle((x + 1, y + 1, x + 30, y + 30), fill=(170, 120, 60, 255), outline=(100, 66, 30, 255))
    draw.line((x + 2, y + 2, x + 29, y + 29), fill=(120, 80, 40, 255), width=3)
    draw.line((x + 29, y + 2, x + 2, y + 29), fill=(120, 80, 40, 255), width=3)
    x, y = at(EMBERS)
    stone(draw, x, y, rng, (70, 50, 44, 255))
    for _ in range(12):
        ex, ey = x + rng.randrange(2, 30), y + rng.randrange(2, 30)
        draw.ellipse((ex - 2, ey - 2, ex + 2, ey + 2), fill=(240, rng.randrange(60, 160), 30, 255))
    for index, left in ((ARCH_L, True), (ARCH_R, False)):
        x, y = at(index)
        bricks(draw, x, y, (86, 62, 66, 255))
        box = (x, y + 8, x + 2 * TILE - 1, y + 2 * TILE + 16) if left else (x - TILE, y + 8, x + TILE - 1, y + 2 * TILE + 16)
        draw.ellipse(box, fill=(30, 24, 36, 255))
        draw.rectangle((x, y + 8 + TILE, x + TILE - 1, y + TILE - 1), fill=(30, 24, 36, 255))
    x, y = at(RUBBLE)
    for _ in range(6):
        rx, ry = x + rng.randrange(0, 24), y + rng.randrange(16, 26)
        draw.ellipse((rx, ry, rx + 8, ry + 6), fill=shade((128, 116, 98, 255), rng.randrange(-30, 20)))
    # The rest of the picture: stones in other tones, for variety.
    for index in range(24, TILE_COUNT):
        x, y = at(index)
        tone = 90 + (index * 37) % 60
        stone(draw, x, y, rng, (tone, tone - 10, tone - 24, 255))
    picture.save(path, optimize=True)


def make_flags_picture(path):
    colours = {FREE: (0, 0, 0, 0), SOLID: (200, 40, 40, 150), LADDER_F: (60, 160, 60, 150),
               LADDER_TOP_F: (40, 200, 120, 150), FIRM: (200, 140, 40, 150), DEADLY: (20, 20, 20, 180),
               HURTING: (240, 100, 0, 150), SLIDE_RIGHT: (60, 120, 220, 150), SLIDE_LEFT: (60, 80, 200, 150)}
    picture = Image.new("RGBA", (COLUMNS * TILE, (FLAG_COUNT // COLUMNS) * TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    font = ImageFont.load_default()
    for value in range(FLAG_COUNT):
        x, y = (value % COLUMNS) * TILE, (value // COLUMNS) * TILE
        fill = colours.get(value, (150, 60, 180, 150))
        draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), fill=fill, outline=(255, 255, 255, 200))
        draw.text((x + 4, y + 4), str(value), fill=(255, 255, 255, 255), font=font)
    picture.save(path, optimize=True)


def make_sky_picture(path):
    """Sky in three tones (rows 0 to 2, a cloud in tiles 1 and 2), far towers
    against the last tone (row 3) and the dark city below them (row 4)."""
    rng = random.Random(9)
    picture = Image.new("RGBA", (COLUMNS * TILE, 5 * TILE), (0, 0, 0, 255))
    draw = ImageDraw.Draw(picture)
    for row in range(4):
        tone = (70 + row * 30, 110 + row * 25, 170 + row * 15, 255)
        draw.rectangle((0, row * TILE, COLUMNS * TILE - 1, row * TILE + TILE - 1), fill=tone)
    draw.rectangle((0, 4 * TILE, COLUMNS * TILE - 1, 5 * TILE - 1), fill=(60, 56, 80, 255))
    draw.ellipse((TILE + 4, 8, 3 * TILE - 4, 26), fill=(235, 240, 250, 255))
    for col in range(COLUMNS):
        x, y = col * TILE, 3 * TILE
        height = 10 + (col * 7) % 20
        draw.rectangle((x + 6, y + TILE - height, x + 25, y + TILE - 1), fill=(60, 56, 80, 255))
        draw.polygon([(x + 4, y + TILE - height), (x + 16, y + TILE - height - 8), (x + 28, y + TILE - height)],
                     fill=(70, 60, 90, 255))
        for _ in range(2):
            wx, wy = x + rng.randrange(9, 21), y + TILE - height + rng.randrange(3, max(4, height - 3))
            draw.rectangle((wx, wy, wx + 2, wy + 3), fill=(240, 210, 120, 255))
    picture.save(path, optimize=True)


# ---------------------------------------------------------------- maps

class Grid:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.cells = [fill] * (width * height)

    def set(self, col, row, value):
        if 0 <= col < self.width and 0 <= row < self.height:
            self.cells[col + row * self.width] = value

    def rect(self, col, row, width, height, value):
        for r in range(row, row + height):
            for c in range(col, col + width):
                self.set(c, r, value)


def with_headroom(grid, fill):
    """The grid below HEADROOM new rows of fill; a column whose top cell
    holds something (the wall at a level's end) goes on up through them."""
    raised = Grid(grid.width, grid.height + HEADROOM, fill)
    raised.cells[grid.width * HEADROOM:] = grid.cells
    for col in range(grid.width):
        if grid.cells[col] != fill:
            raised.rect(col, 0, 1, HEADROOM, grid.cells[col])
    return raised


def lowered(item):
    """An object (x, y, width, height, properties in pixels) moved down by
    HEADROOM rows, with the places its properties name; a bubble placed on
    the screen stays where it is."""
    x, y, width, height, properties = item
    on_screen = ("messagePosScreen", "true") in properties
    moved = []
    for name, value in properties:
        if name in PLACE_PROPERTIES and not (on_screen and name.startswith("message")):
            px, py = value.split(",")
            value = "%s,%s" % (px, "%g" % (float(py) + HEADROOM))
        moved.append((name, value))
    return x, y + HEADROOM * TILE, width, height, moved


def layers_xml(layers, tiles_first_gid, flags_first_gid):
    """The four layers (tiles, tiles2, flags, flags2 grids, in this order)
    with the headroom above them."""
    tiles, tiles2, flags, flags2 = layers
    text = layer_xml(1, "tiles", with_headroom(tiles, -1), tiles_first_gid, empty_gid=True)
    text += layer_xml(2, "tiles2", with_headroom(tiles2, -1), tiles_first_gid, empty_gid=True)
    text += layer_xml(3, "flags", with_headroom(flags, FREE), flags_first_gid)
    text += layer_xml(4, "flags2", with_headroom(flags2, FREE), flags_first_gid)
    return text


def layer_xml(layer_id, name, grid, first_gid, empty_gid=False):
    """base64 of 32-bit little-endian global ids, gzip-compressed (mtime 0, so reruns match)."""
    gids = [0 if (empty_gid and v < 0) else v + first_gid for v in grid.cells]
    packed = gzip.compress(struct.pack("<%dI" % len(gids), *gids), compresslevel=9, mtime=0)
    text = base64.b64encode(packed).decode("ascii")
    return (' <layer id="%d" name="%s" width="%d" height="%d">\n'
            '  <data encoding="base64" compression="gzip">\n   %s\n  </data>\n </layer>\n'
            % (layer_id, name, grid.width, grid.height, text))


def properties_xml(properties, indent):
    if not properties:
        return ""
    lines = [indent + "<properties>"]
    for name, value in properties:
        lines.append(indent + ' <property name="%s" value="%s"/>' % (name, value))
    lines.append(indent + "</properties>")
    return "\n".join(lines) + "\n"


def tileset_xml(first_gid, name, image, columns, count, width, height):
    return (' <tileset firstgid="%d" name="%s" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">\n'
            '  <image source="%s" width="%d" height="%d"/>\n </tileset>\n'
            % (first_gid, name, TILE, TILE, count, columns, image, width, height))


def map_header(width, height, next_layer, next_object):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.4" tiledversion="1.4.0" orientation="orthogonal" renderorder="right-down" '
            'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
            'nextobjectid="%d">\n' % (width, height, TILE, TILE, next_layer, next_object))


def finish_map(text, groups, first_group_id):
    """Appends the object groups (name, default properties, objects as x, y,
    width, height in pixels and their own properties) with ids from
    first_group_id and 1 on, below the headroom, closes the map and sets the
    header's next ids."""
    object_id = 1
    group_id = first_group_id
    for name, defaults, objects in groups:
        text += ' <objectgroup id="%d" name="%s">\n' % (group_id, name)
        text += properties_xml(defaults, "  ")
        for x, y, ow, oh, own in map(lowered, objects):
            text += '  <object id="%d" x="%d" y="%d" width="%d" height="%d">\n' % (object_id, x, y, ow, oh)
            text += properties_xml(own, "   ")
            text += "  </object>\n"
            object_id += 1
        text += " </objectgroup>\n"
        group_id += 1
    text = re.sub(r'nextlayerid="\d+" nextobjectid="\d+"',
                  'nextlayerid="%d" nextobjectid="%d"' % (group_id, object_id), text, count=1)
    return text + "</map>\n"


def write(path, text):
    with open(path, "w", newline="\n") as out:
        out.write(text)


def write_level(path, width, height, properties, layers, groups):
    """A level's TMX file, HEADROOM rows higher than its script's height:
    the map's properties, the "tiles" tile set of levels/tiles.png and the
    "flags" set, the layers (tiles, tiles2, flags, flags2 grids, in this
    order; the tiles come first, so every object is drawn over them) and the
    object groups (see finish_map)."""
    text = map_header(width, height + HEADROOM, 5, 0)
    text += properties_xml(properties, " ")
    text += tileset_xml(TILES_FIRST_GID, "tiles", "tiles.png", COLUMNS, TILE_COUNT, 256, 256)
    text += tileset_xml(FLAGS_FIRST_GID, "flags", "flags.png", COLUMNS, FLAG_COUNT, 256, 96)
    text += layers_xml(layers, TILES_FIRST_GID, FLAGS_FIRST_GID)
    write(path, finish_map(text, groups, 5))


def centred(cx, cy, width, height, properties):
    """An object by its centre and size in tiles, as (x, y, width, height,
    properties) in pixels; the game places objects by their centre."""
    return (int(round((cx - width / 2) * TILE)), int(round((cy - height / 2) * TILE)),
            int(round(width * TILE)), int(round(height * TILE)), properties)


def make_tutorial_first(folder):
    """The first level of the game flow: a walk through the gate of the old city."""
    w, h = 120, 20
    tiles = Grid(w, h, -1)
    tiles2 = Grid(w, h, -1)
    flags = Grid(w, h, FREE)
    flags2 = Grid(w, h, FREE)

    # Back wall with windows and columns, drawn behind everything (no flags).
    tiles.rect(0, 9, w, 8, BACK_BRICK)
    for col in range(6, w - 6, 14):
        tiles.set(col, 11, WINDOW)
        tiles.set(col + 1, 11, WINDOW)
    for col in range(12, w, 22):
        tiles.set(col, 11, COLUMN_TOP)
        tiles.rect(col, 12, 1, 4, COLUMN_MID)
        tiles.set(col, 16, COLUMN_BASE)
    for col in range(3, w, 17):
        tiles.set(col, 12, TORCH)

    # Ground: grass on stone, three rows deep; a pit of spikes at 30-33.
    tiles.rect(0, 17, w, 1, GRASS)
    tiles.rect(0, 18, w, 2, STONE)
    flags.rect(0, 17, w, 3, SOLID)
    tiles.rect(30, 17, 4, 2, BACK_BRICK)
    flags.rect(30, 17, 4, 2, FREE)
    tiles.rect(30, 19, 4, 1, SPIKES)
    flags.rect(30, 19, 4, 1, DEADLY)

    # Planks to jump on (firm ground: solid only from above).
    for col, row, length in ((20, 14, 5), (38, 13, 6), (60, 12, 5)):
        tiles.set(col, row, PLANK_L)
        tiles.rect(col + 1, row, length - 2, 1, PLANK_M)
        tiles.set(col + length - 1, row, PLANK_R)
        flags.rect(col, row, length, 1, FIRM)

    # A ladder up to a ledge of stone.
    tiles.rect(50, 8, 9, 1, BACK_BRICK)
    tiles.set(50, 9, LADDER_TOP)
    tiles.rect(50, 10, 1, 7, LADDER)
    flags.set(50, 9, LADDER_TOP_F)
    flags.rect(50, 10, 1, 7, LADDER_F)
    tiles.rect(51, 9, 8, 1, GRASS)
    tiles.rect(51, 10, 8, 1, STONE)
    flags.rect(51, 9, 8, 2, SOLID)

    # Embers that hurt, a low wall to climb over, crates and a slide.
    tiles.rect(70, 14, 2, 3, BRICK)
    flags.rect(70, 14, 2, 3, SOLID)
    tiles.rect(75, 16, 1, 1, CRATE)
    flags.set(75, 16, SOLID)
    tiles.rect(80, 16, 5, 1, SLIDE)
    flags.rect(80, 16, 5, 1, SLIDE_RIGHT)
    # The embers lie where no enemy can knock a hero back into them: under
    # the last plank, before the save point (66, 67) rather than beneath it,
    # so that a hero saved there comes back where nothing hurts it.
    tiles.rect(62, 16, 2, 1, EMBERS)
    flags.rect(62, 16, 2, 1, HURTING)

    # A wall of bricks that opens: the second layers hold the passage behind it.
    tiles.rect(100, 12, 2, 5, BRICK)
    flags.rect(100, 12, 2, 5, SOLID)
    tiles2.rect(100, 12, 2, 4, BACK_BRICK)
    tiles2.rect(100, 16, 2, 1, RUBBLE)
    flags2.rect(100, 12, 2, 5, FREE)

    # The gate at the end.
    tiles.set(116, 15, DOOR_TOP)
    tiles.set(116, 16, DOOR_BOTTOM)

    # Ambience: a flicker over every torch and embers rising from the hot
    # stones, looping for as long as the level runs; and once, as the level
    # starts, a puff of sand where the heroes arrive.
    flicker = [("image", "objects/spark.png"), ("noOfParticles", "4"),
               ("minMaxDirectionAngle", "80,100"), ("minMaxInitialSpeed", "0.3,0.8"),
               ("minMaxAcceleration", "0.4,0.2"), ("minMaxTransparency", "0.5,1.0"),
               ("fadeFactor", "1.5"), ("minMaxLifetime", "0.4,0.9"), ("minMaxScale", "0.7,0.3")]
    embers = [("image", "objects/spark.png"), ("noOfParticles", "12"),
              ("minMaxDirectionAngle", "70,110"), ("minMaxInitialSpeed", "0.8,1.6"),
              ("minMaxAcceleration", "0.5,0.2"), ("minMaxTransparency", "0.4,1.0"),
              ("fadeFactor", "0.7"), ("minMaxLifetime", "1,2"), ("minMaxScale", "0.9,0.3")]
    effects = [centred(col + 0.5, 12.3, 0, 0, flicker) for col in range(3, w, 17)]
    effects.append(centred(63, 15.8, 2, 0, embers))
    effects.append(centred(2.5, 16.8, 2, 0, [("loop", "false"), ("noOfParticles", "6"),
                                             ("minMaxLifetime", "1,2"), ("minMaxScale", "0.6,1.4"),
                                             ("minMaxInitialSpeed", "0.5,1.5")]))

    # Coins: a row on the way, an arc over the pit of spikes, and a few on
    # each plank.
    coins = [centred(col + 0.5, 15.6, 1, 1, []) for col in range(8, 13)]
    coins += [centred(30.5 + i, 13.6 - (0.8 if i in (1, 2) else 0), 1, 1, []) for i in range(4)]
    coins += [centred(col + 0.5, 13.2, 1, 1, []) for col in range(21, 24)]
    coins += [centred(col + 0.5, 12.2, 1, 1, []) for col in range(39, 43)]

    groups = [
        # The heroes' sprites are 2 x 3 tiles, placed by their centre: the
        # rectangles stand on the ground as the heroes do.
        ("heroes", [("type", "player")], [
            (48, 448, 64, 96, [("playerType", "fighter"), ("active", "true")]),
            (96, 448, 64, 96, [("playerType", "magician")]),
        ]),
        # Walking scarabs (sheets of 2 x 2 tiles, anchored at their centre),
        # past the climbing lessons: a snapping one between the slide and the
        # brick wall that pays coins every second or third beating, and a
        # patroller behind the wall, before the gate.
        ("enemies", [("type", "walkingEnemy"), ("walkSequence", "enemies/scarab_walk.png"),
                     ("deadSequence", "enemies/scarab_dead.png"),
                     ("fureraSequence", "enemies/dizzy_stars.png"), ("speed", "2"), ("acc", "10"),
                     ("fallAcc", "50"), ("fallSpeed", "20"), ("reverseOnCliff", "true"),
                     ("beatenSound", "audio/enemy_beaten")], [
            (3392, 480, 32, 64, []),
            (2816, 480, 32, 64, [("attackSequence", "enemies/scarab_attack.png"),
                                 ("attackDistance", "2"), ("hitSound", "audio/enemy_snap"),
                                 ("faceRight", "true"), ("hitsToReward", "2,4"),
                                 ("energyReward", "0"), ("scoreReward", "5")]),
        ]),
        # Regions act while the hero stands in them: the check point at
        # once, the others on the action button. Signs mark them.
        ("triggers", [("type", "region")], [
            (1728, 352, 64, 192, [("name", "checkPoint")]),
            (2112, 448, 64, 96, [("name", "savePoint"), ("exitMessage", "Your journey is saved"),
                                 ("image", "objects/exit_sign.png"), ("imagePos", "0,-0.5")]),
            (1792, 192, 64, 96, [("name", "teleport"), ("destination", "78,15"),
                                 ("image", "objects/exit_sign.png"), ("imagePos", "0,-0.5")]),
            # The gate opens with the golden key from the ledge.
            (3680, 448, 96, 96, [("name", "levelComplete"), ("key", "gate_key"), ("openSound", "audio/unlock"),
                                 ("image", "objects/exit_sign.png"), ("imagePos", "0,-0.5")]),
        ]),
        ("coins", [("type", "score"), ("image", "objects/coin.png"), ("valueImage", "objects/coin_value.png"),
                   ("value", "10"), ("fps", "10"), ("sound", "audio/coin")], coins),
        ("pick-ups", [], [
            centred(54.5, 8.3, 1, 1, [("type", "key"), ("image", "objects/key_gold.png"), ("key", "gate_key"),
                                      ("sound", "audio/key")]),
            centred(62.5, 11.2, 1, 1, [("type", "1up"), ("image", "objects/oneup.png"),
                                       ("takenImage", "objects/oneup_taken.png"), ("sound", "audio/oneup")]),
            # A lever past the crate, struck with a weapon, brings the silver
            # mask onto the low wall behind; it falls back after 8 seconds.
            centred(76.5, 16.5, 1, 1, [("type", "switch"), ("image", "objects/lever.png"), ("key", "lever"),
                                       ("totalOnTime", "8"), ("sound", "audio/switch"),
                                       ("tickSound", "audio/tick")]),
            centred(71, 13.4, 1, 1, [("type", "treasure"), ("image", "objects/silver_mask.png"),
                                     ("treasure", "silver_mask"), ("enabledKey", "lever"),
                                     ("sound", "audio/treasure")]),
        ]),
        ("effects", [("type", "particlesEffect")], effects),
    ]
    groups += make_decor.tutorial_first_groups(centred)

    write_level(os.path.join(folder, "tutorial_first.tmx"), w, h,
                [("keys", "gate_key"), ("music", "audio/level1"), ("skyline", "levels/sky_tutorial.tmx")],
                (tiles, tiles2, flags, flags2), groups)


def make_sky_tutorial(folder):
    """The skyline behind the levels: sky, clouds, far towers and the city
    below, as high as the levels, so that it moves up and down with them
    row for row (its towers stand just over the levels' back walls) and
    fills every device's view."""
    w, h = 40, 20 + HEADROOM
    top = HEADROOM
    sky = Grid(w, h, 0)
    # The darkest tone over the headroom, then the three tones downwards.
    for row in range(top + 7):
        sky.rect(0, row, w, 1, min(2, max(0, row - top) * 3 // 7) * COLUMNS)
    for col in range(2, w - 1, 9):
        sky.set(col, top + 1, 1)
        sky.set(col + 1, top + 1, 2)
    for col in range(6, w - 1, 11):
        sky.set(col, 1, 1)
        sky.set(col + 1, 1, 2)
    for col in range(w):
        sky.set(col, top + 7, 3 * COLUMNS + col % COLUMNS)
    sky.rect(0, top + 8, w, h - top - 8, 4 * COLUMNS)
    text = map_header(w, h, 2, 1)
    text += tileset_xml(1, "tiles", "skyline.png", COLUMNS, 40, 256, 160)
    text += layer_xml(1, "tiles", sky, 1)
    text += "</map>\n"
    write(os.path.join(folder, "sky_tutorial.tmx"), text)


def main(root):
    folder = os.path.join(root, "Content-hires", "levels")
    os.makedirs(folder, exist_ok=True)
    make_tiles_picture(os.path.join(folder, "tiles.png"))
    make_flags_picture(os.path.join(folder, "flags.png"))
    make_sky_picture(os.path.join(folder, "skyline.png"))
    make_tutorial_first(folder)
    make_sky_tutorial(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
