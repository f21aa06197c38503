#!/usr/bin/python3
"""Draws the creatures and traps of the city, their particles and sounds:

- the walking scarab (enemies/scarab_walk, _attack, _jump, _dead) with the
  stars it sees while it lies beaten (enemies/dizzy_stars);
- the bat that flies its paths (enemies/bat) and the flash a beaten flyer
  vanishes in (enemies/bright, the flying enemies' default);
- the hopping toad (enemies/toad_idle, _jump, _die);
- the spider on its thread (enemies/spider, spider_die, spider_thread);
- the blade trap in the wall (enemies/blade_trap, one sheet of phases);
- the spikes that rise from the floor (enemies/ground_spikes);
- the star of a beating (enemies/strike_particle, the enemies' default);
- their sounds under Content/audio, in the style of make_audio.py.

Every sheet has its ".dim" (columns, rows, anchor). The creatures face right
and are anchored at their centre, so a sheet's bottom edge is where they
stand; the thread and the spikes hang from, or rise with, their top edge
(anchor (0.5, 0)). Shapes are drawn at four times the size and scaled down,
so their edges are smooth and their alpha is real: the contact tests read
it.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_audio  # noqa: E402  (the sound helpers)
from make_enemies import save_sheet  # noqa: E402  (a sheet with its ".dim")

S = 4  # drawing scale

SHELL = (46, 112, 96, 255)
SHELL_LIGHT = (96, 180, 150, 255)
SHELL_DARK = (24, 60, 52, 255)
LEG = (30, 34, 30, 255)
GOLD = (236, 196, 70, 255)
BAT = (70, 52, 86, 255)
BAT_WING = (110, 80, 120, 255)
TOAD = (120, 150, 50, 255)
TOAD_BELLY = (214, 200, 120, 255)
SPIDER = (40, 32, 38, 255)
IRON = (150, 150, 160, 255)
IRON_DARK = (90, 90, 104, 255)
WALL = (110, 86, 80, 255)


class Canvas:
    """One frame drawn at S times its size, in frame pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def xy(self, p):
        return (p[0] * S, p[1] * S)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.draw.ellipse(((cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S), fill=colour)

    def line(self, a, b, colour, width):
        self.draw.line([self.xy(a), self.xy(b)], fill=colour, width=max(1, int(width * S)))
        for p in (a, b):
            self.ellipse(p[0], p[1], width / 2, width / 2, colour)

    def polygon(self, points, colour):
        self.draw.polygon([self.xy(p) for p in points], fill=colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.draw.rectangle((x0 * S, y0 * S, x1 * S, y1 * S), fill=colour)

    def done(self):
        return self.image.resize((self.w, self.h), Image.LANCZOS)


def sheet(frames):
    w, h = frames[0].size
    out = Image.new("RGBA", (w * len(frames), h), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


def star(c, cx, cy, outer, inner, colour, points=5, turn=0.0):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + math.pi * k / points - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(pts, colour)


# ---------------------------------------------------------------- the scarab

def scarab(step=0.0, jaw=0.0, lift=0.0, wings=0.0, flip=0.0):
    """A scarab of 64 x 64 facing right, standing on the bottom edge.
    step: leg phase; jaw: 0 closed to 1 wide open; lift: pixels above the
    ground; wings: 0 folded to 1 spread; flip: 0 upright to 1 on its back."""
    c = Canvas(64, 64)
    ground = 62 - lift
    body_y = ground - 16 + 6 * flip
    if flip < 0.5:
        # Legs: three pairs, swinging with the step.
        for k, base_x in enumerate((20, 31, 42)):
            swing = 5 * math.sin(step + k * 2.1)
            c.line((base_x, body_y + 6), (base_x + swing - 3, ground), LEG, 2.6)
            c.line((base_x + 2, body_y + 6), (base_x - swing + 3, ground - 1), SHELL_DARK, 2.2)
    if wings > 0:
        for k in (-1, 1):
            tip = (30 - 20 * wings, body_y - 22 * wings + k * 4)
            c.polygon([(32, body_y - 4), tip, (40, body_y - 8 + k * 3)], (200, 220, 230, 150))
    # Shell: a dome with a light ridge; on its back, upside down.
    if flip < 0.5:
        c.ellipse(31, body_y, 20, 14, SHELL_DARK)
        c.ellipse(31, body_y - 1, 18, 12, SHELL)
        c.draw.arc(((31 - 14) * S, (body_y - 10) * S, (31 + 14) * S, (body_y + 8) * S), 200, 340,
                   fill=SHELL_LIGHT, width=2 * S)
        c.line((31, body_y - 12), (31, body_y + 10), SHELL_DARK, 1.2)
        c.ellipse(24, body_y - 5, 2, 2, GOLD)
        c.ellipse(38, body_y - 5, 2, 2, GOLD)
    else:
        c.ellipse(31, body_y + 2, 20, 12, SHELL_DARK)
        c.ellipse(31, body_y + 3, 18, 9, (70, 90, 70, 255))
        for k, base_x in enumerate((20, 31, 42)):
            kick = 4 * math.sin(step + k * 1.7)
            c.line((base_x, body_y - 4), (base_x + kick, body_y - 16), LEG, 2.4)
    # Head with jaws at the front (right).
    hx, hy = 51, body_y + (2 if flip < 0.5 else 4)
    c.ellipse(hx, hy, 8, 7, SHELL_DARK)
    c.ellipse(hx + 2, hy - 2, 2, 2, (250, 240, 200, 255))
    c.ellipse(hx + 2.5, hy - 2, 1, 1, (20, 20, 20, 255))
    spread = 2 + 8 * jaw
    for k in (-1, 1):
        c.line((hx + 6, hy + k * 2), (hx + 12, hy + k * spread), LEG, 2.2)
    return c.done()


def make_scarab(root):
    walk = [scarab(step=i * math.pi / 2) for i in range(4)]
    attack = [scarab(jaw=j) for j in (0.3, 0.8, 1.0, 0.2)]
    jump = [scarab(lift=l, wings=w) for l, w in ((0, 0.4), (6, 1.0), (3, 0.7))]
    dead = [scarab(flip=f, step=i) for i, f in enumerate((0.3, 0.7, 1.0))]
    for name, frames in (("scarab_walk", walk), ("scarab_attack", attack), ("scarab_jump", jump),
                         ("scarab_dead", dead)):
        save_sheet(root, "enemies/%s.png" % name, sheet(frames), len(frames), 1)
    # Stars circling above a beaten head; they stand on the head (anchor at
    # the bottom middle).
    stars = []
    for i in range(4):
        c = Canvas(48, 24)
        for k in range(3):
            a = i * math.pi / 6 + k * 2 * math.pi / 3
            star(c, 24 + 16 * math.cos(a), 13 + 5 * math.sin(a), 5, 2.2, (250, 230, 90, 255))
        stars.append(c.done())
    save_sheet(root, "enemies/dizzy_stars.png", sheet(stars), 4, 1, (0.5, 1))


# ---------------------------------------------------------------- the bat

def bat(flap):
    """A bat of 64 x 48 facing right; flap 0 wings up to 1 wings down."""
    c = Canvas(64, 48)
    cx, cy = 32, 24
    tip_y = cy - 18 + 30 * flap
    for side in (-1, 1):
        tip = (cx + side * 30, tip_y)
        mid = (cx + side * 18, (cy + tip_y) / 2 - 4)
        c.polygon([(cx + side * 4, cy - 4), mid, tip, (cx + side * 20, cy + 4 + 4 * flap),
                   (cx + side * 6, cy + 6)], BAT_WING)
        c.line((cx + side * 4, cy - 3), mid, BAT, 1.6)
        c.line(mid, tip, BAT, 1.4)
    c.ellipse(cx, cy + 2, 9, 11, BAT)
    c.ellipse(cx + 6, cy - 6, 7, 6, BAT)
    c.polygon([(cx + 3, cy - 10), (cx + 5, cy - 18), (cx + 8, cy - 11)], BAT)
    c.polygon([(cx + 8, cy - 11), (cx + 11, cy - 18), (cx + 12, cy - 9)], BAT)
    c.ellipse(cx + 9, cy - 7, 1.6, 1.6, (250, 70, 60, 255))
    c.polygon([(cx + 9, cy - 2), (cx + 10, cy + 2), (cx + 11, cy - 2)], (250, 250, 250, 255))
    return c.done()


def make_bat(root):
    frames = [bat(f) for f in (0.0, 0.45, 1.0, 0.45)]
    save_sheet(root, "enemies/bat.png", sheet(frames), 4, 1)
    # A flash of light growing and fading: what a beaten flyer vanishes in.
    flashes = []
    for i in range(6):
        c = Canvas(64, 64)
        grow = (i + 1) / 6.0
        alpha = int(255 * (1.0 - i / 6.0))
        c.ellipse(32, 32, 28 * grow, 28 * grow, (255, 250, 200, alpha // 2))
        star(c, 32, 32, 30 * grow, 8 * grow, (255, 255, 230, alpha), points=4, turn=i * 0.3)
        c.ellipse(32, 32, 8 * grow, 8 * grow, (255, 255, 255, alpha))
        flashes.append(c.done().filter(ImageFilter.GaussianBlur(0.6)))
    save_sheet(root, "enemies/bright.png", sheet(flashes), 6, 1)


# ---------------------------------------------------------------- the toad

def toad(stretch=0.0, squash=0.0, fade=0.0):
    """A toad of 64 x 64 facing right, sitting on the bottom edge; stretch
    lengthens it for a leap, squash flattens it, fade lets it melt away."""
    c = Canvas(64, 64)
    a = int(255 * (1.0 - fade))
    body = TOAD[:3] + (a,)
    belly = TOAD_BELLY[:3] + (a,)
    dark = (70, 96, 30, a)
    h = 18 * (1 + 0.5 * stretch - 0.4 * squash)
    w = 22 * (1 - 0.2 * stretch + 0.3 * squash)
    base = 62
    cy = base - h
    # Hind legs folded (or kicked back in a leap).
    if stretch > 0.3:
        c.line((22, cy + h * 0.6), (10, base), dark, 5)
    else:
        c.ellipse(18, base - 7, 10, 7, dark)
    c.ellipse(32, cy + 2, w, h, body)
    c.ellipse(36, cy + h * 0.45, w * 0.6, h * 0.55, belly)
    # Eyes on top, mouth at the front.
    for ex in (36, 46):
        c.ellipse(ex, cy - h * 0.75, 5, 5, body)
        c.ellipse(ex + 1, cy - h * 0.8, 2.6, 2.6, (250, 220, 60, a))
        c.ellipse(ex + 1.5, cy - h * 0.8, 1.2, 2, (10, 10, 10, a))
    c.line((44, cy + 2), (53, cy - 1), dark, 1.4)
    c.line((44, base - 2), (50, base - 2), dark, 3)
    return c.done()


def make_toad(root):
    idle = [toad(), toad(squash=0.15)]
    jump = [toad(squash=0.4), toad(stretch=1.0), toad(stretch=0.5)]
    die = [toad(squash=0.5 + 0.1 * i, fade=i / 4.0) for i in range(4)]
    for name, frames in (("toad_idle", idle), ("toad_jump", jump), ("toad_die", die)):
        save_sheet(root, "enemies/%s.png" % name, sheet(frames), len(frames), 1)


# ---------------------------------------------------------------- the spider

def spider(phase=0.0, curl=0.0, fade=0.0, top_anchor=False):
    """A spider of 48 x 48 seen from the front; phase moves the legs, curl
    folds them in, fade lets it melt away. With top_anchor the body hangs
    from the frame's top edge (its die sheet is anchored there)."""
    c = Canvas(48, 48)
    a = int(255 * (1.0 - fade))
    body = SPIDER[:3] + (a,)
    cx, cy = 24, (16 if top_anchor else 24)
    for side in (-1, 1):
        for k in range(4):
            angle = math.radians(-40 + k * 26 + 6 * math.sin(phase + k))
            reach = 18 * (1 - 0.6 * curl)
            knee = (cx + side * reach * 0.6 * math.cos(angle), cy + reach * 0.6 * math.sin(angle) - 6)
            foot = (cx + side * reach * math.cos(angle), cy + reach * math.sin(angle) + 6)
            c.line((cx, cy), knee, body, 1.8)
            c.line(knee, foot, body, 1.5)
    c.ellipse(cx, cy + 3, 9, 10, body)
    c.ellipse(cx, cy - 6, 6, 5, body)
    for ex in (-2.5, 2.5):
        c.ellipse(cx + ex, cy - 7, 1.4, 1.4, (230, 40, 40, a))
    c.ellipse(cx, cy + 5, 3, 3, (170, 30, 30, a))
    return c.done()


def make_spider(root):
    crawl = [spider(phase=i * math.pi / 2) for i in range(4)]
    die = [spider(curl=i / 3.0, fade=i / 4.0, top_anchor=True) for i in range(4)]
    save_sheet(root, "enemies/spider.png", sheet(crawl), 4, 1)
    save_sheet(root, "enemies/spider_die.png", sheet(die), 4, 1, (0.5, 0))
    # The thread: a thin grey line, stretched from the hang point down to the
    # spider and as wide as the spider (so the line's share of the width is
    # what shows).
    c = Canvas(24, 32)
    c.rect(11.5, 0, 12.5, 32, (220, 220, 230, 220))
    save_sheet(root, "enemies/spider_thread.png", c.done(), 1, 1, (0.5, 0))


# ---------------------------------------------------------------- the blade trap

def blade_trap(out):
    """A slot in the wall, 64 x 64, from which a crescent blade swings out
    (out 0 hidden to 1 fully out, reaching the left half of the frame)."""
    c = Canvas(64, 64)
    c.rect(44, 6, 63, 58, WALL)
    c.rect(46, 8, 61, 56, (80, 60, 56, 255))
    c.rect(50, 12, 56, 52, (20, 16, 18, 255))
    if out > 0:
        reach = 34 * out
        cx = 53 - reach
        c.draw.pieslice(((cx - 14) * S, 10 * S, (cx + 14) * S, 54 * S), 90, 270, fill=IRON)
        c.draw.pieslice(((cx - 8) * S, 16 * S, (cx + 14) * S, 48 * S), 90, 270, fill=(0, 0, 0, 0))
        c.rect(cx, 29, 53, 35, IRON_DARK)
        c.line((cx - 12, 20), (cx - 14, 32), (230, 230, 240, 255), 1.0)
    return c.done()


def make_blade_trap(root):
    # Frames: 0 hidden, 1-4 swinging out, 5-6 out (trembling), 7 a glint in the slot.
    frames = [blade_trap(o) for o in (0.0, 0.25, 0.5, 0.75, 1.0, 0.97, 1.0)]
    glint = blade_trap(0.0)
    d = ImageDraw.Draw(glint)
    d.ellipse((51, 20, 55, 24), fill=(255, 255, 220, 255))
    frames.append(glint)
    save_sheet(root, "enemies/blade_trap.png", sheet(frames), 8, 1)


# ---------------------------------------------------------------- the spikes

def make_spikes(root):
    """Four iron arrow heads on a bar, 64 x 64, rising with their top edge."""
    c = Canvas(64, 64)
    for k in range(4):
        x = 8 + k * 16
        c.polygon([(x - 6, 22), (x, 0.5), (x + 6, 22)], IRON)
        c.polygon([(x - 6, 22), (x, 0.5), (x, 22)], (190, 190, 204, 255))
        c.rect(x - 2, 22, x + 2, 60, IRON_DARK)
    c.rect(0, 56, 63, 63, (70, 70, 80, 255))
    save_sheet(root, "enemies/ground_spikes.png", c.done(), 1, 1, (0.5, 0))


# ---------------------------------------------------------------- particles

def make_strike_particle(root):
    """A white and gold four-pointed star: the burst of a beaten enemy."""
    c = Canvas(32, 32)
    star(c, 16, 16, 15, 4, (255, 236, 150, 255), points=4)
    star(c, 16, 16, 9, 3, (255, 255, 255, 255), points=4, turn=math.pi / 4)
    save_sheet(root, "enemies/strike_particle.png", c.done(), 1, 1)


# ---------------------------------------------------------------- sounds

def make_sounds(root):
    a = make_audio
    effects = {
        # A scarab's jaws snapping, and a creature beaten.
        "enemy_snap": lambda: a.mix(a.noise(0.08, 0.5, seed=21, lowpass=0.6, release=0.9),
                                    a.tone(900, 300, 0.08, "square", 0.25)),
        "enemy_beaten": lambda: a.concat(a.tone(420, 160, 0.16, "triangle", 0.5),
                                         a.noise(0.12, 0.3, seed=22, lowpass=0.2)),
        # A toad's hop.
        "hop": lambda: a.tone(180, 420, 0.12, "triangle", 0.45),
        # Spikes scraping out of the floor and back.
        "spikes_out": lambda: a.mix(a.noise(0.2, 0.45, seed=23, lowpass=0.4, attack=0.002),
                                    a.tone(300, 900, 0.2, "square", 0.12)),
        "spikes_in": lambda: a.mix(a.noise(0.25, 0.3, seed=24, lowpass=0.15),
                                   a.tone(700, 250, 0.25, "square", 0.08)),
        # A blade swinging out of the wall.
        "blade": lambda: a.mix(a.noise(0.3, 0.4, seed=25, lowpass=0.7, attack=0.05, release=0.8),
                               a.tone(2400, 1200, 0.3, "sine", 0.15)),
    }
    folder = os.path.join(root, "Content", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, make in effects.items():
        a.write_wav(os.path.join(folder, name + ".wav"), make())


def main(root):
    make_scarab(root)
    make_bat(root)
    make_toad(root)
    make_spider(root)
    make_blade_trap(root)
    make_spikes(root)
    make_strike_particle(root)
    make_sounds(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
