#!/usr/bin/python3
"""Draws the menus and writes their files: the main menu, the in-game menu,
the reset question, the two game-over menus, the map with its stage buttons
and the level popup, and the loading picture.

Layout files (".mnu", ".ini") go to Content/, pictures and their ".dim"
descriptions to Content-hires/. Coordinates are written at layout scale 1
for a 960 x 640 screen; the game multiplies them by its layout scale.

Every button picture holds two frames side by side, normal and pressed, with
its label drawn in (menu files give buttons no text) and the anchor (0, 0):
buttons are placed and hit-tested by their top-left corner. Backgrounds of
centred menus (the main menu, the map) are anchored at their centre, those of
the popups at their top left, since a popup menu's origin is the top left of
its centred background."""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from layout_files import BOLD, SERIF, save_picture, write_text

SAND = (222, 184, 120)
SAND_DARK = (120, 78, 40)
GOLD = (250, 214, 96)
TEAL = (34, 112, 118)
INK = (52, 32, 18)

SELECT_SOUND = "audio/select"
MOVE_SOUND = "audio/click"


def font(size, face=BOLD):
    return ImageFont.truetype(face, size)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vertical_gradient(size, top, bottom):
    w, h = size
    image = Image.new("RGBA", size)
    draw = ImageDraw.Draw(image)
    for y in range(h):
        draw.line([(0, y), (w, y)], fill=lerp(top, bottom, y / max(1, h - 1)) + (255,))
    return image


def slab(draw, box, fill, outline, radius, width=4):
    draw.rounded_rectangle(box, radius, fill=fill, outline=outline, width=width)


