#!/usr/bin/python3
"""Draws the HUD and writes its layout files: "ui/hud_top_panel.ini" (the
panel pictures and the places of the energy bar, lives, score, palms, keys,
panel message and level time), one tips file per kind of controller and
"ui/hud.ini" (font and corner margins), and the text backdrop
"ui/image_back.png".

Positions are offsets in pixels at layout scale 1 from the HUD's anchor
points (the screen's corners and the middles of its top and bottom edges,
1 % in from the edges). The pause and shop backs sit under the game pad's
pause and shop buttons (25 and 125 pad units of 2 pixels from the top right)."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from layout_files import BOLD, save_picture, write_text

GOLD = (250, 214, 96)
PANEL = (30, 22, 20, 170)
EDGE = (232, 196, 120, 255)


def heart(draw, cx, cy, r, fill):
    draw.ellipse((cx - r, cy - r, cx, cy), fill=fill)
    draw.ellipse((cx, cy - r, cx + r, cy), fill=fill)
    draw.polygon([(cx - r, cy - r // 2), (cx + r, cy - r // 2), (cx, cy + r)], fill=fill)


def panel(root):
    """The top-left panel: a heart under the lives and the frame of the energy bar."""
    w, h = 320, 96
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, w - 1, h - 1), 18, fill=PANEL, outline=EDGE, width=3)
    heart(draw, 30, 30, 18, (200, 40, 50, 255))
    draw.rounded_rectangle((56, 14, 302, 42), 8, fill=(20, 14, 12, 255), outline=EDGE, width=2)
    save_picture(root, "ui/hud_panel.png", image, "1,1,0,0")

    coin = Image.new("RGBA", (26, 26), (0, 0, 0, 0))
    draw = ImageDraw.Draw(coin)
    draw.ellipse((1, 1, 24, 24), fill=(240, 190, 40, 255), outline=(150, 100, 10, 255), width=2)
    draw.ellipse((8, 6, 14, 12), fill=(255, 240, 180, 255))
    save_picture(root, "ui/hud_coin.png", coin, "1,1,0.5,0.5")


def bars(root):
    """The energy bar (eight steps fill it) and the limit marker: a picture as
    wide as the bar whose every 5-pixel column is the same bright notch."""
    w, h = 240, 22
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for x in range(w):
        t = x / (w - 1)
        colour = (int(220 - 120 * t), int(60 + 160 * t), 60, 255)
        draw.line([(x, 2), (x, h - 3)], fill=colour)
    draw.line([(0, 4), (w, 4)], fill=(255, 255, 255, 120), width=2)
    for k in range(1, 8):
        draw.line([(k * w // 8, 2), (k * w // 8, h - 3)], fill=(0, 0, 0, 90))
    save_picture(root, "ui/hud_energy.png", image, "1,1,0,0.5")

    marker = Image.new("RGBA", (w, 30), (0, 0, 0, 0))
    draw = ImageDraw.Draw(marker)
    draw.rectangle((0, 0, w - 1, 29), fill=(255, 255, 255, 255))
    draw.rectangle((0, 0, w - 1, 3), fill=GOLD + (255,))
    draw.rectangle((0, 26, w - 1, 29), fill=GOLD + (255,))
    save_picture(root, "ui/hud_energy_limit.png", marker, "1,1,0,0.5")


def markers(root):
    """Palms (frame 0 still to find, 1 found) and keys (one frame per key of a level's list)."""
    s = 28
    palms = Image.new("RGBA", (2 * s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(palms)
    for i, (trunk, leaf) in enumerate((((70, 60, 56, 160), (90, 90, 90, 160)),
                                       ((130, 80, 40, 255), (60, 190, 70, 255)))):
        ox = i * s
        draw.line([(ox + 14, 26), (ox + 15, 10)], fill=trunk, width=4)
        for dx, dy in ((-11, 2), (11, 2), (-8, -6), (8, -6), (0, -9)):
            draw.line([(ox + 15, 10), (ox + 15 + dx, 10 + dy)], fill=leaf, width=4)
    save_picture(root, "ui/hud_palms.png", palms, "2,1,0.5,0.5")

    colours = [(240, 200, 60), (200, 210, 230), (220, 90, 70), (90, 160, 230)]
    keys = Image.new("RGBA", (len(colours) * s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(keys)
    for i, colour in enumerate(colours):
        ox = i * s
        draw.ellipse((ox + 3, 8, ox + 15, 20), outline=colour + (255,), width=4)
        draw.line([(ox + 14, 14), (ox + 26, 14)], fill=colour + (255,), width=4)
        draw.line([(ox + 22, 14), (ox + 22, 21)], fill=colour + (255,), width=3)
        draw.line([(ox + 26, 14), (ox + 26, 20)], fill=colour + (255,), width=3)
    save_picture(root, "ui/hud_keys.png", keys, "%d,1,0.5,0.5" % len(colours))


def button_backs(root):
    d = 84
    for name, symbol in (("pause", "II"), ("shop", "$")):
        image = Image.new("RGBA", (d, d), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.ellipse((2, 2, d - 3, d - 3), fill=PANEL, outline=EDGE, width=3)
        draw.text((d / 2, d / 2), symbol, font=ImageFont.truetype(BOLD, 34), fill=(255, 245, 220, 230),
                  anchor="mm")
        save_picture(root, "ui/hud_%s_back.png" % name, image, "1,1,0.5,0.5")


def backdrop(root):
    """Stretched behind the level time, panel messages and text tips; its
    anchor is the middle of its bottom edge, where those texts stand."""
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, 31, 31), 8, fill=(20, 14, 12, 190))
    save_picture(root, "ui/image_back.png", image, "1,1,0.5,1")


# The HUD tips, each shown by its name for as long as a level asks: what
# the controller in use says about jumping, attacking, acting and switching.
TIPS = [
    ("tipJump", "jump", (-150, -290), "bottomRight"),
    ("tipAttack", "attack", (-240, -150), "bottomRight"),
    ("tipAction", "act", (0, -130), "bottomCenter"),
    ("tipSwitch", "switch heroes", (150, 130), "topLeft"),
]
CONTROLLERS = [
    ("ui/hud_tips.ini", "touch", {"jump": "Tap A", "attack": "Tap B", "act": "Tap the middle",
                                   "switch heroes": "Tap the top left"}),
    ("ui/hud_tips.ouya.ini", "console", {"jump": "Press A", "attack": "Press B", "act": "Press X",
                                       "switch heroes": "Press Y"}),
    ("ui/hud_tips.generic.ini", "generic", {"jump": "Press A", "attack": "Press B", "act": "Press X",
                                             "switch heroes": "Press Y"}),
    ("ui/hud_tips.moga-ios.ini", "pad", {"jump": "Press A", "attack": "Press B", "act": "Press X",
                                          "switch heroes": "Press Y"}),
    ("ui/hud_tips.mac.ini", "keys", {"jump": "Press Space", "attack": "Press Z", "act": "Press X",
                                      "switch heroes": "Press Tab"}),
]


def tips(root):
    font = ImageFont.truetype(BOLD, 22)
    for file_name, kind, words in CONTROLLERS:
        lines = []
        for name, action, (x, y), anchor in TIPS:
            text = "%s to %s" % (words[action], action)
            w = int(font.getlength(text)) + 36
            image = Image.new("RGBA", (w, 52), (0, 0, 0, 0))
            draw = ImageDraw.Draw(image)
            draw.rounded_rectangle((0, 0, w - 1, 51), 16, fill=(250, 240, 210, 235), outline=(120, 78, 40, 255),
                                   width=3)
            draw.text((w / 2, 26), text, font=font, fill=(52, 32, 18, 255), anchor="mm")
            picture = "ui/hud_tip_%s_%s.png" % (kind, name[3:].lower())
            save_picture(root, picture, image, "1,1,0.5,0.5")
            lines.append("%s,%s,%d,%d,%s" % (name, picture, x, y, anchor))
        write_text(root, file_name, lines)


def layout(root):
    write_text(root, "ui/hud_top_panel.ini", [
        "panel,ui/hud_panel.png,0,0,topLeft,1",
        "coin,ui/hud_coin.png,74,70,topLeft,1",
        "pauseBack,ui/hud_pause_back.png,-40,44,topRight,1",
        "shopBack,ui/hud_shop_back.png,-240,44,topRight,1",
        "lives,,30,27,topLeft",
        "energyBar,ui/hud_energy.png,59,28,topLeft",
        "energyLimitBar,ui/hud_energy_limit.png,59,28,topLeft",
        "score,,92,70,topLeft",
        "palms,ui/hud_palms.png,210,70,topLeft",
        "keys,ui/hud_keys.png,24,120,topLeft",
        "levelTime,,0,44,topCenter",
        "panelMessage,,0,-150,bottomCenter",
    ])
    write_text(root, "ui/hud.ini", [
        "font=ui/lucida-bold",
        "topleftMargin=0,0",
        "topRightMargin=0,0",
        "bottomLeftMargin=0,0",
    ])


def main(root):
    panel(root)
    bars(root)
    markers(root)
    button_backs(root)
    backdrop(root)
    tips(root)
    layout(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
