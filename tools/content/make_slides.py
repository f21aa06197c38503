#!/usr/bin/python3
"""Draws the slideshows and writes their slide lists: the story and the
ending, the credits, the control help of every kind of controller, the
treasure gallery's pictures and menu, and the picture screen's menu.

A slide list (".dat", in Content/) starts with a header line
"menu,x,y,seconds,finish,fade": the overlay menu, the slide's offset, the
default seconds of a slide (0 waits for the player), "true" when the show
ends after its last slide, and the seconds of a cross-fade; then one line
per slide, "picture[,seconds]". The treasure list itself comes from
make_progress.py; its pictures and its menu come from here.

Slides are drawn over their overlay menu, so every button lies outside the
slide. Slides of full-screen shows (story, control help) are anchored at
their centre and placed at the screen's centre plus the list's offset; those
of the centred popups (credits, treasures) at their top left, since those
shows centre them by the free space of the screen. Coordinates are written
at layout scale 1 for a 960 x 640 screen."""
import math
import os
import sys

from PIL import Image, ImageDraw

from layout_files import SERIF, save_picture, write_text
from make_menus import (GOLD, INK, MOVE_SOUND, SAND, SAND_DARK, SELECT_SOUND, TEAL, button, font,
                        lerp, panel, round_button, skyline, slab, vertical_gradient)

CREAM = (250, 240, 215)

# The story's slides, 880 x 480 with a caption band, and its overlay menu.
STORY_SIZE = (880, 480)
STORY_OFFSET = (0, -56)
CAPTION = 92


def caption(image, text):
    """The band at the bottom of a story slide with its text."""
    w, h = image.size
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, h - CAPTION, w, h), fill=(30, 20, 24, 235))
    draw.line([(0, h - CAPTION), (w, h - CAPTION)], fill=GOLD + (255,), width=3)
    lines = text.split("\n")
    y0 = h - CAPTION / 2 - (len(lines) - 1) * 17
    for i, line in enumerate(lines):
        draw.text((w / 2, y0 + i * 34), line, font=font(27, SERIF), fill=CREAM + (255,), anchor="mm")


def framed(image):
    """A gold frame around a slide."""
    draw = ImageDraw.Draw(image)
    w, h = image.size
    draw.rectangle((0, 0, w - 1, h - 1), outline=GOLD + (255,), width=4)
    draw.rectangle((6, 6, w - 7, h - 7), outline=SAND_DARK + (255,), width=2)
    return image


def sun(draw, cx, cy, r, colour):
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour)


def stars(draw, w, h, seed):
    for i in range(60):
        x = (i * 131 + seed * 17) % w
        y = (i * 71 + seed * 29) % h
        r = 1 + (i % 3 == 0)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=(255, 250, 220, 200))


def bell_tower(draw, x, base, colour, lit=None):
    """The city's bell tower standing on base, its left edge at x."""
    draw.rectangle((x, base - 260, x + 70, base), fill=colour)
    draw.rectangle((x - 10, base - 280, x + 80, base - 260), fill=colour)
    draw.polygon([(x - 12, base - 280), (x + 82, base - 280), (x + 35, base - 350)], fill=colour)
    # The belfry's arch, with its bell.
    draw.rectangle((x + 18, base - 250, x + 52, base - 200), fill=lit or (10, 10, 20, 255))
    draw.ellipse((x + 18, base - 268, x + 52, base - 234), fill=lit or (10, 10, 20, 255))
    draw.polygon([(x + 27, base - 212), (x + 43, base - 212), (x + 47, base - 200), (x + 23, base - 200)],
                 fill=GOLD + (255,))
    draw.ellipse((x + 27, base - 226, x + 43, base - 206), fill=GOLD + (255,))


