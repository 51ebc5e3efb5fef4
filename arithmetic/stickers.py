"""The stickers' art: the little pictures (motifs) drawn in a unit design space, scaled into die-cut stickers.
arithmetic/content.py places them in the album and the gifts."""

import math
import re

from lib import PALETTE, circle, darker, ellipse, lighter, linear, path, poly, radial, rect, star

# ---- scaling art drawn in a unit design space ---------------------------------------------------

_NUM = re.compile(r"-?\d+(?:\.\d+)?")


def _scale_path(d, k, dx=0.0, dy=0.0):
    """Scales and moves SVG path data made only of absolute M, L, C, Q, Z commands."""
    out, axis = [], 0
    for token in re.findall(r"[MLCQZ]|-?\d+(?:\.\d+)?", d):
        if token in "MLCQZ":
            out.append(token)
            axis = 0
            continue
        v = float(token) * k + (dx if axis == 0 else dy)
        axis ^= 1
        out.append(("%.2f" % v).rstrip("0").rstrip("."))
    return " ".join(out)


def scaled(items, k, dx=0.0, dy=0.0, alpha=None):
    """Art items scaled by k about the origin and moved by (dx, dy); alpha multiplies each item's alpha."""
    out = []
    for it in items:
        it = dict(it)
        if "circle" in it:
            cx, cy, rr = it["circle"]
            it["circle"] = [round(cx * k + dx, 2), round(cy * k + dy, 2), round(rr * k, 2)]
        elif "ellipse" in it:
            cx, cy, rx, ry = it["ellipse"]
            it["ellipse"] = [round(cx * k + dx, 2), round(cy * k + dy, 2), round(rx * k, 2), round(ry * k, 2)]
        elif "rect" in it:
            x, y, w, h = it["rect"]
            it["rect"] = [round(x * k + dx, 2), round(y * k + dy, 2), round(w * k, 2), round(h * k, 2)]
            if "r" in it:
                it["r"] = round(it["r"] * k, 2)
        elif "poly" in it:
            it["poly"] = [[round(x * k + dx, 2), round(y * k + dy, 2)] for x, y in it["poly"]]
        elif "path" in it:
            it["path"] = _scale_path(it["path"], k, dx, dy)
        for key in ("fill", "stroke"):
            paint = it.get(key)
            if isinstance(paint, dict):
                paint = dict(paint)
                if "linear" in paint:
                    x0, y0, x1, y1 = paint["linear"]
                    paint["linear"] = [round(x0 * k + dx, 2), round(y0 * k + dy, 2), round(x1 * k + dx, 2), round(y1 * k + dy, 2)]
                if "radial" in paint:
                    cx, cy, rr = paint["radial"]
                    paint["radial"] = [round(cx * k + dx, 2), round(cy * k + dy, 2), round(rr * k, 2)]
                it[key] = paint
        if "width" in it:
            it["width"] = round(it["width"] * k, 2)
        if alpha is not None:
            it["alpha"] = round(it.get("alpha", 1) * alpha, 3)
        out.append(it)
    return out


