#!/usr/bin/python3
"""Draws the enemies' sprite sheets, each with its ".dim" (columns, rows and
the anchor as fractions of a frame), and writes their sounds.

Sheets go under Content-hires/ (enemies/ and objects/), frames face right or
down as the game expects; sounds go under Content/audio/ as 16-bit mono WAV
at 22050 Hz, made with the synthesis helpers of make_audio.py. Everything is
drawn from simple shapes with fixed seeds, so a rerun gives the same files.
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_audio  # noqa: E402  (the sound helpers)
from make_audio import concat, mix, noise, tone  # noqa: E402


def save_sheet(root, name, image, columns, rows, anchor=(0.5, 0.5)):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    with open(path + ".dim", "w", newline="\n") as out:
        out.write("%d,%d,%g,%g\n" % (columns, rows, anchor[0], anchor[1]))


def polar(cx, cy, radius, angle):
    return (cx + radius * math.cos(angle), cy + radius * math.sin(angle))


# ---------------------------------------------------------------- arrows

def arrow_points(angle, cx=16, cy=16, length=26):
    """Shaft, head and fletching of an arrow pointing along the angle."""
    tip = polar(cx, cy, length / 2, angle)
    tail = polar(cx, cy, -length / 2, angle)
    head_l = polar(tip[0], tip[1], -7, angle - 0.45)
    head_r = polar(tip[0], tip[1], -7, angle + 0.45)
    fl = [polar(tail[0], tail[1], 5, angle + s * 2.4) for s in (-1, 1)]
    return tip, tail, head_l, head_r, fl


def arrows(root):
    """Frame 0 flies right (the throwers' arrows), 1 down-right, 2 down (the
    archer's); 32 x 32, anchored at the centre. The sprite is mirrored for
    arrows that fly left."""
    sheet = Image.new("RGBA", (96, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for frame, angle in enumerate((0.0, math.pi / 4, math.pi / 2)):
        ox = frame * 32
        tip, tail, head_l, head_r, fl = arrow_points(angle)
        shift = lambda p: (p[0] + ox, p[1])  # noqa: E731
        draw.line([shift(tail), shift(tip)], fill=(120, 80, 40, 255), width=3)
        draw.polygon([shift(tip), shift(head_l), shift(head_r)], fill=(200, 200, 210, 255),
                     outline=(90, 90, 100, 255))
        for f in fl:
            draw.line([shift(tail), shift(f)], fill=(220, 60, 50, 255), width=3)
    save_sheet(root, "enemies/arrow.png", sheet, 3, 1)


# ---------------------------------------------------------------- archer

def archer(root):
    """An archer leaning out of a dark niche, 64 x 64 frames in three rows of
    four: throwing down-left (0-3), down (4-7) and down-right (8-11). Each
    row draws the bow and lets go on its last frame."""
    sheet = Image.new("RGBA", (256, 192), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    aims = (math.pi * 3 / 4, math.pi / 2, math.pi / 4)
    for row, aim in enumerate(aims):
        for step in range(4):
            ox, oy = step * 64, row * 64
            cx, cy = ox + 32, oy + 26
            # Niche and hood.
            draw.rounded_rectangle([ox + 6, oy + 2, ox + 57, oy + 61], 14, fill=(28, 22, 34, 230))
            draw.ellipse([cx - 12, cy - 18, cx + 12, cy + 6], fill=(70, 90, 60, 255))
            draw.ellipse([cx - 7, cy - 10, cx + 7, cy + 3], fill=(225, 185, 150, 255))
            for side in (-3, 3):
                draw.ellipse([cx + side - 1, cy - 6, cx + side + 1, cy - 4], fill=(20, 20, 20, 255))
            draw.polygon([(cx - 14, cy + 4), (cx + 14, cy + 4), (cx + 18, oy + 60), (cx - 18, oy + 60)],
                         fill=(60, 80, 50, 255))
            # The bow across the aim, drawn further each step.
            pull = 3 + step * 3
            hx, hy = polar(cx, cy + 14, 14, aim)
            across = aim + math.pi / 2
            end_a = polar(hx, hy, 13, across)
            end_b = polar(hx, hy, -13, across)
            draw.line([end_a, polar(hx, hy, 5, aim), end_b], fill=(140, 90, 40, 255), width=3)
            nock = polar(hx, hy, -pull, aim)
            if step < 3:
                draw.line([end_a, nock, end_b], fill=(230, 230, 230, 255), width=1)
                draw.line([nock, polar(nock[0], nock[1], 16, aim)], fill=(120, 80, 40, 255), width=2)
            else:
                draw.line([end_a, end_b], fill=(230, 230, 230, 255), width=1)
            draw.ellipse([nock[0] - 3, nock[1] - 3, nock[0] + 3, nock[1] + 3], fill=(225, 185, 150, 255))
    save_sheet(root, "enemies/archer.png", sheet, 4, 3)


# ---------------------------------------------------------------- boulder

def boulder(root):
    """A rolling stone, eight frames of 32 x 32 turning by 45 degrees each
    (the game steps through them as the stone rolls)."""
    sheet = Image.new("RGBA", (256, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    rng = random.Random(11)
    spots = [(rng.uniform(0, 2 * math.pi), rng.uniform(3, 10), rng.uniform(1.5, 3)) for _ in range(6)]
    for frame in range(8):
        ox = frame * 32
        cx, cy = ox + 16, 16
        turn = frame * math.pi / 4
        draw.ellipse([cx - 14, cy - 14, cx + 14, cy + 14], fill=(130, 118, 100, 255),
                     outline=(80, 70, 60, 255), width=2)
        for angle, radius, r in spots:
            x, y = polar(cx, cy, radius, angle + turn)
            draw.ellipse([x - r, y - r, x + r, y + r], fill=(100, 90, 76, 255))
        a, b = polar(cx, cy, 11, turn), polar(cx, cy, -11, turn)
        draw.line([a, b], fill=(90, 80, 66, 255), width=2)
    save_sheet(root, "enemies/boulder.png", sheet, 8, 1)


# ---------------------------------------------------------------- falling block

def stone_block(draw, ox, oy, dx=0, dy=0, cracks=1):
    x0, y0 = ox + 4 + dx, oy + 4 + dy
    draw.rectangle([x0, y0, x0 + 55, y0 + 55], fill=(150, 136, 112, 255), outline=(90, 80, 64, 255), width=3)
    draw.line([x0 + 3, y0 + 27, x0 + 52, y0 + 27], fill=(110, 98, 80, 255), width=2)
    draw.line([x0 + 20, y0 + 3, x0 + 20, y0 + 27], fill=(110, 98, 80, 255), width=2)
    draw.line([x0 + 38, y0 + 27, x0 + 38, y0 + 52], fill=(110, 98, 80, 255), width=2)
    for i in range(cracks):
        sx = x0 + 12 + i * 14
        draw.line([(sx, y0 + 8), (sx + 6, y0 + 18), (sx + 2, y0 + 30), (sx + 8, y0 + 44)],
                  fill=(70, 60, 50, 255), width=1)


def falling_block(root):
    """A stone block, 64 x 64 frames: 0 hanging, 1-2 shaking as it falls,
    3-5 breaking apart on the ground."""
    sheet = Image.new("RGBA", (384, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    stone_block(draw, 0, 0)
    stone_block(draw, 64, 0, dx=-1, cracks=2)
    stone_block(draw, 128, 0, dx=1, cracks=2)
    rng = random.Random(12)
    for n, spread in enumerate((4, 10, 18)):
        ox = (3 + n) * 64
        alpha = 255 - n * 70
        for piece in range(6):
            px = ox + 8 + (piece % 3) * 16 + rng.randint(-2, 2) + (piece % 3 - 1) * spread
            py = 18 + (piece // 3) * 18 + spread + rng.randint(-2, 2)
            size = 14 - n * 2
            # Each piece stays inside its own frame.
            px = max(ox + 1, min(px, ox + 62 - size))
            py = max(1, min(py, 62 - size))
            draw.polygon([(px, py), (px + size, py + 2), (px + size - 2, py + size), (px + 1, py + size - 3)],
                         fill=(150, 136, 112, alpha), outline=(90, 80, 64, alpha))
    save_sheet(root, "enemies/falling_block.png", sheet, 6, 1)


def stone_chip(root):
    """A chip of stone for the burst of a landing block, 16 x 16."""
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.polygon([(2, 4), (12, 1), (15, 9), (8, 15), (1, 11)], fill=(150, 136, 112, 255), outline=(90, 80, 64, 255))
    save_sheet(root, "enemies/stone_chip.png", image, 1, 1)


# ---------------------------------------------------------------- fire

def flame(draw, ox, oy, phase, rng):
    """One flame of 64 x 64 whose base stands on the frame's bottom edge."""
    for layer, (colour, scale) in enumerate((((200, 40, 10, 230), 1.0), ((250, 130, 20, 240), 0.7),
                                             ((255, 230, 120, 250), 0.4))):
        points = []
        for i in range(13):
            t = i / 12.0
            x = ox + 32 + (t - 0.5) * 56 * scale
            sway = math.sin(phase + t * 5 + layer) * 5 * scale
            height = (math.sin(t * math.pi) ** 0.8) * (52 + 8 * math.sin(phase * 2 + t * 9)) * scale
            points.append((x + sway, oy + 63 - height))
        points += [(ox + 32 + 28 * scale, oy + 63), (ox + 32 - 28 * scale, oy + 63)]
        draw.polygon(points, fill=colour)
    for _ in range(3):
        x, y = ox + rng.randint(14, 50), oy + rng.randint(8, 30)
        draw.ellipse([x - 1, y - 1, x + 1, y + 1], fill=(255, 220, 120, 220))


def ground_fire(root):
    """Flames of burning ground, 8 frames of 64 x 64 (two tiles each way) in
    4 columns and 2 rows, anchored at the top left: the fire draws each
    flame from the top-left corner of its cell."""
    sheet = Image.new("RGBA", (256, 128), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    rng = random.Random(13)
    for frame in range(8):
        flame(draw, (frame % 4) * 64, (frame // 4) * 64, frame / 8.0 * 2 * math.pi, rng)
    save_sheet(root, "enemies/grnd_fire.png", sheet, 4, 2, anchor=(0, 0))


def fire_particle(root):
    """A spark rising from the fire, 16 x 16, a soft orange dot."""
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    for y in range(16):
        for x in range(16):
            r = math.hypot(x - 7.5, y - 7.5) / 7.5
            if r < 1.0:
                a = int(255 * (1.0 - r) ** 1.5)
                image.putpixel((x, y), (255, int(200 - 120 * r), int(80 - 70 * r), a))
    save_sheet(root, "objects/fire_particle.png", image, 1, 1)


# ---------------------------------------------------------------- sounds

SOUNDS = {
    # A thrower's arrow leaving the wall, and the archer's bow.
    "arrow_shot": lambda: mix(noise(0.25, 0.35, seed=21, lowpass=0.6, attack=0.002, release=0.9),
                              tone(900, 500, 0.12, "sine", 0.15)),
    "bow": lambda: mix(tone(230, 170, 0.3, "triangle", 0.45, attack=0.002, release=0.8),
                       noise(0.12, 0.2, seed=22, lowpass=0.4, attack=0.001)),
    # A boulder hitting the ground or a wall.
    "boulder": lambda: mix(tone(95, 45, 0.25, "sine", 0.6, attack=0.002, release=0.7),
                           noise(0.2, 0.35, seed=23, lowpass=0.08, attack=0.001)),
    # A block coming loose, and its landing.
    "rumble": lambda: mix(noise(0.6, 0.4, seed=24, lowpass=0.04, attack=0.05, release=0.5),
                          tone(60, 50, 0.6, "sine", 0.2)),
    "crash": lambda: concat(mix(noise(0.5, 0.6, seed=25, lowpass=0.25, attack=0.001, release=0.9),
                                tone(70, 35, 0.5, "sine", 0.4, attack=0.001))),
}


def sounds(root):
    audio = os.path.join(root, "Content", "audio")
    os.makedirs(audio, exist_ok=True)
    for name, make in SOUNDS.items():
        make_audio.write_wav(os.path.join(audio, name + ".wav"), make())


def main(root):
    arrows(root)
    archer(root)
    boulder(root)
    falling_block(root)
    stone_chip(root)
    ground_fire(root)
    fire_particle(root)
    sounds(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
