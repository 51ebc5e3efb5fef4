#!/usr/bin/env python3
"""Writes the bundled sample promotions the exit panel shows with the default settings:
assets/promo/drive/1.txt .. 3.txt (a link in the panel's small markup) and 1.jpg .. 3.jpg (small pictures
drawn here and written by the baseline JPEG encoder below). Deterministic: the same files on every run."""

import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "promo", "drive")

WIDTH, HEIGHT = 192, 96  # the panel's picture boxes are twice as wide as tall

# ---- a small baseline JPEG encoder (YCbCr 4:4:4, standard tables) ----------------------------

LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
              14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
              49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
                47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))
AC_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
AC_VALUES = [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0,
    0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
    0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5,
    0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA]


def zigzag_order():
    """Natural (row-major) index of each coefficient in zigzag order."""
    order = []
    for s in range(15):
        cells = [(y, s - y) for y in range(8) if 0 <= s - y < 8]
        if s % 2 == 0:
            cells.reverse()  # even diagonals run upwards
        order += [y * 8 + x for y, x in cells]
    return order


ZIGZAG = zigzag_order()


def scaled_table(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def huffman_codes(bits, values):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = 0
                self.count = 0

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)  # pad with ones


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def fdct(block):
    """Forward DCT of an 8x8 block (row-major list of level-shifted samples)."""
    rows = []
    for y in range(8):
        row = block[y * 8:(y + 1) * 8]
        rows.append([sum(row[x] * COS[u][x] for x in range(8)) for u in range(8)])
    out = [0.0] * 64
    for u in range(8):
        for v in range(8):
            s = sum(rows[y][u] * COS[v][y] for y in range(8))
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def magnitude(value):
    size = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def encode_block(writer, block, quant, previous_dc, dc_codes, ac_codes):
    coefficients = fdct(block)
    zz = [int(round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    diff = zz[0] - previous_dc
    size, bits = magnitude(diff)
    writer.write(*dc_codes[size])
    if size:
        writer.write(bits, size)
    run = 0
    for value in zz[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])
            run -= 16
        size, bits = magnitude(value)
        writer.write(*ac_codes[(run << 4) | size])
        writer.write(bits, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])
    return zz[0]


def segment(marker, payload):
    return bytes([0xFF, marker]) + (len(payload) + 2).to_bytes(2, "big") + bytes(payload)


def encode_jpeg(width, height, pixels, quality=90):
    """pixels: rows of (r, g, b) tuples. Returns the bytes of a baseline JFIF file."""
    assert sorted(AC_VALUES) == sorted([0x00, 0xF0] + [(r << 4) | s for r in range(16) for s in range(1, 11)])
    luma_q = scaled_table(LUMA_QUANT, quality)
    chroma_q = scaled_table(CHROMA_QUANT, quality)
    dc_codes = huffman_codes(DC_BITS, DC_VALUES)
    ac_codes = huffman_codes(AC_BITS, AC_VALUES)

    planes = [[], [], []]
    for row in pixels:
        ys, cbs, crs = [], [], []
        for r, g, b in row:
            ys.append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            cbs.append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            crs.append(0.5 * r - 0.418688 * g - 0.081312 * b)
        planes[0].append(ys)
        planes[1].append(cbs)
        planes[2].append(crs)

    writer = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][min(by + y, height - 1)][min(bx + x, width - 1)] for y in range(8) for x in range(8)]
                previous[c] = encode_block(writer, block, luma_q if c == 0 else chroma_q, previous[c], dc_codes, ac_codes)
    writer.flush()

    out = bytearray([0xFF, 0xD8])
    out += segment(0xE0, b"JFIF\x00" + bytes([1, 1, 0, 0, 1, 0, 1, 0, 0]))
    out += segment(0xDB, [0] + [luma_q[ZIGZAG[i]] for i in range(64)])
    out += segment(0xDB, [1] + [chroma_q[ZIGZAG[i]] for i in range(64)])
    out += segment(0xC0, [8] + list(height.to_bytes(2, "big")) + list(width.to_bytes(2, "big"))
                   + [3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1])
    out += segment(0xC4, [0x00] + DC_BITS + DC_VALUES)
    out += segment(0xC4, [0x10] + AC_BITS + AC_VALUES)
    out += segment(0xDA, [3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0])
    out += writer.out
    out += bytes([0xFF, 0xD9])
    return bytes(out)


# ---- the pictures: flat cartoon scenes drawn from simple shapes ------------------------------

