#!/usr/bin/python3
"""Draws the level's decor and ambient sounds, and says where the first level
places them (make_levels.py asks tutorial_first_groups for its object
groups):

- objects/water_fall.png, water_creek.png: the repeating water of waterfalls
  and creeks (power-of-two pictures that tile seamlessly both ways: the
  streaks of a fall run down, the ripples of a creek along it);
- objects/water_foam.png: the lighter half-transparent layer of a waterfall
  ("image2");
- objects/droplet.png: a drop that stretches as it falls, 4 frames;
- objects/bird.png: a bird beating its wings, 4 frames, facing right;
- objects/banner.png: a banner waving in the wind, 4 frames;
- audio/fire.wav: the crackle of a fire, looping cleanly (the water's loop
  is make_audio.py's audio/water); make_level_well.py asks
  street_well_groups for the crackle of its burning ground.

The sprites are drawn at four times their size and scaled down, so their
edges are smooth.
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_audio  # noqa: E402  (the sound helpers)
from make_enemies import save_sheet  # noqa: E402  (a sheet with its ".dim")
from make_objects import sheet  # noqa: E402  (frames side by side)

S = 4  # drawing scale


def save_picture(root, name, image):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


# ---------------------------------------------------------------- water

def periodic_water(width, height, along_x, seed, base, light, alpha):
    """Bands of light and dark water made of sines whose periods divide the
    picture, so that it repeats without a seam."""
    rng = random.Random(seed)
    waves = [(rng.randrange(1, 4), rng.randrange(1, 5), rng.uniform(0, 2 * math.pi), rng.uniform(0.4, 1.0))
             for _ in range(5)]
    picture = Image.new("RGBA", (width, height))
    pixels = picture.load()
    for y in range(height):
        for x in range(width):
            # u runs across the flow, v along it.
            u, v = (y / height, x / width) if along_x else (x / width, y / height)
            value = 0.0
            for across, along, phase, weight in waves:
                value += weight * math.sin(2 * math.pi * (across * u * 3 + along * v) + phase
                                           + 0.8 * math.sin(2 * math.pi * across * u))
            t = max(0.0, min(1.0, 0.5 + value / 5.0))
            t = t * t
            colour = tuple(int(b + (l - b) * t) for b, l in zip(base, light))
            pixels[x, y] = colour + (int(alpha[0] + (alpha[1] - alpha[0]) * t),)
    return picture


def make_water(root):
    save_picture(root, "objects/water_fall.png",
                 periodic_water(64, 128, False, 3, (40, 90, 170), (190, 225, 255), (200, 240)))
    save_picture(root, "objects/water_creek.png",
                 periodic_water(128, 64, True, 4, (40, 96, 160), (170, 215, 245), (190, 235)))
    foam = periodic_water(64, 64, False, 5, (200, 225, 255), (255, 255, 255), (0, 200))
    save_picture(root, "objects/water_foam.png", foam)


# ---------------------------------------------------------------- sprites

def make_droplet(root):
    """A drop, 16 x 16, anchored at its centre: round, then longer as it falls."""
    frames = []
    for i in range(4):
        big = Image.new("RGBA", (16 * S, 16 * S), (0, 0, 0, 0))
        draw = ImageDraw.Draw(big)
        stretch = (0, 1, 2, 1)[i]
        top, bottom = (5 - stretch) * S, (12 + stretch // 2) * S
        draw.ellipse((5 * S, top + 2 * S, 11 * S, bottom), fill=(120, 180, 240, 230))
        draw.polygon([(8 * S, top - S), (5 * S + S // 2, top + 4 * S), (10 * S + S // 2, top + 4 * S)],
                     fill=(120, 180, 240, 230))
        draw.ellipse((6 * S + S // 2, top + 4 * S, 8 * S, top + 6 * S), fill=(235, 245, 255, 255))
        frames.append(big.resize((16, 16), Image.LANCZOS))
    save_sheet(root, "objects/droplet.png", sheet(frames), 4, 1)


def make_bird(root):
    """A dark bird, 32 x 24, facing right, anchored at its centre: wings up,
    level, down, level."""
    frames = []
    for lift in (1.0, 0.2, -0.8, 0.2):
        big = Image.new("RGBA", (32 * S, 24 * S), (0, 0, 0, 0))
        draw = ImageDraw.Draw(big)
        body = (40, 36, 52, 255)
        draw.ellipse((10 * S, 10 * S, 24 * S, 16 * S), fill=body)
        draw.ellipse((21 * S, 8 * S, 27 * S, 14 * S), fill=body)
        draw.polygon([(27 * S, 10 * S), (31 * S, 11 * S), (27 * S, 12 * S)], fill=(230, 170, 40, 255))
        draw.polygon([(11 * S, 12 * S), (5 * S, 10 * S), (4 * S, 15 * S)], fill=body)
        tip = 12 - 10 * lift
        draw.polygon([(13 * S, 12 * S), (19 * S, 12 * S), (14 * S, tip * S), (9 * S, (tip + 2) * S)], fill=body)
        frames.append(big.resize((32, 24), Image.LANCZOS))
    save_sheet(root, "objects/bird.png", sheet(frames), 4, 1)


def make_banner(root):
    """A red banner with a golden sun, 32 x 64, on its rod, anchored at its
    centre; the cloth waves."""
    frames = []
    for i in range(4):
        big = Image.new("RGBA", (32 * S, 64 * S), (0, 0, 0, 0))
        draw = ImageDraw.Draw(big)
        draw.rectangle((2 * S, 2 * S, 30 * S, 4 * S), fill=(120, 80, 40, 255))
        phase = i * math.pi / 2
        left, right = [], []
        for k in range(13):
            y = 4 + k * 4.5
            sway = 1.8 * math.sin(phase + k * 0.5) * (k / 12)
            left.append(((5 + sway) * S, y * S))
            right.append(((27 + sway) * S, y * S))
        # A swallow-tailed foot.
        foot = [((27 + 1.8 * math.sin(phase + 6)) * S, 62 * S), ((16 + 1.8 * math.sin(phase + 6)) * S, 56 * S),
                ((5 + 1.8 * math.sin(phase + 6)) * S, 62 * S)]
        draw.polygon(left + foot + list(reversed(right)), fill=(170, 40, 40, 255))
        sx = 16 + 1.2 * math.sin(phase + 3)
        draw.ellipse(((sx - 6) * S, 22 * S, (sx + 6) * S, 34 * S), fill=(240, 196, 60, 255))
        for ray in range(8):
            a = ray * math.pi / 4
            draw.line(((sx + 7 * math.cos(a)) * S, (28 + 7 * math.sin(a)) * S,
                       (sx + 10 * math.cos(a)) * S, (28 + 10 * math.sin(a)) * S),
                      fill=(240, 196, 60, 255), width=S)
        frames.append(big.resize((32, 64), Image.LANCZOS))
    save_sheet(root, "objects/banner.png", sheet(frames), 4, 1)


# ---------------------------------------------------------------- sounds

def crackle(seconds, seed):
    """A low hiss of embers with pops at random moments; no fade at either
    end, so that it loops."""
    a = make_audio
    rng = random.Random(seed)
    out = a.noise(seconds, 0.12, seed=seed, lowpass=0.08, attack=0.0, release=0.0)
    n = len(out)
    for _ in range(int(seconds * 14)):
        start = rng.randrange(0, n)
        length = rng.randrange(40, 260)
        volume = rng.uniform(0.2, 0.7)
        for k in range(length):
            i = (start + k) % n  # a pop at the end wraps to the start
            out[i] += volume * rng.uniform(-1, 1) * (1 - k / length) ** 2
    return out


def make_sounds(root):
    folder = os.path.join(root, "Content", "audio")
    os.makedirs(folder, exist_ok=True)
    make_audio.write_wav(os.path.join(folder, "fire.wav"), crackle(2.0, 31))


# ---------------------------------------------------------------- the first level

def tutorial_first_groups(centred):
    """The decor of the first level, as object groups for make_levels.py
    (centred(cx, cy, width, height, properties) places an object by its
    centre and size in tiles): a waterfall out of the back wall before the
    ledge into a creek on the ground, drops from under the ledge, birds in
    the sky and one perched on the ledge, banners past the planks, and the
    sound of the water and of the embers. Nothing of it touches the heroes."""
    water = [
        # Out of the back wall's top (row 9) down to the ground (row 17).
        centred(46, 13, 2, 8, [("type", "waterfall"), ("image", "objects/water_fall.png"),
                               ("image2", "objects/water_foam.png"), ("xWrap", "true")]),
        # Running away to the right on the ground, half a tile deep.
        centred(48, 16.75, 4, 0.5, [("type", "creek_right"), ("image", "objects/water_creek.png")]),
    ]
    drops = [centred(cx, 11.1, 0, 0, [("dropSpeed", "6"), ("delay", delay)])
             for cx, delay in ((52.5, "1.5"), (55.5, "2"), (57.5, "2.5"))]
    decor = [
        # A flock in the sky over the ledge and one over the low wall.
        centred(46, 4, 18, 4, [("flying", "true"), ("speed", "2"), ("allowRotation", "true")]),
        centred(48, 3, 14, 3, [("flying", "true"), ("speed", "1.6"), ("splineLength", "4")]),
        centred(80, 3.5, 20, 3, [("flying", "true"), ("speed", "2.4")]),
        # Perched on the ledge, looking left: it flaps now and then.
        centred(57.5, 8.625, 1, 0.75, [("direction", "left"), ("loop", "false"), ("frames", "0,1,2,1,0,1,2,1"),
                                      ("minWaitInterval", "2"), ("maxWaitInterval", "5")]),
    ]
    banners = [centred(cx, 11, 1, 2, [("fps", "6"), ("loop", "true")]) for cx in (66.5, 68.5)]
    sounds = [
        centred(46, 13, 2, 2, [("filename", "audio/water"), ("fullDistance", "4"), ("fadeDistance", "14")]),
        centred(63, 16, 2, 1, [("filename", "audio/fire"), ("fullDistance", "3"), ("fadeDistance", "10")]),
    ]
    return [
        ("water", [], water),
        ("drops", [("type", "dropletSource"), ("image", "objects/droplet.png")], drops),
        ("birds", [("type", "backAnim"), ("image", "objects/bird.png"), ("fps", "10"), ("loop", "true")], decor),
        ("banners", [("type", "backAnim"), ("image", "objects/banner.png")], banners),
        ("sounds", [("type", "soundSource")], sounds),
    ]


def street_well_groups(cell):
    """The crackle of the well's burning ground, between its two fires
    (columns 14 to 17 and 22 to 24 of row 17), as object groups for
    make_level_well.py (cell(col, row) is a TMX rectangle of one cell)."""
    return [("sounds", [("type", "soundSource")], [
        cell(19, 16) + ([("filename", "audio/fire"), ("fullDistance", "5"), ("fadeDistance", "12")],),
    ])]


def main(root):
    make_water(root)
    make_droplet(root)
    make_bird(root)
    make_banner(root)
    make_sounds(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
