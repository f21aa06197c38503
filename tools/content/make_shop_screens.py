#!/usr/bin/python3
"""Draws the coin shops, the level-complete summary, the options and the busy
overlay, and writes their files: the shop lists "shop/level_shop.txt" and
"shop/main_shop.txt" with the shop menu "ui/shop.mnu", the item pictures and
the coin counter "ui/hud_score_back.png"; "ui/level_completed.mnu" with its
picture "ui/level_completed.png"; "ui/options.mnu" with its panel, check
boxes and sliders; and the overlay's turning picture "ui/processing.png".

Layout files go to Content/, pictures and their ".dim" descriptions to
Content-hires/, at layout scale 1 for a 960 x 640 screen, in the style of
make_menus.py (whose buttons and panels this script reuses)."""
import math
import os
import sys

from PIL import Image, ImageDraw

from layout_files import SERIF, save_picture, write_text
from make_hud import heart
from make_menus import (GOLD, INK, MOVE_SOUND, SAND, SAND_DARK, SELECT_SOUND, TEAL, button, font,
                        lerp, panel, round_button, slab)

CREAM = (250, 236, 190)
COIN = (240, 190, 40)
COIN_EDGE = (150, 100, 10)


def coin(draw, cx, cy, r):
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=COIN + (255,), outline=COIN_EDGE + (255,),
                 width=max(2, r // 6))
    draw.ellipse((cx - r // 2, cy - r // 2 - 2, cx - r // 6, cy - r // 6 - 2), fill=(255, 240, 180, 255))


# The shop --------------------------------------------------------------------

ITEM = 96  # the item pictures are ITEM x ITEM per frame


def icon_energy(draw, cx, cy):
    heart(draw, cx, cy, 22, (200, 40, 50, 255))
    draw.line([(cx - 8, cy - 8), (cx + 8, cy - 8)], fill=CREAM + (255,), width=5)
    draw.line([(cx, cy - 16), (cx, cy)], fill=CREAM + (255,), width=5)


def icon_refill(draw, cx, cy):
    draw.rounded_rectangle((cx - 24, cy - 14, cx + 20, cy + 12), 5, outline=CREAM + (255,), width=4)
    draw.rectangle((cx + 21, cy - 6, cx + 26, cy + 4), fill=CREAM + (255,))
    draw.rectangle((cx - 19, cy - 9, cx + 15, cy + 7), fill=(90, 200, 90, 255))


def icon_jump(draw, cx, cy):
    draw.polygon([(cx, cy - 24), (cx + 18, cy - 4), (cx + 7, cy - 4), (cx + 7, cy + 16),
                  (cx - 7, cy + 16), (cx - 7, cy - 4), (cx - 18, cy - 4)], fill=CREAM + (255,))
    draw.line([(cx - 22, cy + 20), (cx + 22, cy + 20)], fill=(120, 170, 230, 255), width=4)


def icon_tour(draw, cx, cy):
    draw.ellipse((cx - 22, cy - 22, cx + 22, cy + 22), outline=CREAM + (255,), width=4)
    draw.polygon([(cx, cy - 18), (cx + 7, cy), (cx, cy + 18), (cx - 7, cy)], fill=(220, 80, 60, 255))
    draw.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), fill=CREAM + (255,))


def icon_lives(draw, cx, cy):
    for dx in (-16, 0, 16):
        heart(draw, cx + dx, cy + 2, 12, (200, 40, 50, 255))


def icon_skip(draw, cx, cy):
    for dx in (-18, 2):
        draw.polygon([(cx + dx, cy - 16), (cx + dx + 18, cy), (cx + dx, cy + 16)], fill=CREAM + (255,))
    draw.rectangle((cx + 20, cy - 16, cx + 25, cy + 16), fill=CREAM + (255,))


def icon_pro(draw, cx, cy):
    # A gate with a star: more of the city.
    draw.rectangle((cx - 20, cy - 8, cx + 20, cy + 20), fill=CREAM + (255,))
    draw.ellipse((cx - 20, cy - 26, cx + 20, cy + 10), fill=CREAM + (255,))
    draw.rectangle((cx - 9, cy, cx + 9, cy + 20), fill=TEAL + (255,))
    draw.ellipse((cx - 9, cy - 10, cx + 9, cy + 8), fill=TEAL + (255,))
    points = []
    for k in range(10):
        r = 9 if k % 2 == 0 else 4
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy - 12 + r * math.sin(a)))
    draw.polygon(points, fill=GOLD + (255,))