def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def fish_scene(x, y):
    """Sea friends: a smiling orange fish with bubbles in blue water."""
    colour = mix(hex_rgb("#6EC6FF"), hex_rgb("#1565C0"), y / HEIGHT)
    if y > 82 + 4 * math.sin(x / 14):
        colour = hex_rgb("#F4D58D")  # sand
    for cx, cy, rad in ((150, 30, 6), (162, 16, 4), (140, 14, 3)):
        if in_ellipse(x, y, cx, cy, rad, rad):
            colour = mix(colour, (255, 255, 255), 0.7)
    if in_polygon(x, y, [(118, 48), (142, 30), (142, 66)]):
        colour = hex_rgb("#FF7043")  # tail
    if in_ellipse(x, y, 88, 48, 36, 24):
        colour = hex_rgb("#FF9F1C")
        if in_ellipse(x, y, 92, 48, 6, 22) or in_ellipse(x, y, 106, 48, 5, 18):
            colour = hex_rgb("#FFD23F")  # stripes
    if in_ellipse(x, y, 68, 42, 7, 7):
        colour = (255, 255, 255)
    if in_ellipse(x, y, 67, 42, 3.5, 3.5):
        colour = hex_rgb("#2B2D42")
    if in_ellipse(x, y, 62, 56, 6, 3) and not in_ellipse(x, y, 62, 54, 6, 3):
        colour = hex_rgb("#B23A00")  # smile
    return colour


def balloon_scene(x, y):
    """Balloon party: three balloons rising over green hills."""
    colour = mix(hex_rgb("#8ED6FF"), hex_rgb("#E3F6FF"), y / HEIGHT)
    if y > 74 + 8 * math.sin(x / 30):
        colour = hex_rgb("#7ED957")
    if y > 84 + 6 * math.sin(x / 22 + 2):
        colour = hex_rgb("#5CBF3A")
    for cx, cy, c in ((60, 34, "#FF5A5F"), (96, 26, "#FFD23F"), (132, 36, "#3A86FF")):
        # strings down to one hand-hold point
        t = (y - cy - 18) / (70 - cy - 18) if 70 - cy - 18 else 0
        if cy + 18 <= y <= 70 and abs(x - (cx + (96 - cx) * t)) < 0.8:
            colour = hex_rgb("#5C6B80")
        if in_ellipse(x, y, cx, cy, 17, 21):
            colour = hex_rgb(c)
            if in_ellipse(x, y, cx - 6, cy - 8, 4, 6):
                colour = mix(colour, (255, 255, 255), 0.6)
        if in_polygon(x, y, [(cx - 4, cy + 24), (cx + 4, cy + 24), (cx, cy + 19)]):
            colour = hex_rgb(c)
    return colour


def house_scene(x, y):
    """Little house: a cottage on a hill under a smiling sun."""
    colour = mix(hex_rgb("#FFE29A"), hex_rgb("#8ED6FF"), min(1, y / 60))
    if in_ellipse(x, y, 160, 22, 14, 14):
        colour = hex_rgb("#FFD23F")
    if y > 70 - 12 * math.cos((x - 96) / 60):
        colour = hex_rgb("#8AC926")
    if 70 <= x <= 122 and 46 <= y <= 78:
        colour = hex_rgb("#FFF3D6")  # walls
    if in_polygon(x, y, [(64, 48), (96, 22), (128, 48)]):
        colour = hex_rgb("#FF5A5F")  # roof
    if 90 <= x <= 102 and 60 <= y <= 78:
        colour = hex_rgb("#A0522D")  # door
    if (76 <= x <= 86 or 108 <= x <= 118) and 54 <= y <= 64:
        colour = hex_rgb("#4FC3F7")  # windows
    return colour


def render(scene):
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0.0, 0.0, 0.0]
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = scene(px + sx, py + sy)
                for i in range(3):
                    total[i] += c[i] / 4
            row.append(tuple(total))
        rows.append(row)
    return rows


PROMOTIONS = [
    ("com.starcount.seafriends", fish_scene),
    ("com.starcount.balloons", balloon_scene),
    ("com.starcount.littlehouse", house_scene),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, (app_id, scene) in enumerate(PROMOTIONS, start=1):
        link = "https://play.google.com/store/apps/details?id=" + app_id
        with open(os.path.join(OUT, "%d.txt" % n), "w", encoding="utf-8") as f:
            f.write('<font color="#1D5FBF"><b>%s</b></font>\n' % link)
        with open(os.path.join(OUT, "%d.jpg" % n), "wb") as f:
            f.write(encode_jpeg(WIDTH, HEIGHT, render(scene)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