def gate(draw, cx, base, open_, colour=(150, 112, 76, 255)):
    """The old city's gate: an arch in a wall, open or shut."""
    draw.rectangle((cx - 150, base - 190, cx + 150, base), fill=colour)
    for k in range(-150, 150, 30):
        draw.rectangle((cx + k, base - 206, cx + k + 18, base - 190), fill=colour)
    inside = (255, 214, 140, 255) if open_ else (60, 36, 28, 255)
    draw.rectangle((cx - 50, base - 110, cx + 50, base), fill=inside)
    draw.ellipse((cx - 50, base - 160, cx + 50, base - 60), fill=inside)
    if not open_:
        for k in range(-40, 50, 20):
            draw.line([(cx + k, base - 150 + abs(k) // 2), (cx + k, base)], fill=(30, 20, 16, 255), width=5)


def fighter(draw, x, base, scale=1.0):
    """The boy in a red tunic with his sword, feet on base."""
    s = scale
    draw.rectangle((x - 9 * s, base - 30 * s, x - 2 * s, base), fill=(70, 46, 30, 255))
    draw.rectangle((x + 2 * s, base - 30 * s, x + 9 * s, base), fill=(70, 46, 30, 255))
    draw.rounded_rectangle((x - 18 * s, base - 78 * s, x + 18 * s, base - 26 * s), 8 * s,
                           fill=(196, 50, 44, 255))
    draw.ellipse((x - 15 * s, base - 108 * s, x + 15 * s, base - 78 * s), fill=(240, 196, 150, 255))
    draw.pieslice((x - 16 * s, base - 112 * s, x + 16 * s, base - 84 * s), 180, 360, fill=(90, 52, 28, 255))
    # The sword, raised.
    draw.line([(x + 18 * s, base - 56 * s), (x + 52 * s, base - 112 * s)], fill=(220, 226, 236, 255),
              width=int(6 * s))
    draw.line([(x + 12 * s, base - 60 * s), (x + 28 * s, base - 48 * s)], fill=GOLD + (255,), width=int(5 * s))


def magician(draw, x, base, scale=1.0):
    """The girl in a blue robe with her staff, feet on base."""
    s = scale
    draw.polygon([(x - 24 * s, base), (x + 24 * s, base), (x + 12 * s, base - 78 * s), (x - 12 * s, base - 78 * s)],
                 fill=(52, 84, 190, 255))
    draw.ellipse((x - 15 * s, base - 106 * s, x + 15 * s, base - 76 * s), fill=(240, 196, 150, 255))
    draw.pieslice((x - 17 * s, base - 112 * s, x + 17 * s, base - 82 * s), 160, 380, fill=(40, 30, 60, 255))
    draw.line([(x - 30 * s, base), (x - 30 * s, base - 120 * s)], fill=(120, 80, 40, 255), width=int(5 * s))
    glow = 14 * s
    draw.ellipse((x - 30 * s - glow, base - 132 * s - glow, x - 30 * s + glow, base - 132 * s + glow),
                 fill=(170, 230, 255, 150))
    draw.ellipse((x - 37 * s, base - 139 * s, x - 23 * s, base - 125 * s), fill=(220, 250, 255, 255))


def story_slide(sky_top, sky_bottom, scene, text, seed=0):
    w, h = STORY_SIZE
    image = vertical_gradient((w, h), sky_top, sky_bottom)
    draw = ImageDraw.Draw(image)
    scene(draw, w, h - CAPTION, seed)
    caption(image, text)
    return framed(image)


def scene_sleeping_city(draw, w, h, seed):
    sun(draw, 650, 120, 60, (255, 226, 130, 255))
    skyline(draw, w, h - 70, (188, 128, 92, 255), 2)
    skyline(draw, w, h - 20, (140, 86, 64, 255), 6)
    draw.rectangle((0, h - 20, w, h), fill=(212, 170, 110, 255))
    for x in range(40, w, 160):  # dunes
        draw.ellipse((x - 90, h - 34, x + 90, h + 30), fill=(226, 186, 122, 255))


def scene_silent_bell(draw, w, h, seed):
    stars(draw, w, h - 120, 3)
    sun(draw, 140, 90, 40, (236, 236, 210, 255))
    draw.ellipse((128, 76, 162, 110), fill=(40, 44, 80, 255))  # a crescent
    skyline(draw, w, h - 40, (46, 40, 74, 255), 4)
    bell_tower(draw, 560, h - 40, (36, 30, 58, 255))
    gate(draw, 260, h, False, (70, 56, 70, 255))


def scene_two_children(draw, w, h, seed):
    skyline(draw, w, h - 90, (120, 86, 110, 255), 5)
    gate(draw, w // 2, h - 10, True)
    draw.rectangle((0, h - 10, w, h), fill=(120, 84, 60, 255))
    fighter(draw, w // 2 - 190, h - 10, 1.5)
    magician(draw, w // 2 + 200, h - 10, 1.5)


def treasure_icons(draw, cx, cy, gap):
    for k, paint in enumerate((paint_mask, paint_key, paint_medallion)):
        paint(draw, cx + (k - 1) * gap, cy, 0.45, True)


def scene_quest(draw, w, h, seed):
    skyline(draw, w, h - 30, (210, 150, 96, 255), 7)
    bell_tower(draw, 90, h, (176, 120, 84, 255), (255, 222, 150, 255))
    draw.rectangle((0, h - 30, w, h), fill=(200, 150, 100, 255))
    treasure_icons(draw, w // 2 + 60, h // 2, 190)


def scene_bell_rings(draw, w, h, seed):
    sun(draw, 700, 110, 70, (255, 230, 150, 255))
    skyline(draw, w, h - 40, (206, 146, 96, 255), 9)
    bell_tower(draw, 380, h, (170, 110, 76, 255), (255, 222, 150, 255))
    for r in (60, 90, 120):  # the bell's sound
        draw.arc((415 - r, h - 225 - r, 415 + r, h - 225 + r), 300, 60, fill=CREAM + (255,), width=4)
        draw.arc((415 - r, h - 225 - r, 415 + r, h - 225 + r), 120, 240, fill=CREAM + (255,), width=4)


def scene_city_awake(draw, w, h, seed):
    skyline(draw, w, h - 40, (214, 166, 110, 255), 11)
    draw.rectangle((0, h - 40, w, h), fill=(190, 140, 90, 255))
    for k in range(9):  # banners over the street
        x = 60 + k * 95
        draw.polygon([(x, 40), (x + 40, 40), (x + 20, 80)], fill=[(196, 50, 44, 255), TEAL + (255,),
                                                                   GOLD + (255,)][k % 3])
    draw.line([(0, 40), (w, 40)], fill=(90, 60, 40, 255), width=3)
    for k in range(7):  # people coming home
        x = 110 + k * 110
        colour = [(150, 90, 60), (80, 110, 150), (120, 140, 80)][k % 3] + (255,)
        draw.rounded_rectangle((x - 14, h - 100, x + 14, h - 40), 8, fill=colour)
        draw.ellipse((x - 12, h - 124, x + 12, h - 100), fill=(230, 186, 140, 255))


def scene_heroes(draw, w, h, seed):
    stars(draw, w, h // 2, 8)
    for k in range(12):  # fireworks
        cx, cy = 120 + (k * 157) % (w - 240), 60 + (k * 53) % 120
        for a in range(0, 360, 30):
            dx, dy = math.cos(math.radians(a)) * 30, math.sin(math.radians(a)) * 30
            draw.line([(cx, cy), (cx + dx, cy + dy)], fill=[GOLD, (255, 140, 120), (150, 220, 255)][k % 3] + (255,),
                      width=3)
    skyline(draw, w, h - 30, (60, 44, 70, 255), 12)
    draw.rectangle((0, h - 30, w, h), fill=(70, 50, 60, 255))
    fighter(draw, w // 2 - 70, h - 30, 1.6)
    magician(draw, w // 2 + 80, h - 30, 1.6)


STORY = [
    ("story/story1.png", (250, 176, 110), (255, 226, 170), scene_sleeping_city,
     "Long ago, an old city slept under the desert sun."),
    ("story/story2.png", (14, 16, 40), (60, 56, 100), scene_silent_bell,
     "One night its great bell fell silent, and its gates closed."),
    ("story/story3.png", (96, 70, 120), (240, 160, 110), scene_two_children,
     "Two children found a way in:\none with a sword, one with magic."),
    ("story/story4.png", (236, 170, 100), (255, 220, 160), scene_quest,
     "Find the lost treasures, open the gates\nand ring the bell again!"),
]
ENDING = [
    ("story/ending1.png", (255, 196, 130), (255, 236, 190), scene_bell_rings,
     "The last gate opened, and the bell rang over the roofs."),
    ("story/ending2.png", (150, 200, 230), (255, 230, 190), scene_city_awake,
     "The city woke up, and its people came home."),
    ("story/ending3.png", (16, 18, 44), (80, 60, 110), scene_heroes,
     "The two children are the city's heroes now.\nThank you for playing!"),
]


def story(root):
    w, h = 1024, 768
    back = vertical_gradient((w, h), (20, 14, 22), (52, 34, 36))
    draw = ImageDraw.Draw(back)
    for k in range(0, w, 48):  # a border of tiles along the bottom
        draw.rectangle((k, h - 120, k + 40, h - 112), fill=(90, 60, 48, 255))
    save_picture(root, "story/story_back.png", back, "1,1,0.5,0.5")

    for name, top, bottom, scene, text in STORY + ENDING:
        save_picture(root, name, story_slide(top, bottom, scene, text), "1,1,0.5,0.5")

    round_button(root, "ui/button_slide_prev.png", 72, "<", 40)
    round_button(root, "ui/button_slide_next.png", 72, ">", 40)
    button(root, "ui/button_skip_story.png", 190, 58, "Skip", 26)
    sw, sh = STORY_SIZE
    left, top = STORY_OFFSET[0] - sw // 2, STORY_OFFSET[1] - sh // 2
    row = top + sh + 16
    write_text(root, "story/story.mnu", [
        "story/story_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,next,ui/button_slide_next.png,0,1,%d,%d" % (left + sw - 72, row),
        "button,prev,ui/button_slide_prev.png,0,1,%d,%d" % (left, row),
        "button,#EXIT,ui/button_skip_story.png,0,1,-95,%d" % (row + 7),
        # A tap on the picture goes on too.
        "region,next,%d,%d,%d,%d" % (left, top, sw, sh),
    ])
    header = "story/story.mnu,%d,%d,8,true,0.8" % STORY_OFFSET
    write_text(root, "story/story.dat", [header] + [name for name, *_ in STORY])
    write_text(root, "story/ending.dat", [header] + [name for name, *_ in ENDING])


# The credits: a panel of 700 x 520 centred on the screen, pages of
# 560 x 340 centred in it, the buttons in a row under the page.
CREDITS_PANEL = (700, 520)
CREDITS_PAGE = (560, 340)
CREDITS = [
    ("QUARVL", ["A platform game of two children", "and one old city", "",
                "Made for this project", "by the Quarvl developers"]),
    ("The game", ["C++17 on SDL2, OpenGL ES 1.1", "and OpenAL", "",
                  "with libpng, zlib, libxml2", "and Boost"]),
    ("Pictures and sounds", ["Drawn and synthesised", "by the game's own scripts", "",
                             "Letters: the DejaVu fonts"]),
    ("Thank you!", ["Thank you for playing", "", "See you in the old city"]),
]


def credits(root):
    save_picture(root, "ui/credits_back.png", panel(CREDITS_PANEL, "Credits"), "1,1,0,0")
    pw, ph = CREDITS_PAGE
    names = []
    for i, (title, lines) in enumerate(CREDITS):
        page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
        draw = ImageDraw.Draw(page)
        slab(draw, (0, 0, pw - 1, ph - 1), CREAM + (255,), SAND_DARK + (255,), 18, 3)
        draw.text((pw / 2, 48), title, font=font(36, SERIF), fill=SAND_DARK + (255,), anchor="mm")
        draw.line([(pw / 2 - 120, 80), (pw / 2 + 120, 80)], fill=GOLD + (255,), width=3)
        for k, line in enumerate(lines):
            draw.text((pw / 2, 124 + k * 38), line, font=font(25), fill=INK + (255,), anchor="mm")
        draw.text((pw - 24, ph - 22), "%d / %d" % (i + 1, len(CREDITS)), font=font(16),
                  fill=SAND_DARK + (255,), anchor="rm")
        name = "ui/credits%d.png" % (i + 1)
        save_picture(root, name, page, "1,1,0,0")
        names.append(name)

    button(root, "ui/button_close.png", 190, 58, "Close", 26)
    w, h = CREDITS_PANEL
    row = (h - ph) // 2 + ph + 6  # under the page, in the panel's coordinates
    write_text(root, "ui/credits.mnu", [
        "ui/credits_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,next,ui/button_slide_next.png,0,1,%d,%d" % (w - 72 - 60, row),
        "button,prev,ui/button_slide_prev.png,0,1,60,%d" % row,
        "button,#EXIT,ui/button_close.png,0,1,-1,%d" % (row + 7),
    ])
    write_text(root, "ui/credits.dat", ["ui/credits.mnu,0,0,6,true,0.6"] + names)


# The control help: one slide per kind of controller, shown over the level
# at the start of the tutorial. A tap anywhere, or A, goes on (and so ends
# it); B or pause leaves it too.
CONTROLS_SIZE = (900, 520)
CONTROLS_OFFSET = (0, -44)
PAD_ACTIONS = [("A", "Jump (hold to jump higher)"), ("B", "Sword or magic; hold to charge"),
               ("X", "Act, open and talk"), ("Y", "Switch heroes")]
CONTROLS = [
    ("touch", "Touch and keys", None),
    ("ouya", "Console controller", "Menu button: pause"),
    ("generic", "Game controller", "Pause button: pause"),
    ("moga-ios", "Game pad", "Start: pause, right shoulder: shop"),
    ("mac", "Keyboard", None),
]
KEYS = [("Arrows / W A S D", "Walk and climb"), ("Z / Space", "Jump (hold to jump higher)"),
        ("X", "Sword or magic; hold to charge"), ("C", "Act, open and talk"), ("V", "Switch heroes"),
        ("Escape", "Pause"), ("Tab", "Level shop")]


def help_panel(title):
    w, h = CONTROLS_SIZE
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    slab(draw, (0, 0, w - 1, h - 1), (40, 30, 34, 235), GOLD + (255,), 24, 5)
    draw.text((w / 2, 44), "Controls: " + title, font=font(34, SERIF), fill=GOLD + (255,), anchor="mm")
    return image, draw


def face_button(draw, cx, cy, letter, colour):
    draw.ellipse((cx - 26, cy - 26, cx + 26, cy + 26), fill=colour + (255,), outline=CREAM + (255,), width=3)
    draw.text((cx, cy), letter, font=font(26), fill=(255, 255, 255, 255), anchor="mm")


def pad_help(title, pause):
    image, draw = help_panel(title)
    w, h = CONTROLS_SIZE
    # The stick on the left, with what it does.
    draw.ellipse((70, 130, 230, 290), fill=(70, 60, 64, 255), outline=CREAM + (255,), width=3)
    draw.ellipse((120, 180, 180, 240), fill=(130, 120, 120, 255))
    draw.text((150, 320), "Stick or d-pad:", font=font(22), fill=CREAM + (255,), anchor="mm")
    draw.text((150, 350), "walk and climb", font=font(22), fill=CREAM + (255,), anchor="mm")
    colours = [(60, 150, 70), (200, 60, 50), (60, 100, 200), (220, 170, 40)]
    for k, ((letter, text), colour) in enumerate(zip(PAD_ACTIONS, colours)):
        y = 130 + k * 70
        face_button(draw, 340, y, letter, colour)
        draw.text((385, y), text, font=font(24), fill=CREAM + (255,), anchor="lm")
    draw.text((w / 2, h - 60), pause, font=font(22), fill=SAND + (255,), anchor="mm")
    return image


def touch_help(title):
    image, draw = help_panel(title)
    w, h = CONTROLS_SIZE
    # A small screen with the pad's places on it.
    sx, sy, sw, sh = 40, 90, 370, 250
    draw.rounded_rectangle((sx, sy, sx + sw, sy + sh), 14, fill=(90, 120, 150, 255), outline=CREAM + (255,),
                           width=3)
    draw.ellipse((sx + 14, sy + sh - 104, sx + 104, sy + sh - 14), fill=(60, 50, 56, 255))
    face_button(draw, sx + sw - 40, sy + sh - 40, "A", (60, 150, 70))
    face_button(draw, sx + sw - 100, sy + sh - 80, "B", (200, 60, 50))
    draw.ellipse((sx + sw / 2 - 40, sy + sh / 2 - 40, sx + sw / 2 + 40, sy + sh / 2 + 40),
                 outline=(255, 255, 255, 255), width=3)
    draw.text((sx + sw / 2, sy + sh / 2), "act", font=font(18), fill=(255, 255, 255, 255), anchor="mm")
    draw.rectangle((sx + 8, sy + 8, sx + 70, sy + 40), outline=(255, 255, 255, 255), width=3)
    draw.text((sx + 39, sy + 24), "switch", font=font(14), fill=(255, 255, 255, 255), anchor="mm")
    draw.text((sx + sw - 30, sy + 26), "II", font=font(22), fill=(255, 255, 255, 255), anchor="mm")
    notes = ["Stick: walk and climb", "A: jump (hold to jump higher)", "B: sword or magic,",
             "    hold it to charge", "Middle: act, open and talk", "Top left: switch heroes", "II: pause"]
    for k, line in enumerate(notes):
        draw.text((440, 104 + k * 36), line, font=font(21), fill=CREAM + (255,), anchor="lm")
    draw.line([(40, 372), (w - 40, 372)], fill=SAND_DARK + (255,), width=2)
    draw.text((w / 2, 404), "Keys: arrows walk, Z or space jumps, X strikes, C acts,", font=font(21),
              fill=SAND + (255,), anchor="mm")
    draw.text((w / 2, 438), "V switches heroes, Escape pauses, Tab opens the shop", font=font(21),
              fill=SAND + (255,), anchor="mm")
    return image


def keys_help(title):
    image, draw = help_panel(title)
    for k, (key, text) in enumerate(KEYS):
        y = 110 + k * 46
        tw = font(22).getlength(key) + 28
        draw.rounded_rectangle((330 - tw, y - 18, 330, y + 18), 8, fill=(90, 80, 84, 255), outline=CREAM + (255,),
                               width=2)
        draw.text((330 - tw / 2, y), key, font=font(22), fill=(255, 255, 255, 255), anchor="mm")
        draw.text((356, y), text, font=font(24), fill=CREAM + (255,), anchor="lm")
    return image


def controls(root):
    sw, sh = CONTROLS_SIZE
    for kind, title, pause in CONTROLS:
        if kind == "touch":
            image = touch_help(title)
        elif kind == "mac":
            image = keys_help(title)
        else:
            image = pad_help(title, pause)
        picture = "ui/view_controls_%s.png" % kind
        save_picture(root, picture, image, "1,1,0.5,0.5")
        write_text(root, "ui/view_controls.%s.dat" % kind,
                   ["ui/view_controls.mnu,%d,%d,0,true,0.3" % CONTROLS_OFFSET, picture])
    button(root, "ui/button_got_it.png", 240, 58, "Let's go!", 26)
    top = CONTROLS_OFFSET[1] + sh // 2
    write_text(root, "ui/view_controls.mnu", [
        ",%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,next,ui/button_got_it.png,0,1,-120,%d" % (top + 16),
        "region,next,-480,-320,960,640",
    ])


# The treasure gallery: a panel of 620 x 480 centred on the screen, the
# treasure in its middle, < and > beside it and Close under it.
GALLERY_PANEL = (620, 480)
GALLERY_SLIDE = 300


def paint_mask(draw, cx, cy, s, found):
    face = (200, 206, 218, 255) if found else (40, 36, 44, 255)
    draw.ellipse((cx - 110 * s, cy - 120 * s, cx + 110 * s, cy + 130 * s), fill=face)
    hole = (60, 50, 70, 255) if found else (20, 18, 24, 255)
    draw.ellipse((cx - 70 * s, cy - 50 * s, cx - 20 * s, cy - 10 * s), fill=hole)
    draw.ellipse((cx + 20 * s, cy - 50 * s, cx + 70 * s, cy - 10 * s), fill=hole)
    draw.arc((cx - 50 * s, cy + 20 * s, cx + 50 * s, cy + 90 * s), 20, 160, fill=hole, width=max(2, int(8 * s)))
    if found:
        draw.arc((cx - 110 * s, cy - 120 * s, cx + 110 * s, cy + 130 * s), 200, 320, fill=(255, 255, 255, 255),
                 width=max(2, int(6 * s)))


def paint_key(draw, cx, cy, s, found):
    metal = (240, 196, 60, 255) if found else (40, 36, 44, 255)
    draw.ellipse((cx - 110 * s, cy - 60 * s, cx - 10 * s, cy + 40 * s), outline=metal, width=max(3, int(26 * s)))
    draw.rectangle((cx - 20 * s, cy - 22 * s, cx + 120 * s, cy + 2 * s), fill=metal)
    draw.rectangle((cx + 70 * s, cy, cx + 90 * s, cy + 50 * s), fill=metal)
    draw.rectangle((cx + 100 * s, cy, cx + 120 * s, cy + 36 * s), fill=metal)


def paint_medallion(draw, cx, cy, s, found):
    gold = (250, 200, 70, 255) if found else (40, 36, 44, 255)
    for a in range(0, 360, 30):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        draw.polygon([(cx + dx * 130 * s, cy + dy * 130 * s),
                      (cx + math.cos(math.radians(a + 10)) * 80 * s, cy + math.sin(math.radians(a + 10)) * 80 * s),
                      (cx + math.cos(math.radians(a - 10)) * 80 * s, cy + math.sin(math.radians(a - 10)) * 80 * s)],
                     fill=gold)
    draw.ellipse((cx - 90 * s, cy - 90 * s, cx + 90 * s, cy + 90 * s), fill=gold)
    inner = (220, 120, 40, 255) if found else (24, 22, 28, 255)
    draw.ellipse((cx - 50 * s, cy - 50 * s, cx + 50 * s, cy + 50 * s), fill=inner)


TREASURES = [
    ("silver_mask", "The silver mask", paint_mask),
    ("golden_key", "The golden key", paint_key),
    ("sun_medallion", "The sun medallion", paint_medallion),
]


def treasure_picture(title, paint, found):
    d = GALLERY_SLIDE
    image = Image.new("RGBA", (d, d), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    back = lerp(CREAM, GOLD, 0.25) if found else (96, 88, 92)
    slab(draw, (0, 0, d - 1, d - 1), back + (255,), SAND_DARK + (255,), 20, 4)
    if found:
        for r in range(100, 20, -20):  # a glow behind the treasure
            draw.ellipse((d / 2 - r, 120 - r, d / 2 + r, 120 + r), fill=lerp(back, (255, 250, 220), 1 - r / 120) + (255,))
    paint(draw, d / 2, 120, 0.62, found)
    if not found:
        draw.text((d / 2, 120), "?", font=font(90, SERIF), fill=(150, 140, 140, 255), anchor="mm")
    draw.rectangle((12, d - 70, d - 13, d - 14), fill=(70, 52, 44, 255))
    draw.text((d / 2, d - 42), title if found else "Not found yet", font=font(24), fill=CREAM + (255,),
              anchor="mm")
    return image


def treasures(root):
    for name, title, paint in TREASURES:
        save_picture(root, "treasures/%s.png" % name, treasure_picture(title, paint, True), "1,1,0,0")
        save_picture(root, "treasures/%s_missing.png" % name, treasure_picture(title, paint, False), "1,1,0,0")
    save_picture(root, "ui/treasures_back.png", panel(GALLERY_PANEL, "Treasures"), "1,1,0,0")
    w, h = GALLERY_PANEL
    d = GALLERY_SLIDE
    middle = h // 2 - 36  # the arrows' top, level with the treasure's middle
    write_text(root, "ui/treasures.mnu", [
        "ui/treasures_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,next,ui/button_slide_next.png,0,1,%d,%d" % (w - 72 - 24, middle),
        "button,prev,ui/button_slide_prev.png,0,1,24,%d" % middle,
        "button,#EXIT,ui/button_close.png,0,1,-1,%d" % ((h + d) // 2 + 8),
    ])


def image_screen(root):
    """The picture screen: a close button in the top right, and a tap
    anywhere closes it too. The picture itself is the menu's background."""
    round_button(root, "ui/button_close_round.png", 72, "X", 34)
    write_text(root, "ui/imagescreen.mnu", [
        ",%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,#EXIT,ui/button_close_round.png,0,1,390,-300",
        "region,#EXIT,-480,-320,960,640",
    ])


def main(root):
    story(root)
    credits(root)
    controls(root)
    treasures(root)
    image_screen(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
