#!/usr/bin/python3
"""Writes pngsuite-pixels.txt: for every valid picture of the PNG suite, its size
and the R, G, B, A the game must decode at five points, as our own rules give
them (no gamma, 16 bits truncated to 8, tRNS only for grey and palette pictures).

The pixels come from a small decoder of our own (zlib and the five row filters),
not from libpng, so the table checks the game's decoding independently."""
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data):
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(path):
    data = open(path, "rb").read()
    idat = b""
    palette = trns = None
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    info = dict(width=width, height=height, depth=depth, ctype=ctype, interlace=interlace,
                palette=palette, trns=trns)
    raw = zlib.decompress(idat)
    channels = CHANNELS[ctype]
    if not interlace:
        return info, unfilter(raw, 0, width, height, channels, depth)[0]
    # Adam7: seven reduced pictures, each with its own filtered rows.
    samples = [[None] * width for _ in range(height)]
    pos = 0
    for x0, y0, dx, dy in ADAM7:
        pw = (width - x0 + dx - 1) // dx if width > x0 else 0
        ph = (height - y0 + dy - 1) // dy if height > y0 else 0
        if pw == 0 or ph == 0:
            continue
        part, pos = unfilter(raw, pos, pw, ph, channels, depth)
        for j in range(ph):
            for i in range(pw):
                samples[y0 + j * dy][x0 + i * dx] = part[j][i]
    return info, samples


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def unfilter(raw, pos, width, height, channels, depth):
    bits = channels * depth
    rowbytes = (width * bits + 7) // 8
    bpp = max(1, bits // 8)
    rows, prev = [], bytearray(rowbytes)
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + rowbytes])
        pos += 1 + rowbytes
        for i in range(rowbytes):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]) & 0xFF
        rows.append(line)
        prev = line
    samples = []
    for line in rows:
        if depth < 8:
            values = []
            for byte in line:
                for shift in range(8 - depth, -1, -depth):
                    values.append((byte >> shift) & ((1 << depth) - 1))
        elif depth == 8:
            values = list(line)
        else:
            values = [line[i] << 8 | line[i + 1] for i in range(0, len(line), 2)]
        samples.append([values[x * channels:(x + 1) * channels] for x in range(width)])
    return samples, pos


def to8(v, depth):
    if depth == 16:
        return v >> 8
    if depth < 8:
        return v * 255 // ((1 << depth) - 1)
    return v


def rgba(info, s):
    depth, ctype, trns = info["depth"], info["ctype"], info["trns"]
    if ctype == 0:
        g = to8(s[0], depth)
        alpha = 255
        if trns is not None and s[0] == struct.unpack(">H", trns[:2])[0]:
            alpha = 0
        return g, g, g, alpha
    if ctype == 2:
        return tuple(to8(v, depth) for v in s) + (255,)
    if ctype == 3:
        r, g, b = info["palette"][s[0]]
        alpha = trns[s[0]] if trns is not None and s[0] < len(trns) else 255
        return r, g, b, alpha
    if ctype == 4:
        g, a = to8(s[0], depth), to8(s[1], depth)
        return g, g, g, a
    return tuple(to8(v, depth) for v in s)


def main(folder, out):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png") and not n.startswith("x"))
    lines = ["# name width height, then x y RRGGBBAA at five points (made by make_pngsuite_pixels.py)"]
    for name in names:
        info, samples = decode(os.path.join(folder, name))
        w, h = info["width"], info["height"]
        points = [(0, 0), (w - 1, 0), (w // 2, h // 2), (0, h - 1), (w - 1, h - 1)]
        fields = [name, str(w), str(h)]
        for x, y in points:
            fields += [str(x), str(y), "%02X%02X%02X%02X" % rgba(info, samples[y][x])]
        lines.append(" ".join(fields))
    open(out, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(os.path.join(here, "..", "corpora", "pngsuite", "png"), os.path.join(here, "pngsuite-pixels.txt"))