def item_picture(root, name, label, icon):
    """A two-frame item button: a medallion with the item's sign and name; the
    shop draws the price under it."""
    sheet = Image.new("RGBA", (2 * ITEM, ITEM), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for i, face in enumerate((TEAL, lerp(TEAL, GOLD, 0.55))):
        ox = i * ITEM
        draw.rounded_rectangle((ox + 3, 6, ox + ITEM - 3, ITEM - 1), 18, fill=(0, 0, 0, 90))
        draw.rounded_rectangle((ox + 3, 3, ox + ITEM - 3, ITEM - 5), 18, fill=face + (255,),
                               outline=CREAM + (255,), width=4)
        icon(draw, ox + ITEM // 2, 36)
        draw.text((ox + ITEM // 2, 74), label, font=font(14), fill=(255, 250, 235, 255), anchor="mm",
                  stroke_width=2, stroke_fill=INK + (255,))
    save_picture(root, name, sheet, "2,1,0,0")


def shop(root):
    items = [("shop_energy", "Energy +1", icon_energy), ("shop_refill", "Refill", icon_refill),
             ("shop_jump", "High jump", icon_jump), ("shop_tour", "Tour", icon_tour),
             ("shop_lives", "3 lives", icon_lives), ("shop_skip", "Skip level", icon_skip),
             ("shop_pro", "More levels", icon_pro)]
    for name, label, icon in items:
        item_picture(root, "ui/%s.png" % name, label, icon)

    # The panel: the shop's items stand in one row at y 200 (the screen
    # centres the row within the panel's width).
    w, h = 840, 380
    image = panel((w, h), "Coin shop", "Spend your golden coins")
    draw = ImageDraw.Draw(image)
    for x in range(60, w - 60, 40):
        coin(draw, x, 150, 7)
    save_picture(root, "ui/shop_back.png", image, "1,1,0,0")
    # The round close button of the picture screen (make_slides.py).
    write_text(root, "ui/shop.mnu", [
        "ui/shop_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,#EXIT,ui/button_close_round.png,0,1,746,16",
    ])

    # The coin counter over the shop: the number starts 50 pixels in, on its middle line.
    cw, ch = 200, 48
    back = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
    draw = ImageDraw.Draw(back)
    draw.rounded_rectangle((0, 0, cw - 1, ch - 1), 16, fill=(30, 22, 20, 200), outline=(232, 196, 120, 255),
                           width=3)
    coin(draw, 26, ch // 2, 15)
    save_picture(root, "ui/hud_score_back.png", back, "1,1,0,0")

    # Empty titles: the buttons' labels show the prices.
    write_text(root, "shop/level_shop.txt", [
        "ui/shop.mnu,audio/buy,audio/refuse",
        "# id,title,price,picture",
        "extraenergy,,60,ui/shop_energy.png",
        "refillenergy,,30,ui/shop_refill.png",
        "magicianjumpacceleration,,80,ui/shop_jump.png",
        "maptour,,20,ui/shop_tour.png",
        "3lives,,100,ui/shop_lives.png",
        "skiplevel,,250,ui/shop_skip.png",
    ])
    write_text(root, "shop/main_shop.txt", [
        "ui/shop.mnu,audio/buy,audio/refuse",
        "# id,title,price,picture",
        "3lives,,100,ui/shop_lives.png",
        "skiplevel,,250,ui/shop_skip.png",
        "unlock_pro,,500,ui/shop_pro.png",
    ])


# The level-complete summary ---------------------------------------------------

def clock(draw, cx, cy, r):
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=CREAM + (255,), outline=SAND_DARK + (255,), width=3)
    draw.line([(cx, cy), (cx, cy - r + 5)], fill=INK + (255,), width=3)
    draw.line([(cx, cy), (cx + r - 7, cy)], fill=INK + (255,), width=3)


def level_complete(root):
    """The summary picture, centred on the screen (the menu's origin): the
    game writes the time with its top left at (-195, 88) from the centre and
    the coins at (130, 88)."""
    w, h = 640, 480
    cx, cy = w // 2, h // 2
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    slab(draw, (4, 8, w - 1, h - 1), (0, 0, 0, 110), None, 28, 0)
    slab(draw, (0, 0, w - 5, h - 9), (70, 52, 44, 255), (232, 196, 120, 255), 28, 6)
    slab(draw, (14, 14, w - 19, h - 23), None, (150, 110, 70, 255), 18, 2)
    draw.text((cx, 70), "Level complete!", font=font(50, SERIF), fill=GOLD + (255,), anchor="mm",
              stroke_width=2, stroke_fill=INK + (255,))
    # Three stars over the plaques.
    for k, dx in enumerate((-90, 0, 90)):
        r = 40 if k == 1 else 30
        sy = 190 - (12 if k == 1 else 0)
        points = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = -math.pi / 2 + i * math.pi / 5
            points.append((cx + dx + rr * math.cos(a), sy + rr * math.sin(a)))
        draw.polygon(points, fill=GOLD + (255,), outline=SAND_DARK + (255,))
    # Two plaques: the time on the left, the coins on the right.
    for left, title in ((cx - 260, "Time"), (cx + 70, "Coins")):
        slab(draw, (left, cy + 26, left + 210, cy + 140), (40, 28, 24, 255), SAND + (255,), 14, 3)
        draw.text((left + 105, cy + 44), title, font=font(20), fill=SAND + (255,), anchor="mm")
    clock(draw, cx - 225, cy + 101, 17)
    coin(draw, cx + 100, cy + 101, 17)
    save_picture(root, "ui/level_completed.png", image, "1,1,0.5,0.5")

    button(root, "ui/button_continue.png", 220, 64, "Continue >", 28)
    round_button(root, "ui/button_facebook.png", 64, "f", 38)
    round_button(root, "ui/button_twitter.png", 64, "t", 38)
    # The first field stays empty: the screen gives the menu its picture.
    write_text(root, "ui/level_completed.mnu", [
        ",%s,%s" % (SELECT_SOUND, MOVE_SOUND),
        "button,#EXIT,ui/button_continue.png,0,1,70,156",
        "button,facebook,ui/button_facebook.png,0,1,-260,156",
        "button,twitter,ui/button_twitter.png,0,1,-180,156",
        "button,gamecenter,ui/button_gamecenter.png,0,1,-100,152",
    ])


# The options -----------------------------------------------------------------

TRACK_W, TRACK_H = 280, 24
BOX_X, TRACK_X = 154, 228


def options(root):
    """The options panel (anchored at its top left, the menu being aligned):
    a music and a sound row, each with a check box and a slider from 0 to 10,
    then "ok", the progress reset and the online help. The panel draws the
    empty grooves; the track picture is the filled groove (frame 1 while the
    slider is selected) and the knob turns gold while selected."""
    w, h = 560, 420
    image = panel((w, h), "Options")
    draw = ImageDraw.Draw(image)
    rows = [("Music", 120), ("Sounds", 210)]
    for label, y in rows:
        draw.text((40, y + 28), label, font=font(26), fill=(245, 230, 205, 255), anchor="lm")
        draw.rounded_rectangle((TRACK_X, y + 16, TRACK_X + TRACK_W - 1, y + 16 + TRACK_H - 1), 10,
                               fill=(30, 22, 20, 255), outline=(150, 110, 70, 255), width=2)
    save_picture(root, "ui/options_back.png", image, "1,1,0,0")

    # Check box: frame 0 off, frame 1 on.
    d = 56
    box = Image.new("RGBA", (2 * d, d), (0, 0, 0, 0))
    draw = ImageDraw.Draw(box)
    for i in range(2):
        ox = i * d
        draw.rounded_rectangle((ox + 3, 3, ox + d - 4, d - 4), 10, fill=SAND + (255,),
                               outline=SAND_DARK + (255,), width=4)
        if i == 1:
            draw.line([(ox + 14, 28), (ox + 24, 40), (ox + 43, 14)], fill=(40, 110, 40, 255), width=7)
    save_picture(root, "ui/checkbox.png", box, "2,1,0,0")

    # The filled groove: frame 0, and frame 1 while selected.
    track = Image.new("RGBA", (TRACK_W, 2 * TRACK_H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(track)
    for i, colour in enumerate(((90, 170, 200), (250, 214, 96))):
        top = i * TRACK_H
        draw.rounded_rectangle((2, top + 3, TRACK_W - 3, top + TRACK_H - 4), 8, fill=colour + (255,))
    save_picture(root, "ui/slider_track.png", track, "1,2,0,0")

    k = 40
    knob = Image.new("RGBA", (2 * k, k), (0, 0, 0, 0))
    draw = ImageDraw.Draw(knob)
    for i, face in enumerate((CREAM, GOLD)):
        ox = i * k
        draw.ellipse((ox + 2, 2, ox + k - 3, k - 3), fill=face + (255,), outline=SAND_DARK + (255,), width=4)
    save_picture(root, "ui/slider_knob.png", knob, "2,1,0.5,0.5")

    button(root, "ui/button_ok.png", 150, 58, "OK", 28)
    button(root, "ui/button_reset_progress.png", 240, 58, "Reset progress", 22,
           ((214, 120, 96), (110, 40, 30)))
    lines = ["ui/options_back.png,%s,%s" % (SELECT_SOUND, MOVE_SOUND)]
    for (label, y), what in zip(rows, ("music", "sound")):
        lines.append("checkbox,%sEnable,,0,0,ui/checkbox.png,%d,%d" % (what, BOX_X, y))
        lines.append("slider,%sVolume,,%d,%d,ui/slider_track.png,%d,%d,ui/slider_knob.png,0,10"
                     % (what, TRACK_X, y + 16, TRACK_X, y + 16))
    lines += ["button,ok,ui/button_ok.png,0,1,370,312",
              "button,showResetProgress,ui/button_reset_progress.png,0,1,40,312",
              "button,onlineHelp,ui/button_help.png,0,1,284,306"]
    write_text(root, "ui/options.mnu", lines)


# The busy overlay --------------------------------------------------------------

def processing(root):
    """A sun of eight rays, four frames whose lit ray moves on; the overlay
    turns it about its centre."""
    d, frames = 96, 4
    sheet = Image.new("RGBA", (d * frames, d), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    for f in range(frames):
        cx, cy = f * d + d // 2, d // 2
        for ray in range(8):
            a = ray * math.pi / 4
            lit = ray % frames == f
            colour = GOLD if lit else lerp(SAND, (70, 52, 44), 0.35)
            x0, y0 = cx + 20 * math.cos(a), cy + 20 * math.sin(a)
            x1, y1 = cx + 42 * math.cos(a), cy + 42 * math.sin(a)
            draw.line([(x0, y0), (x1, y1)], fill=colour + (255,), width=9 if lit else 7)
        draw.ellipse((cx - 14, cy - 14, cx + 14, cy + 14), fill=GOLD + (255,), outline=SAND_DARK + (255,),
                     width=3)
    save_picture(root, "ui/processing.png", sheet, "%d,1,0.5,0.5" % frames)


def main(root):
    shop(root)
    level_complete(root)
    options(root)
    processing(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
