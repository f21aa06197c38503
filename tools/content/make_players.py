#!/usr/bin/python3
"""Draws the heroes and their particles:

- players/players_sheet.png with its ".info": every animation region of the
  fighter (kid1_*: a boy in a red tunic with a sword) and the magician
  (kid2_*: a girl in a blue robe with a staff), facing right, one row of
  frames per region. Frames are 64 x 96 pixels with the feet on the bottom
  edge and the body in the middle, anchored at their centre; the charge and the
  magician's flourish are 96 pixels wide with the body in the middle as
  well; the dash and the strikes are 96 wide with the body 32 pixels from
  the left and their anchor there (1/3, 1/2), so that they reach ahead. The heroes take their collision box from the
  standing frame (one tile narrower and one lower than the sprite), and
  every frame keeps the feet half the frame's height below the anchor,
  where the heroes look for ladders and slides.
- enemies/strike_particle_red.png (the burst of a hit) and
  objects/sand_cloud.png (the dust of jumps and stops), each with its ".dim".

The figures are drawn from simple shapes at four times the size and scaled
down, so their edges are smooth and their alpha is real (the enemies' contact
tests read it).
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

W, H = 64, 96   # one frame
WIDE = 96       # a frame of the charge, the dash or a strike
AHEAD = -1      # a wide frame with the body a third in: room ahead for a strike
S = 4           # drawing scale

# Regions in sheet order: (name, frame count, frame width). Frame counts
# cover every frame the heroes' sequences name.
FIGHTER = [("kid1_standing", 1, W), ("kid1_alone", 5, W), ("kid1_walk", 8, W), ("kid1_jump", 4, W),
           ("kid1_stopping", 3, W), ("kid1_sprint", 4, WIDE), ("kid1_fly", 3, AHEAD), ("kid1_sword", 6, AHEAD),
           ("kid1_statue", 4, W), ("kid1_hurt", 2, W), ("kid1_climb", 4, W)]
MAGICIAN = [("kid2_standing", 1, W), ("kid2_magic", 6, WIDE), ("kid2_walk", 8, W), ("kid2_jump", 4, W),
            ("kid2_stopping", 3, W), ("kid2_sword", 6, AHEAD), ("kid2_drill", 4, W), ("kid2_statue", 4, W),
            ("kid2_hurt", 2, W), ("kid2_climb", 4, W)]

SKIN = (240, 196, 156, 255)
STONE = (150, 146, 140, 255)


class Pose:
    """A figure facing right. Angles are degrees from straight down, positive
    toward the front; a limb is (upper, lower)."""

    def __init__(self, **kw):
        self.lift = 0.0          # pixels above the ground (jumps)
        self.lean = 0.0          # torso, degrees forward
        self.front_leg = (8.0, 0.0)
        self.back_leg = (-8.0, 0.0)
        self.front_arm = (20.0, 40.0)
        self.back_arm = (-15.0, -5.0)
        self.tool = None         # absolute angle of the sword or staff; None: not held
        self.stone = 0.0         # 0 colours, 1 grey stone
        self.effect = None       # "lines", "glow", "swirl", "spark", "dust"
        self.phase = 0           # frame number, for effects
        self.back_view = False   # climbing, seen from behind
        self.kneel = False
        self.__dict__.update(kw)


def point(p, angle, length):
    a = math.radians(angle)
    return (p[0] + length * math.sin(a), p[1] + length * math.cos(a))


def mix(colour, pose):
    if pose.stone <= 0:
        return colour
    g = sum(colour[:3]) / 3
    t = pose.stone
    return tuple(int(round(c * (1 - t) + (s * 0.6 + g * 0.4) * t)) for c, s in zip(colour[:3], STONE[:3])) + (colour[3],)


class Painter:
    def __init__(self, image, ox, oy):
        self.draw = ImageDraw.Draw(image)
        self.ox, self.oy = ox, oy

    def xy(self, p):
        return (self.ox + p[0] * S, self.oy + p[1] * S)

    def line(self, a, b, colour, width):
        self.draw.line([self.xy(a), self.xy(b)], fill=colour, width=int(width * S))
        for p in (a, b):
            self.disc(p, width / 2, colour)

    def disc(self, p, r, colour):
        x, y = self.xy(p)
        self.draw.ellipse((x - r * S, y - r * S, x + r * S, y + r * S), fill=colour)

    def polygon(self, points, colour):
        self.draw.polygon([self.xy(p) for p in points], fill=colour)


def limb(paint, start, angles, lengths, colour, width, end_colour=None, end_width=None):
    knee = point(start, angles[0], lengths[0])
    foot = point(knee, angles[0] + angles[1], lengths[1])
    paint.line(start, knee, colour, width)
    paint.line(knee, foot, end_colour or colour, end_width or width)
    return knee, foot


def leg_drop(angles, lengths):
    """How far below the hip a leg's foot ends."""
    return lengths[0] * math.cos(math.radians(angles[0])) + lengths[1] * math.cos(
        math.radians(angles[0] + angles[1]))


