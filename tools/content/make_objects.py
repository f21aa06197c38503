#!/usr/bin/python3
"""Draws the pictures of the level objects, each a sprite sheet under
Content-hires/objects/ with its ".dim" (columns, rows, anchor x, anchor y):

- spark.png: a glowing ember, the particle of the fire and torch effects.

The pictures are drawn at four times their size and scaled down, so their
edges are smooth and their alpha is real (the pick-ups are touched where
they are drawn).
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

S = 4  # drawing scale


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


def save(root, name, image, dim):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    with open(path + ".dim", "w", newline="\n") as out:
        out.write(dim + "\n")


def main(root):
    make_spark(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
