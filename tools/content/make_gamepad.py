#!/usr/bin/python3
"""Draws the on-screen game pad's picture: the stick, then B above A to its right.

The layout is the one the pad's source rectangles expect, with s = 120 k and
t = 71 k picture pixels (k = 2 for the full-size picture, 1 for the half-size
one): the stick at (0, 0, s, s), B at (s, 0, t, t), A at (s, t, t, t).
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def draw_pad(k):
    s = int(120 * k)
    t = int(71 * k)
    image = Image.new("RGBA", (s + t, 2 * t), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    # The stick: a ring with a cross of arrows and a knob in the middle.
    margin = max(2, s // 40)
    draw.ellipse((margin, margin, s - margin, s - margin), fill=(40, 40, 60, 150),
                 outline=(230, 230, 240, 230), width=max(2, s // 40))
    c = s / 2
    arrow = s * 0.1
    reach = s * 0.42
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        tip = (c + dx * reach, c + dy * reach)
        base = (c + dx * (reach - arrow), c + dy * (reach - arrow))
        side = (dy * arrow * 0.7, dx * arrow * 0.7)
        draw.polygon([tip, (base[0] + side[0], base[1] + side[1]),
                      (base[0] - side[0], base[1] - side[1])], fill=(230, 230, 240, 230))
    knob = s * 0.2
    draw.ellipse((c - knob, c - knob, c + knob, c + knob), fill=(200, 200, 215, 220),
                 outline=(255, 255, 255, 240), width=max(1, s // 80))
    # The two buttons.
    font = ImageFont.truetype(FONT, int(t * 0.5))
    for label, top, colour in (("B", 0, (200, 50, 50, 210)), ("A", t, (50, 170, 70, 210))):
        inset = max(2, t // 20)
        box = (s + inset, top + inset, s + t - inset, top + t - inset)
        draw.ellipse(box, fill=colour, outline=(255, 255, 255, 230), width=max(2, t // 25))
        draw.text((s + t / 2, top + t / 2), label, font=font, fill=(255, 255, 255, 255), anchor="mm")
    return image


def main(root):
    for folder, name, k in (("Content-hires", "gamepad-iphone4.png", 2),
                            ("Content-lowres", "gamepad.png", 1)):
        target = os.path.join(root, folder, "ui")
        os.makedirs(target, exist_ok=True)
        draw_pad(k).save(os.path.join(target, name), optimize=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