def draw_figure(image, ox, oy, pose, kind, width, body_x=None):
    paint = Painter(image, ox, oy)
    c = lambda colour: mix(colour, pose)
    if kind == "fighter":
        body, trousers, hair, boots = (196, 52, 40, 255), (46, 56, 110, 255), (120, 70, 30, 255), (96, 58, 30, 255)
    else:
        body, trousers, hair, boots = (62, 78, 190, 255), (40, 44, 110, 255), (30, 26, 40, 255), (70, 50, 80, 255)
    legs = (16.0, 16.0)
    drop = max(leg_drop(pose.front_leg, legs), leg_drop(pose.back_leg, legs))
    if pose.kneel:
        drop = 20.0
    mid = width / 2.0 if body_x is None else body_x
    hip = (mid, 94.0 - drop - pose.lift)
    up = 180.0 - pose.lean  # the torso's direction: straight up, leaning forward
    neck = point(hip, up, 25)
    shoulder = point(neck, up + 180, 4)
    head = point(neck, up, 11)

    if pose.effect == "lines":
        for i in range(4):
            y = 40 + i * 12 + (pose.phase * 5) % 7
            paint.line((2, y), (12 + (i * 7 + pose.phase * 3) % 10, y), (255, 255, 255, 150), 1.5)
    if pose.effect == "glow":
        r = 22 + (pose.phase % 2) * 4
        x, y = paint.xy((mid, hip[1] - 8))
        paint.draw.ellipse((x - r * S, y - r * S * 1.5, x + r * S, y + r * S * 1.5),
                           outline=(255, 230, 120, 160), width=2 * S)

    back = tuple(int(v * 0.75) for v in body[:3]) + (255,)
    # Back limbs first.
    limb(paint, hip, pose.back_leg, legs, c(tuple(int(v * 0.75) for v in trousers[:3]) + (255,)), 7,
         c(tuple(int(v * 0.75) for v in boots[:3]) + (255,)), 7)
    _, back_hand = limb(paint, shoulder, pose.back_arm, (13, 12), c(back), 5, c(SKIN), 4.5)

    # Torso: a tunic or a robe.
    if kind == "fighter":
        tunic = [point(neck, up + 90, 7), point(neck, up - 90, 7),
                 point(point(hip, up - 90, 8), up + 180, 6), point(point(hip, up + 90, 8), up + 180, 6)]
    else:
        tunic = [point(neck, up + 90, 6), point(neck, up - 90, 6),
                 point(point(hip, up - 90, 11), up + 180, 16), point(point(hip, up + 90, 11), up + 180, 16)]
    if not pose.back_view:
        limb(paint, hip, pose.front_leg, legs, c(trousers), 7, c(boots), 7)
    paint.polygon(tunic, c(body))
    if kind == "fighter":
        paint.line(point(hip, up + 90, 8), point(hip, up - 90, 8), c((70, 40, 20, 255)), 3)
    if pose.back_view:
        limb(paint, hip, pose.front_leg, legs, c(trousers), 7, c(boots), 7)

    # Head with hair (and a hood for the magician), an eye looking ahead.
    paint.disc(head, 10.5, c(SKIN))
    hx, hy = head
    if kind == "fighter":
        paint.polygon([(hx - 11, hy - 1), (hx - 9, hy - 9), (hx, hy - 12), (hx + 9, hy - 8), (hx + 10, hy - 3),
                       (hx + 2, hy - 6), (hx - 4, hy - 3), (hx - 6, hy + 5)], c(hair))
    else:
        paint.polygon([(hx - 11, hy + 6), (hx - 11, hy - 4), (hx - 4, hy - 12), (hx + 6, hy - 11), (hx + 11, hy - 5),
                       (hx + 4, hy - 6), (hx - 3, hy - 2), (hx - 5, hy + 8)], c(hair))
        paint.polygon([(hx - 8, hy - 9), (hx + 6, hy - 11), (hx - 9, hy - 21)], c(body))
    if not pose.back_view:
        paint.disc((hx + 5, hy - 1), 1.6, c((30, 30, 40, 255)))
    else:
        paint.disc(head, 9, c(hair))

    # Front arm and what it holds.
    elbow, hand = limb(paint, shoulder, pose.front_arm, (13, 12), c(body), 5, c(SKIN), 4.5)
    if pose.tool is not None:
        if kind == "fighter":
            tip = point(hand, pose.tool, 24)
            guard_a, guard_b = point(hand, pose.tool + 90, 5), point(hand, pose.tool - 90, 5)
            paint.line(hand, tip, c((215, 220, 230, 255)), 3.2)
            paint.line(guard_a, guard_b, c((220, 180, 40, 255)), 2.5)
            paint.line(hand, point(hand, pose.tool + 180, 5), c((110, 70, 30, 255)), 2.5)
        else:
            top = point(hand, pose.tool, 26)
            bottom = point(hand, pose.tool + 180, 20)
            paint.line(bottom, top, c((120, 80, 40, 255)), 3)
            orb = (90, 230, 255, 255) if pose.stone < 0.5 else c((200, 200, 200, 255))
            paint.disc(top, 4, orb)
            if pose.effect in ("spark", "glow"):
                r = 6 + (pose.phase % 3) * 2
                x, y = paint.xy(top)
                paint.draw.ellipse((x - r * S, y - r * S, x + r * S, y + r * S),
                                   outline=(160, 240, 255, 200), width=S)
    paint.disc(hand, 2.6, c(SKIN))

    if pose.effect == "swirl":
        for i in range(3):
            a = math.radians(pose.phase * 30 + i * 120)
            p = (mid + 20 * math.cos(a), hip[1] + 8 + 10 * math.sin(a))
            paint.disc(p, 3, (160, 240, 255, 200))


