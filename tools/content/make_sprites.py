#!/usr/bin/python3
"""Draws the demo pictures the main menu shows while the real menu is not built:
a sprite sheet with its ".dim", an atlas with its ".info", an RGB picture with a
separate ".alpha.png" alpha picture, a tile picture and a repeating sky.
All are drawn here from simple shapes."""
import math
import os
import sys

from PIL import Image, ImageDraw


def save(root, name, image):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    return path


def write(root, name, text):
    path = os.path.join(root, "Content-hires", name)
    with open(path, "w") as out:
        out.write(text)


def walker(root):
    """Eight frames of 64 x 64, four columns and two rows, anchored at the feet."""
    sheet = Image.new("RGBA", (256, 128), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for frame in range(8):
        ox, oy = (frame % 4) * 64, (frame // 4) * 64
        phase = frame / 8.0 * 2 * math.pi
        bob = int(round(abs(math.sin(phase)) * 3))
        hip = (ox + 32, oy + 42 - bob)
        for side in (-1, 1):
            swing = math.sin(phase) * 0.6 * side
            foot = (hip[0] + int(18 * math.sin(swing)), hip[1] + int(20 * math.cos(swing)))
            draw.line([hip, foot], fill=(60, 40, 30, 255), width=5)
            hand = (hip[0] - int(14 * math.sin(swing)), hip[1] - 12 + int(12 * math.cos(swing)))
            draw.line([(hip[0], hip[1] - 16), hand], fill=(230, 190, 150, 255), width=4)
        draw.rounded_rectangle([hip[0] - 9, hip[1] - 24, hip[0] + 9, hip[1] + 2], 5, fill=(200, 60, 40, 255))
        draw.ellipse([hip[0] - 9, hip[1] - 42, hip[0] + 9, hip[1] - 24], fill=(240, 200, 160, 255))
        draw.ellipse([hip[0] + 2, hip[1] - 36, hip[0] + 5, hip[1] - 33], fill=(20, 20, 20, 255))
    save(root, "demo/walker.png", sheet)
    write(root, "demo/walker.png.dim", "4,2,0.5,1.0\n")


def atlas(root):
    """Gems (4 frames), a spinning coin (6 frames) and a banner in one picture."""
    image = Image.new("RGBA", (256, 128), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for frame in range(4):
        ox = frame * 32
        draw.polygon([(ox + 16, 2), (ox + 30, 12), (ox + 16, 30), (ox + 2, 12)], fill=(40, 170, 90, 255))
        shine = 80 + frame * 50
        draw.polygon([(ox + 16, 4), (ox + 24, 12), (ox + 16, 14), (ox + 8, 12)], fill=(shine, 255, shine, 255))
    for frame in range(6):
        ox = frame * 32
        half = max(2, int(round(abs(math.cos(frame / 6.0 * math.pi)) * 14)))
        draw.ellipse([ox + 16 - half, 34, ox + 16 + half, 62], fill=(240, 190, 40, 255), outline=(150, 100, 10, 255), width=2)
    for x in range(256):
        shade = 120 + int(60 * math.sin(x / 256.0 * math.pi))
        draw.line([(x, 72), (x, 120)], fill=(shade, 30, 50, 255))
    draw.polygon([(0, 64), (24, 96), (0, 128)], fill=(0, 0, 0, 0))
    draw.polygon([(255, 64), (232, 96), (255, 128)], fill=(0, 0, 0, 0))
    save(root, "demo/atlas.png", image)
    write(root, "demo/atlas.png.info",
          "scale=1\n"
          "gem=0 0 128 32 4 1\n"
          "coin=0 32 192 32 6 1 0.5 0.5\n"
          "banner=0 64 256 64\n")


def orb(root):
    """A colour picture without alpha, and its alpha picture: white is
    transparent, black opaque, with a soft edge."""
    size = 96
    colour = Image.new("RGB", (size, size))
    alpha = Image.new("L", (size, size))
    for y in range(size):
        for x in range(size):
            dx, dy = (x - 47.5) / 47.5, (y - 47.5) / 47.5
            r = math.sqrt(dx * dx + dy * dy)
            light = max(0.0, 1.0 - math.sqrt((dx + 0.35) ** 2 + (dy + 0.35) ** 2))
            colour.putpixel((x, y), (int(60 + 180 * light), int(90 + 150 * light), 230))
            opacity = 1.0 if r < 0.85 else max(0.0, (1.0 - r) / 0.15)
            alpha.putpixel((x, y), 255 - int(round(255 * opacity)))
    save(root, "demo/orb.png", colour)
    save(root, "demo/orb.png.alpha.png", alpha)


def tiles(root):
    """Four rows of four 32-pixel tiles: grass, earth, bricks, stones. The
    tiles of a row continue one another, so a map row of them draws as one run."""
    image = Image.new("RGBA", (128, 128), (0, 0, 0, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 127, 31], fill=(110, 70, 40, 255))
    for x in range(128):
        top = 10 + int(4 * math.sin(x / 9.0))
        draw.line([(x, 0), (x, top)], fill=(70, 170, 60, 255))
    draw.rectangle([0, 32, 127, 63], fill=(110, 70, 40, 255))
    for i in range(24):
        x, y = (i * 37) % 124, 34 + (i * 13) % 26
        draw.ellipse([x, y, x + 3, y + 2], fill=(90, 55, 30, 255))
    draw.rectangle([0, 64, 127, 95], fill=(150, 150, 160, 255))
    for row in range(4):
        y = 64 + row * 8
        draw.line([(0, y), (127, y)], fill=(90, 90, 100, 255))
        for x in range((row % 2) * 8, 128, 16):
            draw.line([(x, y), (x, y + 7)], fill=(90, 90, 100, 255))
    draw.rectangle([0, 96, 127, 127], fill=(80, 80, 90, 255))
    for i in range(10):
        x, y = (i * 29) % 116, 98 + (i * 11) % 22
        draw.ellipse([x, y, x + 10, y + 7], fill=(130, 130, 140, 255))
    save(root, "demo/tiles.png", image)


def sky(root):
    """A 128 x 64 sky that repeats both ways, for a scrolling brush."""
    image = Image.new("RGBA", (128, 64))
    for y in range(64):
        for x in range(128):
            cloud = 0.5 + 0.25 * math.sin(x / 128.0 * 2 * math.pi * 2) * math.cos(y / 64.0 * 2 * math.pi)
            cloud += 0.25 * math.sin((x + y * 2) / 128.0 * 2 * math.pi)
            c = max(0.0, min(1.0, cloud))
            image.putpixel((x, y), (int(90 + 130 * c), int(140 + 100 * c), 235, 255))
    save(root, "demo/sky.png", image)


def main(root):
    walker(root)
    atlas(root)
    orb(root)
    tiles(root)
    sky(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
