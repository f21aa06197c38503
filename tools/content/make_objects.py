#!/usr/bin/python3
"""Draws the pictures of the level objects, each a sprite sheet under
Content-hires/objects/ with its ".dim" (columns, rows, anchor x, anchor y):

- spark.png: a glowing ember, the particle of the fire and torch effects
  and the sparkles of tour and shop regions;
- exit_sign.png: the marker of a region, locked (a padlock) and open (an
  arrow);
- key_gold.png, key_silver.png: keys, a glint running along them;
- oneup.png, oneup_taken.png: an extra life (a heart that swells) and the
  ring of light it leaves when taken;
- coin.png, coin_value.png: a turning coin and its "+10";
- lever.png: a lever from off to on;
- silver_mask.png: a treasure, the silver mask.

The pictures are drawn at four times their size and scaled down, so their
edges are smooth and their alpha is real (the pick-ups are touched where
they are drawn).
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

S = 4  # drawing scale
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GOLD = (240, 196, 60, 255)
GOLD_DARK = (170, 120, 30, 255)


def canvas(width, height):
    big = Image.new("RGBA", (width * S, height * S), (0, 0, 0, 0))
    return big, ImageDraw.Draw(big)


def shrink(big, width, height):
    return big.resize((width, height), Image.LANCZOS)


def sheet(frames):
    """Frames of equal size side by side, one row."""
    width, height = frames[0].size
    out = Image.new("RGBA", (width * len(frames), height), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        out.paste(frame, (i * width, 0))
    return out


def make_spark(root):
    """An ember: a yellow core in an orange glow."""
    big, draw = canvas(16, 16)
    c = 8 * S
    draw.ellipse((c - 7 * S, c - 7 * S, c + 7 * S, c + 7 * S), fill=(250, 120, 20, 120))
    big = big.filter(ImageFilter.GaussianBlur(2 * S))
    draw = ImageDraw.Draw(big)
    draw.ellipse((c - 3 * S, c - 3 * S, c + 3 * S, c + 3 * S), fill=(255, 220, 110, 255))
    save(root, "objects/spark.png", shrink(big, 16, 16), "1,1,0.5,0.5")


def make_exit_sign(root):
    """The marker of a region: a wooden sign on a post, frame 0 with a
    closed padlock (the region is locked), frame 1 with a green arrow."""
    frames = []
    for unlocked in (False, True):
        big, draw = canvas(48, 48)
        draw.rectangle((22 * S, 26 * S, 26 * S, 47 * S), fill=(110, 70, 36, 255))
        draw.rounded_rectangle((4 * S, 4 * S, 44 * S, 30 * S), radius=4 * S, fill=(168, 116, 60, 255),
                               outline=(96, 60, 28, 255), width=2 * S)
        if unlocked:
            draw.polygon([(12 * S, 14 * S), (26 * S, 14 * S), (26 * S, 9 * S), (37 * S, 17 * S),
                          (26 * S, 25 * S), (26 * S, 20 * S), (12 * S, 20 * S)], fill=(60, 190, 70, 255),
                         outline=(30, 110, 40, 255))
        else:
            draw.arc((18 * S, 7 * S, 30 * S, 21 * S), 180, 360, fill=(200, 200, 210, 255), width=2 * S)
            draw.line((18 * S, 14 * S, 18 * S, 16 * S), fill=(200, 200, 210, 255), width=2 * S)
            draw.line((30 * S, 14 * S, 30 * S, 16 * S), fill=(200, 200, 210, 255), width=2 * S)
            draw.rounded_rectangle((15 * S, 15 * S, 33 * S, 27 * S), radius=2 * S, fill=(220, 180, 60, 255),
                                   outline=(140, 100, 30, 255), width=S)
            draw.ellipse((22 * S, 18 * S, 26 * S, 22 * S), fill=(70, 50, 20, 255))
        frames.append(shrink(big, 48, 48))
    save(root, "objects/exit_sign.png", sheet(frames), "2,1,0.5,1.0")


def glint(draw, x, y, r):
    """A white four-pointed twinkle at (x, y) in picture pixels."""
    x, y, r = x * S, y * S, r * S
    draw.polygon([(x - r, y), (x - r / 5, y - r / 5), (x, y - r), (x + r / 5, y - r / 5), (x + r, y),
                  (x + r / 5, y + r / 5), (x, y + r), (x - r / 5, y + r / 5)], fill=(255, 255, 240, 255))


def make_key(root, name, metal, dark):
    """A key lying in the level, 4 frames of 32 x 32: a glint runs along it."""
    frames = []
    for i in range(4):
        big, draw = canvas(32, 32)
        draw.ellipse((3 * S, 9 * S, 15 * S, 21 * S), outline=dark, width=4 * S)
        draw.ellipse((4 * S, 10 * S, 14 * S, 20 * S), outline=metal, width=2 * S)
        draw.rectangle((14 * S, 13 * S, 29 * S, 17 * S), fill=metal, outline=dark, width=S)
        for tx in (21, 26):
            draw.rectangle((tx * S, 17 * S, (tx + 3) * S, 23 * S), fill=metal, outline=dark, width=S)
        glint(draw, 6 + i * 7, 12 + (i % 2) * 3, 4)
        frames.append(shrink(big, 32, 32))
    save(root, "objects/%s.png" % name, sheet(frames), "4,1,0.5,0.5")


def heart(draw, cx, cy, r, fill, outline=None, width=0):
    draw.ellipse((cx - r, cy - r * 0.9, cx, cy + r * 0.1), fill=fill)
    draw.ellipse((cx, cy - r * 0.9, cx + r, cy + r * 0.1), fill=fill)
    draw.polygon([(cx - r * 0.97, cy - r * 0.2), (cx + r * 0.97, cy - r * 0.2), (cx, cy + r)], fill=fill)
    if outline:
        draw.line([(cx - r * 0.9, cy), (cx, cy + r), (cx + r * 0.9, cy)], fill=outline, width=width)


def make_oneup(root):
    """An extra life: a red heart in a golden rim that swells (4 frames of
    32 x 32), and its taken picture: a ring of light that widens and fades
    (5 frames)."""
    frames = []
    for i in range(4):
        big, draw = canvas(32, 32)
        r = (11 + i) * S
        heart(draw, 16 * S, 16 * S, r + 2 * S, GOLD)
        heart(draw, 16 * S, 16 * S, r - S, (210, 30, 50, 255))
        draw.ellipse((10 * S, 9 * S, 14 * S, 13 * S), fill=(255, 170, 180, 255))
        frames.append(shrink(big, 32, 32))
    save(root, "objects/oneup.png", sheet(frames), "4,1,0.5,0.5")
    frames = []
    for i in range(5):
        big, draw = canvas(32, 32)
        r = (6 + i * 2.5) * S
        alpha = 255 - i * 45
        draw.ellipse((16 * S - r, 16 * S - r, 16 * S + r, 16 * S + r), outline=(255, 230, 120, alpha),
                     width=int((4 - i * 0.6) * S))
        heart(draw, 16 * S, 16 * S, (8 - i * 1.5) * S, (230, 60, 80, alpha))
        frames.append(shrink(big, 32, 32))
    save(root, "objects/oneup_taken.png", sheet(frames), "5,1,0.5,0.5")


def make_coin(root):
    """A golden coin turning about its upright axis (6 frames of 24 x 24),
    and the value shown when it is taken ("+10", 32 x 16)."""
    frames = []
    for i in range(6):
        big, draw = canvas(24, 24)
        half = max(1.5, 10 * abs(math.cos(math.pi * i / 6))) * S
        c = 12 * S
        draw.ellipse((c - half, 2 * S, c + half, 22 * S), fill=GOLD_DARK)
        inner = max(0.5, half - 2 * S)
        draw.ellipse((c - inner, 4 * S, c + inner, 20 * S), fill=GOLD)
        if half > 5 * S:
            draw.rectangle((c - S, 8 * S, c + S, 16 * S), fill=GOLD_DARK)
        frames.append(shrink(big, 24, 24))
    save(root, "objects/coin.png", sheet(frames), "6,1,0.5,0.5")
    big, draw = canvas(32, 16)
    font = ImageFont.truetype(FONT, 13 * S)
    for dx, dy, fill in ((S, S, (90, 60, 10, 255)), (0, 0, (255, 230, 110, 255))):
        draw.text((16 * S + dx, 8 * S + dy), "+10", font=font, fill=fill, anchor="mm")
    save(root, "objects/coin_value.png", shrink(big, 32, 16), "1,1,0.5,0.5")


def make_lever(root):
    """A lever on a stone block, 4 frames of 32 x 32 from off (leaning left,
    a red knob) to on (leaning right, a green knob)."""
    frames = []
    for i in range(4):
        big, draw = canvas(32, 32)
        angle = math.radians(-50 + i * 100 / 3)
        knob = tuple(int(a + (b - a) * i / 3) for a, b in zip((210, 50, 40, 255), (60, 190, 70, 255)))
        pivot = (16 * S, 22 * S)
        tip = (pivot[0] + 16 * S * math.sin(angle), pivot[1] - 16 * S * math.cos(angle))
        draw.line((pivot, tip), fill=(90, 64, 40, 255), width=3 * S)
        draw.ellipse((tip[0] - 4 * S, tip[1] - 4 * S, tip[0] + 4 * S, tip[1] + 4 * S), fill=knob,
                     outline=(40, 30, 20, 255), width=S)
        draw.rectangle((5 * S, 22 * S, 27 * S, 31 * S), fill=(128, 116, 98, 255), outline=(80, 72, 60, 255),
                       width=S)
        draw.ellipse((13 * S, 19 * S, 19 * S, 25 * S), fill=(70, 70, 80, 255))
        frames.append(shrink(big, 32, 32))
    save(root, "objects/lever.png", sheet(frames), "4,1,0.5,0.5")


def make_silver_mask(root):
    """The silver mask, a treasure: 4 frames of 32 x 32, a glint crossing it."""
    frames = []
    for i in range(4):
        big, draw = canvas(32, 32)
        draw.ellipse((5 * S, 3 * S, 27 * S, 30 * S), fill=(200, 204, 214, 255), outline=(120, 124, 140, 255),
                     width=S)
        for ex in (9, 18):
            draw.ellipse((ex * S, 11 * S, (ex + 5) * S, 15 * S), fill=(30, 30, 40, 255))
        draw.line((16 * S, 14 * S, 16 * S, 21 * S), fill=(150, 154, 168, 255), width=S)
        draw.arc((11 * S, 19 * S, 21 * S, 26 * S), 20, 160, fill=(110, 110, 125, 255), width=S)
        draw.arc((7 * S, 5 * S, 25 * S, 12 * S), 200, 340, fill=GOLD, width=S)
        glint(draw, 8 + i * 6, 8 + i * 5, 4)
        frames.append(shrink(big, 32, 32))
    save(root, "objects/silver_mask.png", sheet(frames), "4,1,0.5,0.5")


def save(root, name, image, dim):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    with open(path + ".dim", "w", newline="\n") as out:
        out.write(dim + "\n")


def main(root):
    make_spark(root)
    make_exit_sign(root)
    make_key(root, "key_gold", GOLD, GOLD_DARK)
    make_key(root, "key_silver", (210, 214, 224, 255), (110, 116, 130, 255))
    make_oneup(root)
    make_coin(root)
    make_lever(root)
    make_silver_mask(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