def fighter_pose(name, i):
    P = Pose
    rest = dict(tool=165, front_arm=(20, 60))
    if name == "kid1_standing":
        return P(**rest)
    if name == "kid1_alone":
        # Looks at the sword, lifts it and salutes.
        return [P(**rest), P(tool=160, front_arm=(35, 55)), P(tool=170, front_arm=(70, 70)),
                P(tool=175, front_arm=(90, 80)), P(tool=180, front_arm=(100, 80), back_arm=(-25, -15))][i]
    if name == "kid1_walk":
        s = math.sin(i / 8.0 * 2 * math.pi)
        return P(tool=160, lean=4, front_leg=(26 * s, max(0, -25 * s)), back_leg=(-26 * s, max(0, 25 * s)),
                 front_arm=(20 - 10 * s, 60), back_arm=(-15 + 18 * s, -5))
    if name == "kid1_jump":
        return [P(lift=2, tool=170, front_leg=(30, -60), back_leg=(-5, 30), front_arm=(60, 40), back_arm=(-60, -20)),
                P(lift=4, tool=175, front_leg=(40, -80), back_leg=(10, -40), front_arm=(80, 40), back_arm=(-90, -20)),
                P(lift=2, tool=160, front_leg=(15, -20), back_leg=(-15, 10), front_arm=(40, 40), back_arm=(-70, 0)),
                P(lift=0, tool=155, front_leg=(10, -5), back_leg=(-20, 15), front_arm=(30, 45), back_arm=(-80, 10))][i]
    if name == "kid1_stopping":
        return P(lean=-12 + 3 * i, tool=170, front_leg=(32 - 5 * i, -5), back_leg=(-5, 10),
                 front_arm=(30, 50), back_arm=(-50, -10), effect="dust", phase=i)
    if name == "kid1_sprint":
        # Crouched, the sword drawn back, gathering the charge.
        return P(lean=20, tool=-70, front_leg=(40, -70), back_leg=(-30, 20), front_arm=(-60, -20),
                 back_arm=(-40, -10), effect="glow", phase=i)
    if name == "kid1_fly":
        return P(lean=40, lift=14, tool=95, front_leg=(-40, -30), back_leg=(-55, -20), front_arm=(75, 10),
                 back_arm=(-80, 0), effect="lines", phase=i)
    if name == "kid1_sword":
        a = [150, 130, 105, 80, 60, 50][i]
        return P(lean=6 + i, tool=a, front_leg=(25, -10), back_leg=(-15, 5), front_arm=(a - 40, 20),
                 back_arm=(-40, -10))
    if name == "kid1_statue":
        return P(stone=(i + 1) / 4.0, **rest)
    if name == "kid1_hurt":
        if i == 0:
            return P(lean=-20, lift=2, tool=210, front_leg=(30, -40), back_leg=(-20, -20), front_arm=(110, 20),
                     back_arm=(-80, -10))
        return P(lean=-10, kneel=True, tool=170, front_leg=(70, -110), back_leg=(-60, 100), front_arm=(20, 50),
                 back_arm=(-50, 10))
    if name == "kid1_climb":
        up = i % 2 == 0
        return P(back_view=True, front_arm=(165 if up else 150, 0), back_arm=(-150 if up else -165, 0),
                 front_leg=(0, -50 if up else 0), back_leg=(0, 0 if up else -50))
    raise KeyError(name)


