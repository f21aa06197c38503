#!/usr/bin/python3
"""Renders the game's bitmap font from DejaVu Sans Bold (Debian's fonts-dejavu-core):
a page picture of white glyphs on transparency and its description in the XML
form the game reads (values at screen scale 1, every tag on one line).

Each glyph's cell starts at the pen position (its left bearing is blank space
inside the cell), so xoffset is 0 and the game's pen advances by xadvance.

"ui/lucida-bold" is the name the menus ask for; it is drawn from the same
DejaVu face as the others."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONTS = [("fonts/menu_font", 28), ("ui/lucida-bold", 22)]
PAGE_WIDTH = 512
PADDING = 2


def next_pow2(value):
    size = 1
    while size < value:
        size *= 2
    return size


def make(root, name, size):
    font = ImageFont.truetype(FONT_FILE, size)
    ascent, descent = font.getmetrics()
    glyphs = []
    for code in range(32, 127):
        ch = chr(code)
        x0, y0, x1, y1 = font.getbbox(ch)
        advance = int(round(font.getlength(ch)))
        left = min(0, x0)
        glyphs.append(dict(code=code, ch=ch, left=left, width=max(0, x1 - left), top=y0,
                           height=max(0, y1 - y0), advance=advance))

    # Shelf packing, row by row.
    x = y = PADDING
    shelf = 0
    for g in glyphs:
        if g["width"] == 0:
            g["x"] = g["y"] = 0
            continue
        if x + g["width"] + PADDING > PAGE_WIDTH:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        g["x"], g["y"] = x, y
        x += g["width"] + PADDING
        shelf = max(shelf, g["height"])
    page_height = next_pow2(y + shelf + PADDING)

    page = Image.new("RGBA", (PAGE_WIDTH, page_height), (255, 255, 255, 0))
    ink = Image.new("L", (PAGE_WIDTH, page_height), 0)
    draw = ImageDraw.Draw(ink)
    for g in glyphs:
        if g["width"] == 0:
            continue
        # Draw the character so that its ink lands in its cell.
        draw.text((g["x"] - g["left"], g["y"] - g["top"]), g["ch"], font=font, fill=255)
    page.putalpha(ink)

    lines = ['<?xml version="1.0"?>', "<font>",
             '  <info face="DejaVu Sans Bold" size="%d" bold="1" italic="0"/>' % size,
             '  <common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="1"/>'
             % (ascent + descent, ascent, PAGE_WIDTH, page_height),
             '  <pages>', '    <page id="0" file="%s.png"/>' % os.path.basename(name), '  </pages>',
             '  <chars count="%d">' % len(glyphs)]
    for g in glyphs:
        lines.append('    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="0" yoffset="%d" '
                     'xadvance="%d" page="0" chnl="15"/>'
                     % (g["code"], g["x"], g["y"], g["width"], g["height"], g["top"], g["advance"]))
    lines += ["  </chars>", "</font>"]

    description = os.path.join(root, "Content", name + ".fnt")
    picture = os.path.join(root, "Content-hires", name + ".png")
    os.makedirs(os.path.dirname(description), exist_ok=True)
    os.makedirs(os.path.dirname(picture), exist_ok=True)
    with open(description, "w") as out:
        out.write("\n".join(lines) + "\n")
    page.save(picture, optimize=True)


def main(root):
    for name, size in FONTS:
        make(root, name, size)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