def button_frame(w, h, label, size, pressed, colours=(SAND, SAND_DARK)):
    """One frame of a plaque-like button: a stone slab with a bevel and its label."""
    face, edge = colours
    if pressed:
        face = lerp(face, GOLD, 0.6)
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    r = min(16, h // 3)
    slab(draw, (2, 4, w - 3, h - 1), (0, 0, 0, 90), None, r, 0)
    slab(draw, (2, 2, w - 3, h - 5), face + (255,), edge + (255,), r)
    draw.line([(r, 7), (w - r, 7)], fill=lerp(face, (255, 255, 255), 0.45) + (255,), width=2)
    if pressed:
        slab(draw, (6, 6, w - 7, h - 9), None, (255, 250, 210, 255), r - 3, 2)
    if label:
        draw.text((w / 2, h / 2 - 1), label, font=font(size), fill=INK + (255,), anchor="mm")
    return image


def button(root, name, w, h, label, size=26, colours=(SAND, SAND_DARK)):
    """A two-frame button picture: normal, then pressed."""
    sheet = Image.new("RGBA", (2 * w, h), (0, 0, 0, 0))
    sheet.paste(button_frame(w, h, label, size, False, colours), (0, 0))
    sheet.paste(button_frame(w, h, label, size, True, colours), (w, 0))
    save_picture(root, name, sheet, "2,1,0,0")


def round_button(root, name, d, symbol, size):
    sheet = Image.new("RGBA", (2 * d, d), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for i, face in enumerate((TEAL, lerp(TEAL, GOLD, 0.6))):
        ox = i * d
        draw.ellipse((ox + 3, 5, ox + d - 3, d - 1), fill=(0, 0, 0, 90))
        draw.ellipse((ox + 3, 3, ox + d - 3, d - 4), fill=face + (255,), outline=(240, 230, 200, 255),
                     width=4)
        draw.text((ox + d / 2, d / 2 - 1), symbol, font=font(size), fill=(255, 250, 235, 255),
                  anchor="mm")
    save_picture(root, name, sheet, "2,1,0,0")


def skyline(draw, w, base, colour, seed):
    """Domes, towers and flat roofs of the old city along a base line."""
    x = 0
    step = 0
    while x < w:
        step += 1
        kind = (step * 7 + seed) % 5
        width = 40 + ((step * 37 + seed * 11) % 70)
        height = 60 + ((step * 53 + seed * 5) % 120)
        top = base - height
        draw.rectangle((x, top, x + width, base), fill=colour)
        if kind == 0:
            draw.ellipse((x - 4, top - width // 2, x + width + 4, top + width // 2), fill=colour)
        elif kind == 1:
            tw = max(10, width // 3)
            draw.rectangle((x + width // 2 - tw // 2, top - 70, x + width // 2 + tw // 2, top), fill=colour)
            draw.polygon([(x + width // 2 - tw, top - 70), (x + width // 2 + tw, top - 70),
                          (x + width // 2, top - 110)], fill=colour)
        elif kind == 2:
            for k in range(0, width, 12):
                draw.rectangle((x + k, top - 10, x + k + 6, top), fill=colour)
        x += width + 6


def main_menu(root):
    w, h = 1024, 768
    image = vertical_gradient((w, h), (58, 42, 96), (236, 150, 84))
    draw = ImageDraw.Draw(image)
    draw.ellipse((w // 2 - 90, 300, w // 2 + 90, 480), fill=(255, 214, 120, 255))
    skyline(draw, w, 640, (92, 56, 72, 255), 3)
    skyline(draw, w, 700, (58, 34, 48, 255), 8)
    draw.rectangle((0, 700, w, h), fill=(40, 24, 34, 255))
    title = font(118, SERIF)
    draw.text((w // 2 + 5, 150 + 5), "QUARVL", font=title, fill=(30, 16, 30, 200), anchor="mm")
    draw.text((w // 2, 150), "QUARVL", font=title, fill=GOLD + (255,), anchor="mm",
              stroke_width=3, stroke_fill=SAND_DARK + (255,))
    draw.text((w // 2, 228), "two children, one old city", font=font(26), fill=(255, 240, 210, 255),
              anchor="mm")
    save_picture(root, "ui/main_menu_back.png", image, "1,1,0.5,0.5")

    button(root, "ui/button_play.png", 280, 76, "Play", 38)
    small = [("story", "Story"), ("treasures", "Treasures"), ("options", "Options"),
             ("credits", "Credits")]
    for name, label in small:
        button(root, "ui/button_%s.png" % name, 190, 58, label, 24)
    round_button(root, "ui/button_help.png", 72, "?", 40)
    round_button(root, "ui/button_gamecenter.png", 72, "*", 44)

    lines = ["ui/main_menu_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
             "button,play,ui/button_play.png,0,1,-140,-60"]
    for i, (name, _) in enumerate(small):
        lines.append("button,%s,ui/button_%s.png,0,1,%d,60" % (name, name, -410 + i * 210))
    lines += ["button,gamecenter,ui/button_gamecenter.png,0,1,-450,220",
              "button,onlineHelp,ui/button_help.png,0,1,378,220"]
    write_text(root, "ui/main_menu.mnu", lines)


def panel(size, title, subtitle=None):
    """The stone panel of a popup menu, anchored at its top left."""
    w, h = size
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    slab(draw, (4, 8, w - 1, h - 1), (0, 0, 0, 110), None, 24, 0)
    slab(draw, (0, 0, w - 5, h - 9), (70, 52, 44, 255), (232, 196, 120, 255), 24, 6)
    slab(draw, (14, 14, w - 19, h - 23), None, (150, 110, 70, 255), 16, 2)
    draw.text(((w - 5) / 2, 48), title, font=font(38, SERIF), fill=GOLD + (255,), anchor="mm")
    if subtitle:
        draw.text(((w - 5) / 2, 100), subtitle, font=font(22), fill=(245, 230, 205, 255), anchor="mm")
    return image


def popup_menus(root):
    # In-game menu: five buttons centred in the panel (x -1).
    save_picture(root, "ui/ingame_menu_back.png", panel((440, 460), "Paused"), "1,1,0,0")
    entries = [("#EXIT", "resume", "Resume"), ("replay", "restart", "Restart level"),
               ("options", "options_wide", "Options"), ("backToMap", "map", "Back to the map"),
               ("backToMainMenu", "main_menu", "Main menu")]
    for _, picture, label in entries:
        button(root, "ui/button_%s.png" % picture, 320, 58, label, 24)
    lines = ["ui/ingame_menu_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND)]
    for i, (command, picture, _) in enumerate(entries):
        lines.append("button,%s,ui/button_%s.png,0,1,-1,%d" % (command, picture, 92 + i * 68))
    write_text(root, "ui/ingame_menu.mnu", lines)

    # The reset question.
    save_picture(root, "ui/reset_progress_back.png",
                 panel((480, 280), "Reset progress?", "Every level and coin starts again."),
                 "1,1,0,0")
    button(root, "ui/button_reset.png", 180, 58, "Reset", 26, ((214, 120, 96), (110, 40, 30)))
    button(root, "ui/button_cancel.png", 180, 58, "Cancel", 26)
    write_text(root, "ui/reset_progress.mnu", [
        "ui/reset_progress_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,#EXIT,ui/button_cancel.png,0,1,50,170",
        "button,resetProgress,ui/button_reset.png,0,1,245,170",
    ])

    # Game over, without and with the offer to skip the level; each panel
    # fits its buttons (the last one ends 40 pixels above the panel's foot).
    button(root, "ui/button_try_again.png", 320, 58, "Try again", 24)
    button(root, "ui/button_skip.png", 320, 58, "Skip this level", 24, ((150, 200, 120), (50, 90, 40)))
    common = [("replay", "try_again"), ("backToMap", "map"), ("backToMainMenu", "main_menu")]
    for name, back, extra in (("ui/gameover.mnu", "ui/gameover_back.png", []),
                              ("ui/gameover_skip.mnu", "ui/gameover_skip_back.png",
                               [("levelShop", "skip")])):
        entries = common + extra
        height = 100 + (len(entries) - 1) * 68 + 58 + 40
        save_picture(root, back, panel((440, height), "Game over"), "1,1,0,0")
        lines = ["%s,%s,%s" % (back, SELECT_SOUND, MOVE_SOUND)]
        for i, (command, picture) in enumerate(entries):
            lines.append("button,%s,ui/button_%s.png,0,1,-1,%d" % (command, picture, 100 + i * 68))
        write_text(root, name, lines)


# Where each stage of the demo game flow sits on the map (top-left of its
# medallion, relative to the screen centre) and what it is called.
STAGES = [("tutorial", "The Gate", (-330, 30)), ("street", "The Old Street", (90, -150))]
MEDALLION = 150


def medallion_frame(label, lit):
    d = MEDALLION
    image = Image.new("RGBA", (d, d), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    face = lerp(TEAL, GOLD, 0.55) if lit else TEAL
    draw.ellipse((8, 12, d - 8, d - 8), fill=(0, 0, 0, 100))
    draw.ellipse((6, 6, d - 10, d - 14), fill=face + (255,), outline=(250, 236, 190, 255), width=6)
    # A gate arch, the game's emblem of a stage.
    cx = (d - 4) / 2
    draw.rectangle((cx - 26, 46, cx + 26, 96), fill=(250, 236, 190, 255))
    draw.ellipse((cx - 26, 22, cx + 26, 72), fill=(250, 236, 190, 255))
    draw.rectangle((cx - 14, 58, cx + 14, 96), fill=face + (255,))
    draw.ellipse((cx - 14, 44, cx + 14, 72), fill=face + (255,))
    words = label.split(" ")
    text = " ".join(words[-2:]) if len(label) > 12 else label
    draw.text((cx, 118), text, font=font(17), fill=(255, 250, 235, 255), anchor="mm",
              stroke_width=2, stroke_fill=INK + (255,))
    return image


def map_screen(root):
    w, h = 1024, 768
    image = Image.new("RGBA", (w, h), (226, 204, 160, 255))
    draw = ImageDraw.Draw(image)
    for i in range(40):
        x, y = (i * 173) % w, (i * 97) % h
        draw.ellipse((x, y, x + 90, y + 60), fill=(214, 190, 146, 255))
    draw.rectangle((20, 20, w - 21, h - 21), outline=(140, 96, 56, 255), width=8)
    cx, cy = w // 2, h // 2
    centres = [(cx + x + MEDALLION // 2, cy + y + MEDALLION // 2) for _, _, (x, y) in STAGES]
    # A dotted road from stage to stage, and on to the places still to come.
    road = centres + [(cx + 380, cy + 120)]
    for (x0, y0), (x1, y1) in zip(road, road[1:]):
        for k in range(0, 26):
            t = k / 25.0
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - 40 * math.sin(t * math.pi)
            # The road stops at the medallions, which pulse and would show it through.
            if any(math.hypot(x - cx0, y - cy0) < MEDALLION / 2 + 6 for cx0, cy0 in centres):
                continue
            draw.ellipse((x - 5, y - 5, x + 5, y + 5), fill=(140, 96, 56, 255))
    for (x, y) in centres:
        # A faint ring where a stage waits to be reached.
        draw.ellipse((x - 70, y - 70, x + 70, y + 70), outline=(170, 130, 90, 255), width=4)
    draw.text((cx, 130), "The map of the city", font=font(44, SERIF), fill=(96, 60, 30, 255), anchor="mm")
    save_picture(root, "ui/map_back.png", image, "1,1,0.5,0.5")

    lines = ["ui/map_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND)]
    for name, label, (x, y) in STAGES:
        sheet = Image.new("RGBA", (2 * MEDALLION, MEDALLION), (0, 0, 0, 0))
        sheet.paste(medallion_frame(label, False), (0, 0))
        sheet.paste(medallion_frame(label, True), (MEDALLION, 0))
        save_picture(root, "ui/map_stage_%s.png" % name, sheet, "2,1,0,0")
        lines.append("button,%s,ui/map_stage_%s.png,0,1,%d,%d" % (name, name, x, y))
    button(root, "ui/button_back.png", 150, 58, "< Menu", 24)
    round_button(root, "ui/button_shop.png", 72, "$", 40)
    lines += ["button,#EXIT,ui/button_back.png,0,1,-460,250",
              "button,main_shop,ui/button_shop.png,0,1,300,238",
              "button,onlineHelp,ui/button_help.png,0,1,388,238"]
    write_text(root, "ui/map.mnu", lines)

    level_popup(root)


def level_popup(root):
    w = 420
    header = Image.new("RGBA", (w, 72), (0, 0, 0, 0))
    draw = ImageDraw.Draw(header)
    draw.rounded_rectangle((0, 0, w - 1, 90), 22, fill=(70, 52, 44, 255), outline=(232, 196, 120, 255),
                           width=5)
    save_picture(root, "ui/level_menu_header.png", header, "1,1,0,0")

    footer = Image.new("RGBA", (w, 26), (0, 0, 0, 0))
    draw = ImageDraw.Draw(footer)
    draw.rounded_rectangle((0, -30, w - 1, 25), 22, fill=(70, 52, 44, 255), outline=(232, 196, 120, 255),
                           width=5)
    save_picture(root, "ui/level_menu_footer.png", footer, "1,1,0,0")

    # Rows: locked, open, completed (one column, three rows of frames).
    rh = 58
    rows = Image.new("RGBA", (w, 3 * rh), (0, 0, 0, 0))
    draw = ImageDraw.Draw(rows)
    faces = [(96, 88, 84), SAND, (196, 214, 150)]
    for i, face in enumerate(faces):
        top = i * rh
        draw.rectangle((0, top, w - 1, top + rh - 1), fill=(70, 52, 44, 255))
        draw.rectangle((0, top, 4, top + rh - 1), fill=(232, 196, 120, 255))
        draw.rectangle((w - 5, top, w - 1, top + rh - 1), fill=(232, 196, 120, 255))
        draw.rounded_rectangle((14, top + 5, w - 15, top + rh - 6), 12, fill=face + (255,),
                               outline=SAND_DARK + (255,), width=2)
        ix, iy = w - 48, top + rh // 2
        if i == 0:  # a padlock
            draw.rounded_rectangle((ix - 13, iy - 4, ix + 13, iy + 16), 4, fill=(60, 56, 52, 255))
            draw.arc((ix - 10, iy - 20, ix + 10, iy + 4), 180, 360, fill=(60, 56, 52, 255), width=5)
        elif i == 1:  # go
            draw.polygon([(ix - 10, iy - 14), (ix + 14, iy), (ix - 10, iy + 14)], fill=TEAL + (255,))
        else:  # done
            draw.line([(ix - 14, iy), (ix - 4, iy + 11), (ix + 15, iy - 13)], fill=(40, 110, 40, 255),
                      width=7)
    save_picture(root, "ui/level_menu_rows.png", rows, "1,3,0,0")

    write_text(root, "ui/level_menu.ini", [
        "headerImage=ui/level_menu_header.png",
        "footerImage=ui/level_menu_footer.png",
        "itemsImage=ui/level_menu_rows.png",
        "titleFontName=fonts/menu_font",
        "itemFontName=ui/lucida-bold",
        "leftMargin=0.09",
        "switchSound=" + MOVE_SOUND,
        "selectSound=" + SELECT_SOUND,
    ])


def loading_picture(root):
    w, h = 320, 84
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    slab(draw, (0, 0, w - 1, h - 1), (30, 22, 20, 200), (232, 196, 120, 255), 20, 4)
    draw.text((w / 2, h / 2), "Loading...", font=font(40, SERIF), fill=GOLD + (255,), anchor="mm")
    save_picture(root, "ui/loading_text.png", image, "1,1,0,0")


def main(root):
    main_menu(root)
    popup_menus(root)
    map_screen(root)
    loading_picture(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
