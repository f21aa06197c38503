#!/usr/bin/python3
"""Writes the promotion client's resource bundle: the two theme files and their pictures.

content/KestrovaSDK.bundle/ gets PolarTheme.plist (light: ice and snow) and
NightTheme.plist (dark: a night sky), property-list maps from style key to text
(colours "#rrggbb", pictures by file name), and for each theme three pictures:
the close button (30 x 30 points), the promotion background (a landscape scene)
and the service's logo (120 x 30). Pictures are drawn at twice their size in
points so they stay sharp on high-resolution screens.
"""
import os
import sys
from xml.sax.saxutils import escape

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

THEMES = {
    "PolarTheme": {
        "prefix": "polar",
        "colors": {
            "backgroundColor": "#EAF3FA",
            "borderColor": "#7FA7C6",
            "badgeBackgroundColor": "#FFFFFF",
            "badgeTitleColor": "#0E2A44",
            "actionButtonBackgroundColor": "#C2410C",
            "actionButtonTitleColor": "#FFFFFF",
            "titleColor": "#1D4E75",
            "mainColor": "#23405A",
            "checkinButtonBorderColor": "#1D4E75",
            "checkinButtonBackgroundColor": "#1F6FAE",
            "checkinButtonTitleColor": "#FFFFFF",
            "facebookButtonBorderColor": "#2D4A86",
            "facebookButtonBackgroundColor": "#3B5998",
            "facebookButtonTitleColor": "#FFFFFF",
            "emailLoginButtonBorderColor": "#7FA7C6",
            "emailLoginButtonBackgroundColor": "#FFFFFF",
            "emailLoginButtonTitleColor": "#1D4E75",
            "textFieldBorderColor": "#7FA7C6",
            "textFieldPlaceholderColor": "#4F6983",
            "linkColor": "#2A6FB0",
            "loginDismissButtonBackgroundColor": "#1D4E75",
            "loginDismissButtonTitleColor": "#FFFFFF",
        },
        "sky": ((160, 205, 235), (235, 245, 252)),
        "ground": (250, 252, 255),
        "hills": (205, 225, 240),
        "accent": (29, 78, 117),
        "mark": (232, 88, 43),
        "ribbon": (232, 88, 43),
    },
    "NightTheme": {
        "prefix": "night",
        "colors": {
            "backgroundColor": "#141B2D",
            "borderColor": "#3D4B6E",
            "badgeBackgroundColor": "#000000",
            "badgeTitleColor": "#F3E9C6",
            "actionButtonBackgroundColor": "#F2B134",
            "actionButtonTitleColor": "#141B2D",
            "titleColor": "#F3E9C6",
            "mainColor": "#D8DEEA",
            "checkinButtonBorderColor": "#F2B134",
            "checkinButtonBackgroundColor": "#27324F",
            "checkinButtonTitleColor": "#F2B134",
            "facebookButtonBorderColor": "#5873B5",
            "facebookButtonBackgroundColor": "#3B5998",
            "facebookButtonTitleColor": "#FFFFFF",
            "emailLoginButtonBorderColor": "#3D4B6E",
            "emailLoginButtonBackgroundColor": "#27324F",
            "emailLoginButtonTitleColor": "#F3E9C6",
            "textFieldBorderColor": "#3D4B6E",
            "textFieldPlaceholderColor": "#7D8AA8",
            "linkColor": "#8FB4FF",
            "loginDismissButtonBackgroundColor": "#27324F",
            "loginDismissButtonTitleColor": "#D8DEEA",
        },
        "sky": ((10, 14, 30), (45, 58, 96)),
        "ground": (20, 27, 45),
        "hills": (33, 44, 72),
        "accent": (242, 177, 52),
        "mark": (243, 233, 198),
        "ribbon": (150, 52, 44),
    },
}

SCALE = 2


def close_button(theme):
    s = 30 * SCALE
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((1, 1, s - 2, s - 2), fill=theme["accent"] + (230,), outline=(255, 255, 255, 255),
                 width=SCALE * 2)
    m = s * 0.32
    w = SCALE * 3
    draw.line((m, m, s - m, s - m), fill=(255, 255, 255, 255), width=w)
    draw.line((m, s - m, s - m, m), fill=(255, 255, 255, 255), width=w)
    return image


def promo_background(theme):
    w, h = 480 * SCALE, 320 * SCALE
    image = Image.new("RGBA", (w, h))
    draw = ImageDraw.Draw(image)
    top, bottom = theme["sky"]
    for y in range(h):
        f = y / (h - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(3))
        draw.line((0, y, w, y), fill=colour + (255,))
    # Stars or snow flakes: a fixed pattern, the same on every run.
    for i in range(60):
        x = (i * 197) % w
        y = (i * 83) % (h // 2)
        r = SCALE * (1 + i % 2)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=theme["mark"] + (200,))
    # Two rows of hills and the ground.
    hills = [(0, h * 0.7)] + [(w * k / 8, h * (0.55 + 0.1 * ((k * 5) % 3) / 2)) for k in range(1, 8)] + [(w, h * 0.68)]
    draw.polygon(hills + [(w, h), (0, h)], fill=theme["hills"] + (255,))
    draw.rectangle((0, h * 0.82, w, h), fill=theme["ground"] + (255,))
    # A gift box in the middle: the promotion.
    bx, by, bs = w * 0.45, h * 0.6, w * 0.1
    draw.rectangle((bx, by, bx + bs, by + bs), fill=theme["accent"] + (255,))
    draw.rectangle((bx + bs * 0.42, by, bx + bs * 0.58, by + bs), fill=theme["ribbon"] + (255,))
    draw.rectangle((bx, by + bs * 0.42, bx + bs, by + bs * 0.58), fill=theme["ribbon"] + (255,))
    return image


def logo(theme):
    w, h = 120 * SCALE, 30 * SCALE
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, int(h * 0.46))
    # A kestrel's wing: a small chevron before the name.
    draw.polygon([(SCALE * 6, h * 0.7), (SCALE * 14, h * 0.25), (SCALE * 22, h * 0.7), (SCALE * 14, h * 0.52)],
                 fill=theme["accent"] + (255,))
    draw.text((SCALE * 28, h * 0.5), "KESTROVA", font=font, fill=theme["accent"] + (255,), anchor="lm")
    return image


def plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key in entries:
        lines.append("\t<key>%s</key>" % escape(key))
        lines.append("\t<string>%s</string>" % escape(entries[key]))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main(root):
    bundle = os.path.join(root, "KestrovaSDK.bundle")
    os.makedirs(bundle, exist_ok=True)
    for name, theme in THEMES.items():
        prefix = theme["prefix"]
        pictures = {
            "closeButton": (prefix + "_close.png", close_button(theme)),
            "promoBackground": (prefix + "_promo_background.png", promo_background(theme)),
            "kestrovaLogo": (prefix + "_logo.png", logo(theme)),
        }
        entries = dict(theme["colors"])
        for key, (file_name, image) in pictures.items():
            image.save(os.path.join(bundle, file_name), optimize=True)
            entries[key] = file_name
        with open(os.path.join(bundle, name + ".plist"), "w") as out:
            out.write(plist(entries))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
