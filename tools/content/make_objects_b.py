#!/usr/bin/python3
"""Draws the pictures of the level objects that guard, open and reveal the
way: the gate, the guard, the friend, the magic orb, the smashable jar and
crate, the tip arrow, the speech pictures, the sparkles, sparks and score
sprites, and the market map a friend shows full screen.

Every sheet is one row of frames with its ".dim" (columns, rows, anchor),
drawn from simple shapes at four times the size and scaled down, so edges
are smooth and the alpha is real (with the helpers of make_objects.py).
Frame layouts are those the objects read:

- objects/gate.png: a portcullis 32 x 96, anchored at its bottom edge (a
  gate's height is its lower edge);
- objects/guard.png (2 idle frames) and objects/guard_block.png (3 frames,
  the spear lowered across the way), 64 x 96, anchored at the centre;
- objects/friend.png: 64 x 96, frames rest, mouth open, mouth wide, eyes
  closed;
- objects/magic_orb.png: 64 x 64, frames 0-3 open (a pulsing glow), 4-5
  closed (dark, sealed), 6-9 hit (a flash that fades);
- objects/jar.png (32 x 64) and objects/crate.png (64 x 96): whole, damaged,
  broken;
- objects/tip_arrow.png: 4 frames 32 x 48 of an arrow bobbing downward,
  anchored at its tip;
- objects/coin_bubble.png, objects/map_bubble.png: pictures for speech
  bubbles, anchored at their bottom centre;
- objects/star_particle.png: a sparkle, 32 x 32 (the smashable objects'
  default spark, enemies/strike_particle.png, is the enemies' own);
  objects/score_100.png, objects/score_300.png: the score sprites of a
  broken object;
- ui/market_map.png: a drawn map of the market, 512 x 320.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_objects import S, canvas as big, save, sheet, shrink as small  # noqa: E402

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

IRON = (70, 72, 80, 255)
IRON_LIGHT = (120, 124, 136, 255)
WOOD = (150, 100, 48, 255)
WOOD_DARK = (96, 62, 30, 255)
SKIN = (232, 190, 150, 255)
INK = (40, 30, 28, 255)


def box(x0, y0, x1, y1):
    return (x0 * S, y0 * S, x1 * S, y1 * S)


def pts(*points):
    return [(x * S, y * S) for x, y in points]


# ---------------------------------------------------------------- the gate

def make_gate(root):
    image, draw = big(32, 96)
    for x in (4, 13, 22):
        draw.rectangle(box(x, 0, x + 5, 90), fill=IRON, outline=IRON_LIGHT, width=S)
        draw.polygon(pts((x, 90), (x + 5, 90), (x + 2.5, 96)), fill=IRON)
    for y in (8, 30, 52, 74):
        draw.rectangle(box(0, y, 31, y + 5), fill=IRON, outline=IRON_LIGHT, width=S)
        for x in (6, 15, 24):
            draw.ellipse(box(x - 1, y + 1, x + 2, y + 4), fill=IRON_LIGHT)
    save(root, "objects/gate.png", small(image, 32, 96), "1,1,0.5,1.0")


# ---------------------------------------------------------------- the figures

def figure(draw, robe, hat, arms, mouth=0, eyes_closed=False, bob=0):
    """A person seen from the front, 64 x 96, standing on the bottom edge."""
    y = bob
    draw.polygon(pts((18, 44 + y), (46, 44 + y), (52, 94), (12, 94)), fill=robe)
    draw.rectangle(box(20, 60 + y, 44, 64 + y), fill=(90, 60, 40, 255))
    for side, (upper, lower) in zip((-1, 1), arms):
        sx, sy = 32 + side * 14, 48 + y
        ex = sx + side * 8 * math.sin(math.radians(upper))
        ey = sy + 14 * math.cos(math.radians(upper))
        hx = ex + side * 8 * math.sin(math.radians(lower))
        hy = ey + 12 * math.cos(math.radians(lower))
        draw.line(pts((sx, sy), (ex, ey), (hx, hy)), fill=robe, width=7 * S, joint="curve")
        draw.ellipse(box(hx - 3.5, hy - 3.5, hx + 3.5, hy + 3.5), fill=SKIN)
    draw.ellipse(box(21, 18 + y, 43, 44 + y), fill=SKIN)
    if eyes_closed:
        for ex in (27, 37):
            draw.line(pts((ex - 2.5, 30 + y), (ex + 2.5, 30 + y)), fill=INK, width=S)
    else:
        for ex in (27, 37):
            draw.ellipse(box(ex - 2, 28 + y, ex + 2, 32 + y), fill=INK)
    if mouth == 0:
        draw.line(pts((29, 38 + y), (35, 38 + y)), fill=INK, width=S)
    else:
        h = 2 + mouth * 2
        draw.ellipse(box(29, 37 + y - h / 2, 35, 37 + y + h / 2), fill=(120, 40, 40, 255))
    if hat == "helmet":
        draw.pieslice(box(19, 12 + y, 45, 38 + y), 180, 360, fill=IRON_LIGHT)
        draw.rectangle(box(30, 6 + y, 34, 14 + y), fill=(190, 40, 40, 255))
    else:
        draw.polygon(pts((18, 24 + y), (46, 24 + y), (32, 8 + y)), fill=hat)


def make_guard(root):
    robe = (60, 90, 140, 255)
    idle = []
    for bob in (0, 1):
        image, draw = big(64, 96)
        draw.line(pts((54, 4), (54, 94)), fill=WOOD_DARK, width=3 * S)
        draw.polygon(pts((51, 10), (57, 10), (54, 0)), fill=IRON_LIGHT)
        figure(draw, robe, "helmet", ((-20, -10), (40, 60)), bob=bob)
        idle.append(small(image, 64, 96))
    save(root, "objects/guard.png", sheet(idle), "2,1,0.5,0.5")

    block = []
    for step in range(3):
        image, draw = big(64, 96)
        angle = 30 + step * 30  # the spear comes down across the way
        a = math.radians(angle)
        cx, cy = 44, 56
        tip = (cx + 40 * math.sin(a) * 0.55, cy - 40 * math.cos(a))
        tail = (cx - 30 * math.sin(a) * 0.55, cy + 30 * math.cos(a))
        figure(draw, robe, "helmet", ((-20, -10), (80 + step * 20, 30)), mouth=step % 2)
        draw.line(pts(tail, tip), fill=WOOD_DARK, width=3 * S)
        draw.ellipse(box(tip[0] - 3, tip[1] - 3, tip[0] + 3, tip[1] + 3), fill=IRON_LIGHT)
        block.append(small(image, 64, 96))
    save(root, "objects/guard_block.png", sheet(block), "3,1,0.5,0.5")


def make_friend(root):
    robe = (180, 120, 50, 255)
    hat = (120, 60, 110, 255)
    frames = []
    for mouth, closed in ((0, False), (1, False), (2, False), (0, True)):
        image, draw = big(64, 96)
        figure(draw, robe, hat, ((-25, -15), (25, 15)), mouth=mouth, eyes_closed=closed)
        frames.append(small(image, 64, 96))
    save(root, "objects/friend.png", sheet(frames), "4,1,0.5,0.5")


# ---------------------------------------------------------------- the orb

def make_orb(root):
    frames = []

    def orb(glow, core, ring, seal=False, flash=0.0):
        image = Image.new("RGBA", (64 * S, 64 * S), (0, 0, 0, 0))
        halo = Image.new("RGBA", image.size, (0, 0, 0, 0))
        hd = ImageDraw.Draw(halo)
        r = 20 + glow
        hd.ellipse(box(32 - r, 32 - r, 32 + r, 32 + r), fill=ring[:3] + (int(90 + 120 * flash),))
        halo = halo.filter(ImageFilter.GaussianBlur(4 * S))
        image.alpha_composite(halo)
        draw = ImageDraw.Draw(image)
        draw.ellipse(box(16, 16, 48, 48), fill=core, outline=ring, width=2 * S)
        draw.ellipse(box(22, 20, 30, 28), fill=(255, 255, 255, 170))
        if seal:
            draw.rectangle(box(26, 30, 38, 40), fill=IRON, outline=IRON_LIGHT, width=S)
            draw.arc(box(28, 22, 36, 34), 180, 360, fill=IRON_LIGHT, width=2 * S)
        if flash > 0:
            for k in range(8):
                a = math.radians(k * 45 + 22)
                draw.line(pts((32 + 18 * math.cos(a), 32 + 18 * math.sin(a)),
                              (32 + (22 + 8 * flash) * math.cos(a), 32 + (22 + 8 * flash) * math.sin(a))),
                          fill=(255, 250, 200, int(255 * flash)), width=2 * S)
        return small(image, 64, 64)

    for glow in (0, 3, 6, 3):  # open: a pulse
        frames.append(orb(glow, (90, 150, 240, 255), (170, 220, 255, 255)))
    for glow in (0, 1):  # closed: dark and sealed
        frames.append(orb(glow, (50, 50, 70, 255), (90, 90, 110, 255), seal=True))
    for flash in (1.0, 0.75, 0.5, 0.25):  # hit: a flash that fades
        frames.append(orb(8, (220, 240, 255, 255), (255, 255, 255, 255), flash=flash))
    save(root, "objects/magic_orb.png", sheet(frames), "10,1,0.5,0.5")


# ---------------------------------------------------------------- smashables

def cracks(draw, w, h, amount):
    lines = [((0.5, 0.1), (0.4, 0.4), (0.55, 0.6)), ((0.2, 0.5), (0.4, 0.55), (0.35, 0.8)),
             ((0.8, 0.3), (0.6, 0.45), (0.7, 0.7))]
    for line in lines[:amount]:
        draw.line(pts(*[(x * w, y * h) for x, y in line]), fill=INK, width=S)


def make_jar(root):
    frames = []
    clay = (196, 110, 60, 255)
    for state in range(3):
        image, draw = big(32, 64)
        if state < 2:
            draw.ellipse(box(3, 24, 29, 62), fill=clay, outline=(130, 70, 36, 255), width=S)
            draw.rectangle(box(10, 14, 22, 28), fill=clay, outline=(130, 70, 36, 255), width=S)
            draw.rectangle(box(8, 12, 24, 16), fill=(160, 90, 48, 255))
            draw.line(pts((6, 40), (26, 40)), fill=(230, 180, 100, 255), width=2 * S)
            if state == 1:
                cracks(draw, 32, 64, 3)
        else:
            for x, y, r in ((8, 58, 5), (18, 60, 4), (25, 57, 5), (14, 54, 3)):
                draw.polygon(pts((x - r, y + 3), (x, y - r), (x + r, y + 2)), fill=clay)
        frames.append(small(image, 32, 64))
    save(root, "objects/jar.png", sheet(frames), "3,1,0.5,0.5")


def make_crate(root):
    frames = []
    for state in range(3):
        image, draw = big(64, 96)
        if state < 2:
            draw.rectangle(box(2, 34, 62, 94), fill=WOOD, outline=WOOD_DARK, width=2 * S)
            draw.line(pts((4, 36), (60, 92)), fill=WOOD_DARK, width=3 * S)
            draw.line(pts((60, 36), (4, 92)), fill=WOOD_DARK, width=3 * S)
            draw.rectangle(box(6, 26, 58, 34), fill=(200, 60, 50, 255))  # a cloth on top
            if state == 1:
                cracks(draw, 64, 96, 3)
        else:
            for x in range(4, 60, 12):
                draw.polygon(pts((x, 94), (x + 10, 94), (x + 6, 84)), fill=WOOD)
        frames.append(small(image, 64, 96))
    save(root, "objects/crate.png", sheet(frames), "3,1,0.5,0.5")


# ---------------------------------------------------------------- tips, bubbles, particles

def make_tip_arrow(root):
    frames = []
    for bob in (0, 2, 4, 2):
        image, draw = big(32, 48)
        y = bob
        draw.rectangle(box(12, 4 + y, 20, 26 + y), fill=(250, 220, 60, 255), outline=INK, width=S)
        draw.polygon(pts((4, 26 + y), (28, 26 + y), (16, 42 + y)), fill=(250, 220, 60, 255), outline=INK)
        frames.append(small(image, 32, 48))
    save(root, "objects/tip_arrow.png", sheet(frames), "4,1,0.5,1.0")


def make_bubbles(root):
    image, draw = big(64, 48)
    draw.ellipse(box(8, 14, 40, 44), fill=(120, 80, 40, 255))  # a purse
    draw.rectangle(box(18, 8, 30, 16), fill=(100, 66, 32, 255))
    for x, y in ((40, 30), (50, 36), (46, 24)):
        draw.ellipse(box(x - 6, y - 6, x + 6, y + 6), fill=(250, 210, 60, 255), outline=(170, 120, 20, 255), width=S)
    save(root, "objects/coin_bubble.png", small(image, 64, 48), "1,1,0.5,1.0")

    image, draw = big(64, 48)
    draw.rectangle(box(4, 6, 60, 44), fill=(236, 220, 180, 255), outline=(150, 120, 80, 255), width=S)
    draw.line(pts((10, 36), (24, 22), (36, 30), (54, 12)), fill=(180, 40, 40, 255), width=2 * S)
    draw.line(pts((50, 10), (58, 18)), fill=INK, width=2 * S)
    draw.line(pts((58, 10), (50, 18)), fill=INK, width=2 * S)
    save(root, "objects/map_bubble.png", small(image, 64, 48), "1,1,0.5,1.0")


def star(colour, core, points=4):
    image, draw = big(32, 32)
    c = 16
    for k in range(points * 2):
        a = math.radians(k * 180 / points)
        length = 15 if k % 2 == 0 else 7
        tip = (c + length * math.cos(a), c + length * math.sin(a))
        draw.polygon(pts(tip, (c + 3 * math.cos(a + 1.57), c + 3 * math.sin(a + 1.57)),
                         (c + 3 * math.cos(a - 1.57), c + 3 * math.sin(a - 1.57))), fill=colour)
    draw.ellipse(box(c - 4, c - 4, c + 4, c + 4), fill=core)
    return small(image, 32, 32)


def make_particles(root):
    save(root, "objects/star_particle.png", star((255, 240, 150, 255), (255, 255, 255, 255)), "1,1,0.5,0.5")
    font = ImageFont.truetype(BOLD, 26 * S)
    for value, colour in ((100, (250, 230, 90, 255)), (300, (120, 230, 255, 255))):
        image, draw = big(64, 32)
        draw.text((32 * S, 16 * S), str(value), font=font, anchor="mm", fill=colour,
                  stroke_width=2 * S, stroke_fill=INK)
        save(root, "objects/score_%d.png" % value, small(image, 64, 32), "1,1,0.5,0.5")


def make_market_map(root):
    w, h = 512, 320
    image, draw = big(w, h)
    draw.rectangle(box(0, 0, w - 1, h - 1), fill=(232, 214, 170, 255), outline=(140, 100, 60, 255), width=6 * S)
    draw.line(pts((30, 250), (120, 250), (200, 200), (300, 230), (400, 170), (480, 170)),
              fill=(160, 120, 80, 255), width=14 * S, joint="curve")
    for x, y, label in ((60, 210, "gate"), (170, 160, "guard"), (300, 190, "orb"), (430, 130, "well")):
        draw.rectangle(box(x - 18, y - 18, x + 18, y + 18), fill=(200, 150, 100, 255), outline=INK, width=2 * S)
        draw.polygon(pts((x - 24, y - 18), (x + 24, y - 18), (x, y - 38)), fill=(170, 70, 50, 255))
        font = ImageFont.truetype(BOLD, 16 * S)
        draw.text((x * S, (y + 32) * S), label, font=font, anchor="mm", fill=INK)
    draw.line(pts((440, 60), (470, 90)), fill=(180, 40, 40, 255), width=5 * S)
    draw.line(pts((470, 60), (440, 90)), fill=(180, 40, 40, 255), width=5 * S)
    font = ImageFont.truetype(BOLD, 28 * S)
    draw.text((w / 2 * S, 40 * S), "Market Lane", font=font, anchor="mm", fill=INK)
    save(root, "ui/market_map.png", small(image, w, h), "1,1,0.5,0.5")


def main(root):
    make_gate(root)
    make_guard(root)
    make_friend(root)
    make_orb(root)
    make_jar(root)
    make_crate(root)
    make_tip_arrow(root)
    make_bubbles(root)
    make_particles(root)
    make_market_map(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