def magician_pose(name, i):
    P = Pose
    rest = dict(tool=178, front_arm=(25, 40))
    if name == "kid2_standing":
        return P(**rest)
    if name == "kid2_magic":
        # Raises the staff; its orb lights up.
        return P(tool=180 - i * 4, front_arm=(30 + i * 12, 40 - i * 3), effect="glow" if i >= 3 else None, phase=i)
    if name == "kid2_walk":
        s = math.sin(i / 8.0 * 2 * math.pi)
        return P(tool=176, lean=3, front_leg=(24 * s, max(0, -22 * s)), back_leg=(-24 * s, max(0, 22 * s)),
                 front_arm=(25 - 8 * s, 40), back_arm=(-15 + 18 * s, -5))
    if name == "kid2_jump":
        return [P(lift=2, tool=178, front_leg=(30, -60), back_leg=(-5, 30), front_arm=(50, 30), back_arm=(-60, -20)),
                P(lift=4, tool=180, front_leg=(40, -80), back_leg=(10, -40), front_arm=(60, 30), back_arm=(-90, -20)),
                P(lift=2, tool=170, front_leg=(15, -20), back_leg=(-15, 10), front_arm=(45, 30), back_arm=(-70, 0)),
                P(lift=0, tool=165, front_leg=(10, -5), back_leg=(-20, 15), front_arm=(40, 20), back_arm=(-80, 10))][i]
    if name == "kid2_stopping":
        return P(lean=-12 + 3 * i, tool=175, front_leg=(32 - 5 * i, -5), back_leg=(-5, 10),
                 front_arm=(30, 40), back_arm=(-50, -10))
    if name == "kid2_sword":
        a = [165, 145, 120, 100, 90, 90][i]
        return P(lean=4 + i, tool=a, front_leg=(20, -10), back_leg=(-15, 5), front_arm=(a - 70, 10),
                 back_arm=(-40, -10), effect="spark" if i >= 2 else None, phase=i)
    if name == "kid2_drill":
        return P(lean=0, tool=0, front_leg=(20, -40), back_leg=(-20, 40), front_arm=(10, 0),
                 back_arm=(-20, -10), effect="swirl", phase=i * 3)
    if name == "kid2_statue":
        return P(stone=(i + 1) / 4.0, **rest)
    if name == "kid2_hurt":
        if i == 0:
            return P(lean=-20, lift=2, tool=200, front_leg=(30, -40), back_leg=(-20, -20), front_arm=(110, 20),
                     back_arm=(-80, -10))
        return P(lean=-10, kneel=True, tool=178, front_leg=(70, -110), back_leg=(-60, 100), front_arm=(20, 40),
                 back_arm=(-50, 10))
    if name == "kid2_climb":
        up = i % 2 == 0
        return P(back_view=True, front_arm=(165 if up else 150, 0), back_arm=(-150 if up else -165, 0),
                 front_leg=(0, -50 if up else 0), back_leg=(0, 0 if up else -50))
    raise KeyError(name)