def arc_points(cx, cy, rad, a0, a1, steps=18):
    return [(cx + rad * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + rad * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def line(points, colour, width):
    return poly(points, stroke=colour, width=width, open_=True)


INK = PALETTE["ink"]

# ---- motifs: real little pictures, drawn around 0, 0 within a radius of about 46 ----------------


def eyes(dx, y, rad=4.5, colour=INK, shine=True):
    items = [circle(-dx, y, rad, fill=colour), circle(dx, y, rad, fill=colour)]
    if shine:
        items += [circle(-dx + rad * 0.35, y - rad * 0.35, rad * 0.35, fill="#FFFFFF"),
                  circle(dx + rad * 0.35, y - rad * 0.35, rad * 0.35, fill="#FFFFFF")]
    return items


def smile(cx, cy, w, depth, colour=INK, width=3.5):
    return [path("M%d %d Q %d %d %d %d" % (cx - w, cy, cx, cy + depth, cx + w, cy), stroke=colour, width=width, cap="round")]


def cheeks(dx, y, rad=5):
    return [circle(-dx, y, rad, fill="#FF8FAB", alpha=0.7), circle(dx, y, rad, fill="#FF8FAB", alpha=0.7)]


def m_sun():
    items = []
    for i in range(12):
        a = math.radians(i * 30)
        tip = (44 * math.cos(a), 44 * math.sin(a))
        l = (30 * math.cos(a - 0.22), 30 * math.sin(a - 0.22))
        rr = (30 * math.cos(a + 0.22), 30 * math.sin(a + 0.22))
        items.append(poly([l, tip, rr], fill="#FF9F1C"))
    items.append(circle(0, 0, 29, fill=radial(-8, -10, 36, (0, "#FFE66D"), (1, "#FFC300")), stroke="#F08A00", width=2.5))
    return items + eyes(10, -5) + cheeks(17, 7) + smile(0, 8, 11, 9)


def m_rainbow():
    items = []
    for rad, col in ((40, "#FF5A5F"), (33, "#FF9F1C"), (26, "#FFD23F"), (19, "#3BCEAC"), (12, "#3A86FF")):
        items.append(line(arc_points(0, 12, rad, 180, 360), col, 7.5))
    for cx in (-30, 30):
        items += [circle(cx - 8, 16, 9, fill="#FFFFFF"), circle(cx + 2, 12, 11, fill="#FFFFFF"),
                  circle(cx + 11, 17, 8, fill="#FFFFFF"), ellipse(cx + 1, 21, 18, 6, fill="#FFFFFF")]
    return items


def m_cat():
    fur, dark = "#FFA94D", "#E07A1F"
    items = [poly([(-34, -6), (-30, -40), (-8, -24)], fill=fur, stroke=dark, width=2.5),
             poly([(34, -6), (30, -40), (8, -24)], fill=fur, stroke=dark, width=2.5),
             poly([(-28, -14), (-27, -32), (-14, -22)], fill="#FFC2D1"),
             poly([(28, -14), (27, -32), (14, -22)], fill="#FFC2D1"),
             ellipse(0, 4, 36, 31, fill=fur, stroke=dark, width=2.5),
             path("M-6 -24 L -3 -12 M 0 -26 L 0 -12 M 6 -24 L 3 -12", stroke=dark, width=3, cap="round")]
    items += eyes(13, 0, 5.5) + cheeks(22, 12)
    items += [poly([(-4, 9), (4, 9), (0, 14)], fill="#FF6F91"),
              path("M0 14 Q -5 20 -10 17 M 0 14 Q 5 20 10 17", stroke=INK, width=2.5, cap="round"),
              path("M-20 12 L -42 8 M -20 16 L -42 18 M 20 12 L 42 8 M 20 16 L 42 18", stroke=INK, width=1.8, cap="round")]
    return items


def m_dog():
    fur, ear = "#E8B17A", "#8B5A2B"
    items = [ellipse(-30, -2, 12, 24, fill=ear), ellipse(30, -2, 12, 24, fill=ear),
             ellipse(0, 2, 31, 33, fill=fur, stroke=darker(fur, 0.75), width=2.5),
             ellipse(12, -10, 10, 9, fill="#FFFFFF", alpha=0.6),
             ellipse(0, 16, 17, 13, fill="#FFF1DE")]
    items += eyes(11, -6, 5)
    items += [ellipse(0, 9, 7, 5, fill=INK), path("M0 14 L 0 19 M -8 20 Q 0 26 8 20", stroke=INK, width=2.5, cap="round"),
              ellipse(0, 27, 5, 6, fill="#FF6F91")]
    return items


def m_bear():
    fur = "#B5763E"
    items = [circle(-25, -24, 12, fill=fur), circle(25, -24, 12, fill=fur),
             circle(-25, -24, 6, fill="#E8B98A"), circle(25, -24, 6, fill="#E8B98A"),
             circle(0, 2, 34, fill=fur, stroke=darker(fur, 0.7), width=2.5),
             ellipse(0, 14, 16, 12, fill="#E8B98A")]
    items += eyes(12, -5, 5) + [ellipse(0, 9, 6, 4.5, fill=INK)] + smile(0, 16, 6, 5, width=2.5)
    return items


def m_panda():
    items = [circle(-26, -24, 12, fill=INK), circle(26, -24, 12, fill=INK),
             circle(0, 2, 34, fill="#FFFFFF", stroke="#9AA5B1", width=2.5),
             ellipse(-13, -3, 9, 11, fill=INK), ellipse(13, -3, 9, 11, fill=INK),
             circle(-12, -4, 3.5, fill="#FFFFFF"), circle(14, -4, 3.5, fill="#FFFFFF"),
             ellipse(0, 11, 6, 4, fill=INK)]
    return items + smile(0, 17, 6, 5, width=2.5) + cheeks(22, 12)


def m_frog():
    g = "#6BCB3C"
    items = [circle(-18, -22, 13, fill=g), circle(18, -22, 13, fill=g),
             ellipse(0, 6, 38, 28, fill=g, stroke=darker(g, 0.7), width=2.5),
             circle(-18, -23, 8, fill="#FFFFFF"), circle(18, -23, 8, fill="#FFFFFF"),
             circle(-17, -22, 4.5, fill=INK), circle(19, -22, 4.5, fill=INK)]
    items += [path("M-24 8 Q 0 28 24 8", stroke=INK, width=3.5, cap="round")] + cheeks(27, 10)
    return items


def m_fish(body="#FF8C42", fin="#FF5A5F"):
    return [poly([(22, 0), (44, -18), (40, 0), (44, 18)], fill=fin, stroke=darker(fin, 0.7), width=2),
            ellipse(-4, 0, 32, 22, fill=body, stroke=darker(body, 0.7), width=2.5),
            path("M-2 -20 Q 8 -32 18 -16 Z", fill=fin),
            path("M4 -18 Q 0 0 4 18", stroke=darker(body, 0.8), width=2.5, cap="round"),
            circle(-20, -5, 6, fill="#FFFFFF"), circle(-21, -5, 3.5, fill=INK),
            path("M-33 5 Q -29 9 -25 6", stroke=INK, width=2, cap="round")]


def m_butterfly():
    items = [ellipse(-18, -14, 19, 17, fill="#B388FF", stroke="#7C4DFF", width=2.5),
             ellipse(18, -14, 19, 17, fill="#B388FF", stroke="#7C4DFF", width=2.5),
             ellipse(-15, 16, 13, 12, fill="#FF70A6", stroke="#E0457F", width=2.5),
             ellipse(15, 16, 13, 12, fill="#FF70A6", stroke="#E0457F", width=2.5),
             circle(-19, -15, 6, fill="#FFD23F"), circle(19, -15, 6, fill="#FFD23F"),
             circle(-15, 16, 4, fill="#FFFFFF", alpha=0.8), circle(15, 16, 4, fill="#FFFFFF", alpha=0.8),
             ellipse(0, 2, 5, 24, fill=INK),
             path("M-2 -20 Q -8 -34 -14 -36 M 2 -20 Q 8 -34 14 -36", stroke=INK, width=2.5, cap="round"),
             circle(-14, -36, 3, fill=INK), circle(14, -36, 3, fill=INK)]
    return items


def m_flower(petal="#FF70A6", centre="#FFD23F"):
    items = [path("M0 20 Q 4 34 0 46", stroke="#3BAA5C", width=5, cap="round"),
             ellipse(10, 36, 9, 4.5, fill="#3BAA5C")]
    for i in range(6):
        a = math.radians(i * 60 - 90)
        items.append(circle(19 * math.cos(a), 19 * math.sin(a) - 4, 13, fill=petal, stroke=darker(petal, 0.75), width=2))
    items.append(circle(0, -4, 12, fill=centre, stroke=darker(centre, 0.75), width=2))
    return items + eyes(4, -6, 2, shine=False) + smile(0, -1, 4, 3, width=1.8)


def m_star():
    items = [star(0, 2, 44, "#FFD23F", inner_ratio=0.5, stroke="#F0A500", width=3)]
    return items + eyes(9, 0, 4) + cheeks(15, 10, 4) + smile(0, 9, 7, 6, width=2.8)


def m_heart(colour="#FF4D6D"):
    return [path("M0 38 C -52 6 -40 -38 0 -16 C 40 -38 52 6 0 38 Z", fill=colour, stroke=darker(colour, 0.7), width=3),
            ellipse(-18, -12, 8, 5, fill="#FFFFFF", alpha=0.6)]


def m_rocket():
    return [path("M-10 22 Q 0 48 10 22 Z", fill="#FF9F1C"), path("M-5 22 Q 0 38 5 22 Z", fill="#FFD23F"),
            poly([(-14, 6), (-28, 26), (-12, 22)], fill="#FF5A5F"), poly([(14, 6), (28, 26), (12, 22)], fill="#FF5A5F"),
            path("M0 -44 C 22 -26 18 10 14 24 L -14 24 C -18 10 -22 -26 0 -44 Z", fill="#F1F5F9", stroke="#64748B", width=2.5),
            path("M-10 -30 Q 0 -44 10 -30 Z", fill="#FF5A5F"),
            circle(0, -8, 9, fill="#5BC0EB", stroke="#3A86FF", width=3), circle(-3, -11, 3, fill="#FFFFFF")]


def m_car(colour="#FF5A5F"):
    return [path("M-40 8 L -40 -4 Q -38 -10 -28 -12 L -18 -28 Q -14 -32 -6 -32 L 14 -32 Q 22 -32 26 -26 L 34 -12 "
                 "Q 42 -10 42 -2 L 42 8 Z", fill=colour, stroke=darker(colour, 0.7), width=2.5),
            path("M-14 -13 L -8 -26 L 2 -26 L 2 -13 Z", fill="#BDE7FF"),
            path("M7 -13 L 7 -26 L 18 -26 L 26 -13 Z", fill="#BDE7FF"),
            rect(30, -8, 8, 5, fill="#FFE66D", radius=2),
            circle(-22, 10, 11, fill=INK), circle(-22, 10, 5, fill="#CBD5E1"),
            circle(24, 10, 11, fill=INK), circle(24, 10, 5, fill="#CBD5E1")]


def m_balloon(colour="#FF5A5F"):
    return [path("M0 24 Q -8 34 2 40 Q 8 46 0 50", stroke="#64748B", width=2, cap="round"),
            poly([(-5, 26), (5, 26), (0, 20)], fill=darker(colour, 0.8)),
            ellipse(0, -8, 26, 31, fill=radial(-9, -18, 34, (0, lighter(colour, 0.45)), (1, colour)), stroke=darker(colour, 0.7), width=2.5),
            ellipse(-9, -20, 6, 10, fill="#FFFFFF", alpha=0.55)]


def m_balloons():
    return (scaled(m_balloon("#3A86FF"), 0.7, -18, -4) + scaled(m_balloon("#FFD23F"), 0.7, 18, -2)
            + scaled(m_balloon("#FF5A5F"), 0.75, 0, -10))


def m_icecream():
    items = [poly([(-20, 2), (20, 2), (0, 46)], fill="#F4B860", stroke="#C98A2E", width=2.5),
             path("M-12 10 L 6 34 M -2 4 L 12 22 M 12 10 L -6 34 M 2 4 L -12 22", stroke="#C98A2E", width=2, cap="round"),
             circle(-11, -6, 14, fill="#FF9EBB", stroke="#E0708F", width=2),
             circle(11, -6, 14, fill="#B9F3E4", stroke="#6CCFB5", width=2),
             circle(0, -22, 15, fill="#FFF1C1", stroke="#E6C96A", width=2),
             circle(2, -40, 6, fill="#FF4D6D"), path("M3 -45 Q 8 -52 12 -50", stroke="#3BAA5C", width=2, cap="round")]
    for x, y, c in ((-6, -26, "#3A86FF"), (5, -18, "#FF5A5F"), (7, -28, "#3BCEAC"), (-12, -4, "#FFD23F"), (13, -8, "#8338EC")):
        items.append(rect(x - 3, y - 1.2, 6, 2.4, fill=c, radius=1.2))
    return items


def m_cupcake():
    items = [path("M-24 4 L 24 4 L 17 40 L -17 40 Z", fill="#5BC0EB", stroke="#2E8BB8", width=2.5),
             path("M-12 6 L -9 38 M 0 6 L 0 38 M 12 6 L 9 38", stroke="#2E8BB8", width=2, cap="round"),
             path("M-28 6 Q -32 -8 -18 -12 Q -16 -28 0 -26 Q 16 -28 18 -12 Q 32 -8 28 6 Z", fill="#FFC2D1", stroke="#E0708F", width=2.5),
             circle(0, -30, 8, fill="#FF4D6D"), path("M1 -37 Q 4 -46 10 -46", stroke="#3BAA5C", width=2.2, cap="round"),
             circle(-4, -33, 2.5, fill="#FFFFFF", alpha=0.7)]
    for x, y, c in ((-14, -8, "#FFD23F"), (8, -14, "#3A86FF"), (16, -2, "#3BCEAC"), (-4, -2, "#8338EC")):
        items.append(rect(x - 3, y - 1.2, 6, 2.4, fill=c, radius=1.2))
    return items


def m_strawberry():
    items = [path("M0 42 C -30 28 -38 -6 -22 -18 Q 0 -26 22 -18 C 38 -6 30 28 0 42 Z", fill="#FF4D6D", stroke="#C9184A", width=2.5)]
    for x, y in ((-14, -4), (0, -8), (14, -4), (-18, 10), (-4, 6), (10, 8), (20, 14), (-10, 22), (4, 22), (0, 34), (-20, -10)):
        items.append(ellipse(x, y, 1.8, 2.6, fill="#FFF3B0"))
    items += [poly([(-22, -18), (-8, -22), (-12, -34), (0, -25), (12, -34), (8, -22), (22, -18), (0, -14)], fill="#3BAA5C", stroke="#2B7A3F", width=2),
              path("M0 -26 Q 2 -38 8 -42", stroke="#2B7A3F", width=3, cap="round")]
    return items


def m_apple():
    return [path("M0 -20 C 24 -36 46 -14 38 10 C 32 32 14 44 0 36 C -14 44 -32 32 -38 10 C -46 -14 -24 -36 0 -20 Z",
                 fill=radial(-10, -14, 50, (0, "#FF7B7B"), (1, "#E63946")), stroke="#A4161A", width=2.5),
            path("M0 -20 Q 2 -34 8 -42", stroke="#6B3E1E", width=4, cap="round"),
            path("M4 -32 Q 18 -46 28 -36 Q 16 -26 4 -32 Z", fill="#6BCB3C", stroke="#3E8E1E", width=1.8),
            ellipse(-18, -8, 6, 10, fill="#FFFFFF", alpha=0.5)]


def m_orange():
    return [circle(0, 4, 36, fill=radial(-10, -8, 46, (0, "#FFC15E"), (1, "#FF8C00")), stroke="#D96C00", width=2.5),
            circle(-6, 0, 1.6, fill="#D96C00", alpha=0.5), circle(10, 12, 1.6, fill="#D96C00", alpha=0.5),
            circle(-14, 16, 1.6, fill="#D96C00", alpha=0.5), circle(14, -6, 1.6, fill="#D96C00", alpha=0.5),
            path("M0 -30 Q 1 -36 3 -40", stroke="#6B3E1E", width=3.5, cap="round"),
            path("M2 -36 Q 16 -46 24 -36 Q 12 -28 2 -36 Z", fill="#3BAA5C"),
            ellipse(-14, -10, 6, 9, fill="#FFFFFF", alpha=0.45)]


def m_moon():
    items = [path("M10 -38 C -22 -36 -34 6 -14 28 C 2 44 28 40 38 24 C 12 28 -8 10 -4 -12 C -2 -26 4 -34 10 -38 Z",
                  fill="#FFE66D", stroke="#F0B400", width=2.5)]
    items += [circle(-12, -4, 3, fill=INK), path("M-20 10 Q -14 16 -8 12", stroke=INK, width=2.5, cap="round")]
    items += [star(24, -22, 9, "#FFFFFF"), star(30, 4, 6, "#FFFFFF"), star(8, -6, 5, "#FFFFFF")]
    return items


def m_ladybug():
    items = [ellipse(0, 6, 34, 32, fill="#FF3B3B", stroke="#A4161A", width=2.5),
             circle(0, -26, 14, fill=INK), path("M0 -16 L 0 38", stroke=INK, width=3),
             path("M-6 -36 Q -12 -46 -18 -46 M 6 -36 Q 12 -46 18 -46", stroke=INK, width=2.5, cap="round")]
    for x, y, rr in ((-16, -4, 6), (16, -4, 6), (-18, 18, 5.5), (18, 18, 5.5), (-7, 28, 4), (7, 28, 4)):
        items.append(circle(x, y, rr, fill=INK))
    items += [circle(-5, -28, 3.5, fill="#FFFFFF"), circle(5, -28, 3.5, fill="#FFFFFF"),
              circle(-5, -28, 1.6, fill=INK), circle(5, -28, 1.6, fill=INK), ellipse(-14, -10, 5, 3, fill="#FFFFFF", alpha=0.5)]
    return items


def m_owl():
    b = "#9C6644"
    items = [poly([(-30, -24), (-22, -44), (-10, -30)], fill=b), poly([(30, -24), (22, -44), (10, -30)], fill=b),
             ellipse(0, 2, 32, 40, fill=b, stroke=darker(b, 0.7), width=2.5),
             ellipse(0, 16, 20, 22, fill="#E6CCB2"),
             circle(-13, -12, 12, fill="#FFFFFF", stroke="#7F5539", width=2), circle(13, -12, 12, fill="#FFFFFF", stroke="#7F5539", width=2),
             circle(-12, -12, 6, fill=INK), circle(14, -12, 6, fill=INK), circle(-10, -14, 2, fill="#FFFFFF"), circle(16, -14, 2, fill="#FFFFFF"),
             poly([(-5, -2), (5, -2), (0, 7)], fill="#FF9F1C"),
             path("M-8 14 Q -4 18 0 14 Q 4 18 8 14 M -8 24 Q -4 28 0 24 Q 4 28 8 24", stroke="#B08968", width=2, cap="round")]
    return items


def m_bee():
    items = [ellipse(-10, -22, 13, 17, fill="#DFF6FF", stroke="#9AD0EC", width=2, alpha=0.95),
             ellipse(12, -22, 13, 17, fill="#DFF6FF", stroke="#9AD0EC", width=2, alpha=0.95),
             poly([(30, 4), (42, 6), (30, 10)], fill=INK),
             ellipse(2, 6, 30, 22, fill="#FFD23F", stroke="#C99A00", width=2.5),
             path("M-6 -14 Q -10 6 -6 26", stroke=INK, width=6), path("M8 -15 Q 4 6 8 27", stroke=INK, width=6),
             path("M21 -9 Q 18 6 21 21", stroke=INK, width=5)]
    items += [circle(-18, 0, 4, fill=INK), circle(-17, -1.5, 1.5, fill="#FFFFFF"),
              path("M-26 8 Q -22 12 -17 9", stroke=INK, width=2, cap="round"),
              path("M-20 -14 Q -24 -26 -30 -28 M -14 -16 Q -14 -28 -18 -34", stroke=INK, width=2, cap="round")]
    return items


def m_whale():
    w = "#4D96FF"
    return [path("M-16 -20 Q -20 -36 -28 -38 M -16 -20 Q -14 -38 -6 -40 M -16 -20 Q -16 -40 -16 -44", stroke="#7FD1FF", width=3.5, cap="round"),
            path("M-38 6 C -38 -22 14 -26 26 -2 L 40 -14 Q 44 -2 36 4 Q 44 10 40 20 L 26 10 C 14 30 -38 30 -38 6 Z",
                 fill=w, stroke=darker(w, 0.7), width=2.5),
            path("M-34 10 C -24 24 10 24 20 10 C 8 16 -22 16 -34 10 Z", fill="#D6E9FF"),
            circle(-20, -2, 4, fill=INK), circle(-19, -3.5, 1.5, fill="#FFFFFF"),
            path("M-30 6 Q -24 10 -18 7", stroke=INK, width=2, cap="round"), circle(-12, 4, 4, fill="#FF8FAB", alpha=0.7)]


def m_duck():
    y = "#FFD23F"
    return [ellipse(4, 14, 32, 22, fill=y, stroke="#D4A20A", width=2.5),
            path("M20 4 Q 38 -2 36 14 Q 30 10 22 14 Z", fill=y, stroke="#D4A20A", width=2),
            circle(-14, -16, 17, fill=y, stroke="#D4A20A", width=2.5),
            path("M-30 -14 Q -44 -12 -40 -6 Q -34 -4 -28 -8 Z", fill="#FF9F1C", stroke="#E07A00", width=1.8),
            circle(-17, -20, 4, fill=INK), circle(-16, -21.5, 1.5, fill="#FFFFFF"),
            path("M-2 10 Q 8 20 18 12", stroke="#D4A20A", width=2.5, cap="round")]


# ---- stickers -------------------------------------------------------------------------------------

STICKER_MOTIFS = [
    ("sun", m_sun, "#FFF6D5"), ("rainbow", m_rainbow, "#D8F3FF"), ("cat", m_cat, "#FFE8D6"),
    ("dog", m_dog, "#E9F5DB"), ("bear", m_bear, "#FDF0D5"), ("panda", m_panda, "#DFF7E3"),
    ("frog", m_frog, "#FFF3C4"), ("fish", m_fish, "#D6F0FF"), ("butterfly", m_butterfly, "#FCE4F6"),
    ("flower", m_flower, "#E4F9E0"), ("star", m_star, "#E7E3FF"), ("heart", m_heart, "#FFE3EA"),
    ("rocket", m_rocket, "#DCEBFF"), ("car", m_car, "#FFF1D6"), ("balloons", m_balloons, "#E0F7FA"),
    ("icecream", m_icecream, "#FFEFF5"), ("cupcake", m_cupcake, "#FFF7DA"), ("strawberry", m_strawberry, "#E8F8E0"),
    ("apple", m_apple, "#FFF3E0"), ("moon", m_moon, "#2B3A67"), ("ladybug", m_ladybug, "#E6F9D5"),
    ("owl", m_owl, "#E3F2FD"), ("bee", m_bee, "#EAF7FF"), ("whale", m_whale, "#D9F2FF"),
]

STICKER_SCALE = 0.27  # the design space's radius 100 becomes a sticker of radius 27


def sticker_art(motif, background):
    """A die-cut sticker: white rim with a soft shadow, a coloured disc and the picture."""
    items = [circle(4, 7, 100, fill="#00000030"), circle(0, 0, 100, fill="#FFFFFF"),
             circle(0, 0, 88, fill=background), ellipse(-28, -52, 36, 16, fill="#FFFFFF", alpha=0.35)]
    return scaled(items + scaled(motif(), 1.7), STICKER_SCALE)


def sticker_symbol(motif, background):
    art = sticker_art(motif, background)
    # Pops out of the gift a little larger, then settles at its size.
    return {"frames": 8, "stops": [8], "children": [
        {"shape": art, "tween": [{"frame": 1, "scale": 1.5, "ease": "out"}, {"frame": 6, "scale": 0.92, "ease": "inout"},
                                  {"frame": 8, "scale": 1}]}]}
