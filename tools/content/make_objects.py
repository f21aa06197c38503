#!/usr/bin/python3
"""Draws the pictures of the level objects, each a sprite sheet under
Content-hires/objects/ with its ".dim" (columns, rows, anchor x, anchor y):

- spark.png: a glowing ember, the particle of the fire and torch effects
  and the sparkles of tour and shop regions;
- exit_sign.png: the marker of a region, locked (a padlock) and open (an
  arrow).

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


def save(root, name, image, dim):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)
    with open(path + ".dim", "w", newline="\n") as out:
        out.write(dim + "\n")


def main(root):
    make_spark(root)
    make_exit_sign(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