def dust_puffs(image, ox, oy, phase):
    draw = ImageDraw.Draw(image)
    for k in range(3):
        x = ox + (6 + k * 7 + phase * 2) * S
        y = oy + (90 - k * 2) * S
        r = (3 + k) * S
        draw.ellipse((x - r, y - r, x + r, y + r), fill=(200, 180, 140, 150))


def make_sheet(root):
    regions = [region + ("fighter",) for region in FIGHTER] + [region + ("magician",) for region in MAGICIAN]
    width = max(count * abs(w if w != AHEAD else WIDE) for _, count, w, _ in regions)
    sheet = Image.new("RGBA", (width, len(regions) * H), (0, 0, 0, 0))
    lines = ["scale=1"]
    for row, (name, count, w, kind) in enumerate(regions):
        body = 32.0 if w == AHEAD else None
        w = WIDE if w == AHEAD else w
        for i in range(count):
            pose = (fighter_pose if kind == "fighter" else magician_pose)(name, i)
            # Each frame on its own, so nothing reaches into its neighbours.
            cell = Image.new("RGBA", (w * S, H * S), (0, 0, 0, 0))
            if pose.effect == "dust":
                dust_puffs(cell, 0, 0, pose.phase)
            draw_figure(cell, 0, 0, pose, kind, w, body)
            sheet.paste(cell.resize((w, H), Image.LANCZOS), (i * w, row * H))
        line = "%s=0 %d %d %d %d 1" % (name, row * H, count * w, H, count)
        if body is not None:
            line += " %.4f 0.5" % (body / w)
        lines.append(line)
    save(root, "players/players_sheet.png", sheet)
    write(root, "players/players_sheet.png.info", "\n".join(lines) + "\n")


def make_particles(root):
    # A red four-pointed star with a bright core: the burst of a hit.
    big = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    c = 16 * S
    for angle in range(0, 360, 45):
        length = (15 if angle % 90 == 0 else 9) * S
        a = math.radians(angle)
        tip = (c + length * math.cos(a), c + length * math.sin(a))
        side1 = (c + 3 * S * math.cos(a + 1.57), c + 3 * S * math.sin(a + 1.57))
        side2 = (c + 3 * S * math.cos(a - 1.57), c + 3 * S * math.sin(a - 1.57))
        draw.polygon([tip, side1, side2], fill=(230, 40, 30, 255))
    draw.ellipse((c - 5 * S, c - 5 * S, c + 5 * S, c + 5 * S), fill=(255, 210, 120, 255))
    save(root, "enemies/strike_particle_red.png", big.resize((32, 32), Image.LANCZOS))
    write(root, "enemies/strike_particle_red.png.dim", "1,1,0.5,0.5\n")

    # A soft round puff of sand: the dust of jumps and stops.
    big = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    for (x, y, r, tone) in ((16, 18, 10, 0), (10, 16, 7, 12), (22, 15, 7, -10), (16, 11, 6, 20)):
        draw.ellipse(((x - r) * S, (y - r) * S, (x + r) * S, (y + r) * S),
                     fill=(206 + tone, 184 + tone, 140 + tone, 210))
    big = big.filter(ImageFilter.GaussianBlur(2 * S))
    save(root, "objects/sand_cloud.png", big.resize((32, 32), Image.LANCZOS))
    write(root, "objects/sand_cloud.png.dim", "1,1,0.5,0.5\n")


def save(root, name, image):
    path = os.path.join(root, "Content-hires", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


def write(root, name, text):
    path = os.path.join(root, "Content-hires", name)
    with open(path, "w", newline="\n") as out:
        out.write(text)


def main(root):
    make_sheet(root)
    make_particles(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
