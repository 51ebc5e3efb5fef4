"""The numbers' art: the counting pictures (full colour, drawn around 0, 0 in a box of about 100 x 100), the
colouring things (white regions plus their line art) and the chunky digit skeletons. numbers/content.py places
them."""

import math

from lib import *

INK = "#3B2F4A"


def _o(colour):
    return darker(colour, 0.62)


# ---- counting pictures -----------------------------------------------------------------------

def apple(colour="#F4433C"):
    body = "M0 -26 C 18 -44 50 -34 46 -2 C 43 26 24 44 0 38 C -24 44 -43 26 -46 -2 C -50 -34 -18 -44 0 -26 Z"
    return [path(body, fill=radial(-14, -14, 62, (0, lighter(colour, 0.35)), (1, colour)), stroke=_o(colour), width=3.5),
            path("M0 -26 C 1 -36 4 -44 9 -50", stroke="#7A4B2A", width=5, cap="round"),
            path("M6 -40 C 16 -56 36 -54 38 -46 C 28 -36 16 -35 6 -40 Z", fill="#6CC24A", stroke="#3E7F2B", width=2.5),
            ellipse(-22, -10, 7, 12, fill="#FFFFFF", alpha=0.55)]


def balloon(colour="#FF5A5F"):
    return [path("M0 40 C 4 50 -6 56 0 64", stroke="#8D8D99", width=2.5, cap="round"),
            ellipse(0, -8, 36, 44, fill=radial(-12, -22, 56, (0, lighter(colour, 0.45)), (1, colour)), stroke=_o(colour), width=3.5),
            poly([(-7, 42), (7, 42), (0, 34)], fill=colour, stroke=_o(colour), width=2.5),
            ellipse(-14, -24, 7, 12, fill="#FFFFFF", alpha=0.6)]


def fish(colour="#FF9F1C"):
    o = _o(colour)
    return [poly([(26, 0), (50, -22), (46, 0), (50, 22)], fill=lighter(colour, 0.2), stroke=o, width=3),
            path("M-6 -26 C 6 -40 22 -32 18 -22 Z", fill=lighter(colour, 0.2), stroke=o, width=2.5),
            ellipse(-6, 0, 38, 27, fill=radial(-16, -10, 48, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            path("M6 -18 C 14 -6 14 6 6 18", stroke=o, width=2.5, cap="round"),
            circle(-24, -6, 8, fill="#FFFFFF", stroke=o, width=2), circle(-26, -6, 4, fill=INK),
            path("M-40 8 C -36 12 -30 12 -28 8", stroke=o, width=2.5, cap="round")]


def duck(colour="#FFD23F"):
    o = _o(colour)
    return [ellipse(6, 18, 40, 26, fill=radial(-4, 6, 50, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            path("M40 8 L 50 -2 L 46 16 Z", fill=colour, stroke=o, width=2.5),
            path("M-2 12 C 12 4 28 8 30 20 C 20 30 6 28 -2 12 Z", fill=darker(colour, 0.9), stroke=o, width=2.5),
            circle(-20, -18, 21, fill=radial(-26, -26, 30, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            path("M-40 -18 C -52 -16 -54 -8 -44 -6 C -40 -8 -36 -12 -38 -16 Z", fill="#FF8C1A", stroke="#C25E00", width=2.5),
            circle(-26, -24, 4.5, fill=INK), circle(-27.5, -25.5, 1.5, fill="#FFFFFF"),
            ellipse(-12, -12, 5, 3, fill="#FF9DB0", alpha=0.7)]


def smiley_star(colour="#FFD23F"):
    o = _o(colour)
    pts = star_points(0, 2, 48, 24)
    return [poly(pts, fill=radial(-10, -10, 56, (0, lighter(colour, 0.45)), (1, colour)), stroke=o, width=4),
            circle(-9, -2, 3.5, fill=INK), circle(9, -2, 3.5, fill=INK),
            path("M-8 8 C -4 14 4 14 8 8", stroke=INK, width=3, cap="round"),
            ellipse(-15, 6, 4, 2.5, fill="#FF8FA3", alpha=0.8), ellipse(15, 6, 4, 2.5, fill="#FF8FA3", alpha=0.8)]


def strawberry(colour="#F0354B"):
    o = _o(colour)
    items = [path("M0 44 C -30 36 -44 6 -40 -14 C -36 -30 -14 -30 0 -24 C 14 -30 36 -30 40 -14 C 44 6 30 36 0 44 Z",
                  fill=radial(-12, -8, 56, (0, lighter(colour, 0.35)), (1, colour)), stroke=o, width=3.5)]
    for x, y in ((-20, -8), (0, -10), (20, -8), (-26, 10), (-8, 6), (10, 6), (26, 10), (-14, 24), (4, 22), (16, 28), (0, 36)):
        items.append(ellipse(x, y, 2.2, 3.4, fill="#FFE38A"))
    items.append(path("M-22 -24 L -8 -30 L -2 -44 L 4 -30 L 20 -26 L 8 -20 L 0 -16 L -10 -20 Z", fill="#5BB947", stroke="#2F7A25", width=2.5))
    return items


def ladybug(colour="#E8322F"):
    o = _o(colour)
    items = [path("M-10 -34 C -14 -46 -20 -50 -26 -48", stroke=INK, width=3, cap="round"),
             path("M10 -34 C 14 -46 20 -50 26 -48", stroke=INK, width=3, cap="round"),
             circle(-26, -48, 4, fill=INK), circle(26, -48, 4, fill=INK),
             ellipse(0, -26, 20, 15, fill=INK),
             circle(0, 6, 38, fill=radial(-12, -8, 50, (0, lighter(colour, 0.35)), (1, colour)), stroke=o, width=3.5),
             path("M0 -32 L 0 44", stroke=INK, width=3)]
    for x, y, rr in ((-18, -8, 7), (18, -8, 7), (-22, 16, 6), (22, 16, 6), (-8, 30, 5), (8, 30, 5)):
        items.append(circle(x, y, rr, fill=INK))
    items += [circle(-7, -28, 4, fill="#FFFFFF"), circle(7, -28, 4, fill="#FFFFFF")]
    return items


def car(colour="#3A86FF"):
    o = _o(colour)
    return [path("M-48 14 L -48 -2 C -48 -8 -44 -10 -38 -10 L -24 -12 L -12 -30 C -10 -33 -6 -34 -2 -34 L 20 -34 C 26 -34 28 -32 30 -28 L 38 -12 L 44 -10 C 48 -8 50 -4 50 2 L 50 14 Z",
                 fill=linear_fill(colour), stroke=o, width=3.5, join="round"),
            path("M-18 -12 L -8 -28 L 4 -28 L 4 -12 Z", fill="#CDEBFF", stroke=o, width=2.5),
            path("M10 -12 L 10 -28 L 22 -28 L 30 -12 Z", fill="#CDEBFF", stroke=o, width=2.5),
            rect(42, -6, 8, 6, fill="#FFE066", radius=2),
            circle(-28, 16, 12, fill="#3A3A46", stroke="#1E1E26", width=2.5), circle(-28, 16, 5, fill="#C9CED6"),
            circle(28, 16, 12, fill="#3A3A46", stroke="#1E1E26", width=2.5), circle(28, 16, 5, fill="#C9CED6")]


def linear_fill(colour):
    return {"linear": [0, -34, 0, 16], "stops": [[0, lighter(colour, 0.35)], [1, colour]]}


def flower(colour="#FF70A6"):
    o = _o(colour)
    items = [path("M0 14 C 2 30 -2 40 0 52", stroke="#3E9B3A", width=5, cap="round"),
             path("M0 40 C 10 30 22 32 26 36 C 18 44 8 44 0 40 Z", fill="#6CC24A", stroke="#3E7F2B", width=2)]
    for k in range(6):
        a = math.radians(k * 60 - 90)
        items.append(circle(20 * math.cos(a), -8 + 20 * math.sin(a), 14, fill=lighter(colour, 0.15), stroke=o, width=3))
    items += [circle(0, -8, 13, fill=radial(-4, -12, 16, (0, "#FFF3A0"), (1, "#FFC21A")), stroke="#D18B00", width=2.5),
              circle(-4, -11, 2.5, fill=INK), circle(4, -11, 2.5, fill=INK),
              path("M-4 -5 C -2 -3 2 -3 4 -5", stroke=INK, width=2, cap="round")]
    return items


def ball(colour="#FF5A5F"):
    return [circle(0, 0, 42, fill="#FFFFFF", stroke="#5A5A6E", width=3.5),
            path("M-42 0 C -30 -20 -10 -40 0 -42 C -18 -26 -24 -10 -24 4 Z", fill=colour),
            path("M42 0 C 30 20 10 40 0 42 C 18 26 24 10 24 -4 Z", fill=colour),
            path("M0 -42 C 20 -36 38 -18 42 0 C 30 -12 16 -22 0 -24 Z", fill="#FFD23F"),
            path("M0 42 C -20 36 -38 18 -42 0 C -30 12 -16 22 0 24 Z", fill="#3A86FF"),
            circle(0, 0, 42, stroke="#5A5A6E", width=3.5), circle(0, 0, 7, fill="#FFFFFF", stroke="#5A5A6E", width=2),
            ellipse(-16, -20, 8, 5, fill="#FFFFFF", alpha=0.6)]


def butterfly(colour="#8338EC"):
    o = _o(colour)
    light = lighter(colour, 0.45)
    return [path("M-2 -6 C -16 -42 -52 -44 -46 -14 C -44 -2 -24 4 -2 -2 Z", fill=colour, stroke=o, width=3),
            path("M2 -6 C 16 -42 52 -44 46 -14 C 44 -2 24 4 2 -2 Z", fill=colour, stroke=o, width=3),
            path("M-2 2 C -20 4 -40 14 -32 32 C -24 42 -8 30 -2 10 Z", fill=light, stroke=o, width=3),
            path("M2 2 C 20 4 40 14 32 32 C 24 42 8 30 2 10 Z", fill=light, stroke=o, width=3),
            circle(-26, -20, 7, fill="#FFD23F"), circle(26, -20, 7, fill="#FFD23F"),
            circle(-20, 20, 5, fill="#FFFFFF", alpha=0.8), circle(20, 20, 5, fill="#FFFFFF", alpha=0.8),
            ellipse(0, 4, 5, 26, fill=INK),
            path("M-2 -20 C -6 -32 -12 -38 -16 -40 M2 -20 C 6 -32 12 -38 16 -40", stroke=INK, width=2.5, cap="round"),
            circle(-16, -40, 3, fill=INK), circle(16, -40, 3, fill=INK)]


def cupcake(colour="#FF70A6"):
    return [path("M-32 6 L 32 6 L 24 44 L -24 44 Z", fill="#6EC6FF", stroke="#2E7FB8", width=3, join="round"),
            path("M-18 8 L -14 42 M-6 8 L -4 42 M6 8 L 4 42 M18 8 L 14 42", stroke="#2E7FB8", width=2.5),
            path("M-38 8 C -46 -6 -32 -18 -22 -14 C -20 -30 4 -34 8 -20 C 20 -30 40 -20 34 -8 C 46 -4 40 12 30 8 Z",
                 fill=radial(-8, -18, 50, (0, lighter(colour, 0.5)), (1, colour)), stroke=_o(colour), width=3),
            circle(2, -32, 9, fill="#E8322F", stroke="#9E1B19", width=2.5),
            path("M2 -40 C 4 -48 10 -50 14 -52", stroke="#6D4C41", width=2.5, cap="round"),
            rect(-22, -10, 6, 3, fill="#FFD23F", radius=1.5), rect(12, -6, 6, 3, fill="#3BCEAC", radius=1.5),
            rect(-4, -16, 6, 3, fill="#FFFFFF", radius=1.5)]


def orange(colour="#FF9F1C"):
    o = _o(colour)
    items = [circle(0, 4, 40, fill=radial(-14, -8, 56, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5)]
    for x, y in ((-16, -4), (-4, 14), (12, -10), (18, 16), (-20, 20), (4, 28)):
        items.append(circle(x, y, 1.8, fill=o, alpha=0.5))
    items += [path("M0 -36 C 0 -42 2 -46 4 -48", stroke="#7A4B2A", width=4, cap="round"),
              path("M2 -42 C 12 -56 30 -54 32 -46 C 22 -38 10 -38 2 -42 Z", fill="#6CC24A", stroke="#3E7F2B", width=2.5),
              ellipse(-18, -12, 6, 10, fill="#FFFFFF", alpha=0.5)]
    return items


def icecream(colour="#FF8FC7"):
    return [poly([(-24, -2), (24, -2), (0, 50)], fill="#F2B35E", stroke="#B7762A", width=3),
            path("M-16 8 L 8 30 M-6 -2 L 14 16 M16 4 L -8 28 M6 -2 L -14 16", stroke="#B7762A", width=2),
            path("M-30 -2 C -40 -20 -24 -40 -6 -34 C 4 -50 30 -44 30 -24 C 40 -16 34 2 24 -2 Z",
                 fill=radial(-6, -28, 44, (0, lighter(colour, 0.5)), (1, colour)), stroke=_o(colour), width=3),
            circle(8, -44, 7, fill="#E8322F", stroke="#9E1B19", width=2),
            ellipse(-14, -22, 6, 4, fill="#FFFFFF", alpha=0.6)]


def mushroom(colour="#E8322F"):
    o = _o(colour)
    return [path("M-16 4 C -18 24 -16 38 -12 44 L 12 44 C 16 38 18 24 16 4 Z", fill="#FFF1DC", stroke="#C9A77E", width=3),
            path("M-46 8 C -46 -26 -22 -42 0 -42 C 22 -42 46 -26 46 8 C 20 14 -20 14 -46 8 Z",
                 fill=radial(-14, -26, 60, (0, lighter(colour, 0.35)), (1, colour)), stroke=o, width=3.5),
            circle(-22, -14, 7, fill="#FFFFFF"), circle(4, -28, 6, fill="#FFFFFF"), circle(22, -8, 8, fill="#FFFFFF"),
            circle(-4, -4, 4.5, fill="#FFFFFF"),
            circle(-6, 24, 2.5, fill=INK), circle(6, 24, 2.5, fill=INK),
            path("M-4 32 C -2 34 2 34 4 32", stroke=INK, width=2, cap="round")]


def bird(colour="#3BCEAC"):
    o = _o(colour)
    return [poly([(30, 4), (50, -6), (48, 14)], fill=darker(colour, 0.85), stroke=o, width=2.5),
            ellipse(0, 6, 36, 30, fill=radial(-10, -6, 46, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            path("M-2 4 C 10 -6 26 0 24 14 C 12 18 2 14 -2 4 Z", fill=darker(colour, 0.85), stroke=o, width=2.5),
            poly([(-34, -2), (-48, 4), (-34, 10)], fill="#FF9F1C", stroke="#C25E00", width=2),
            circle(-18, -6, 5, fill=INK), circle(-19.5, -7.5, 1.8, fill="#FFFFFF"),
            path("M-6 34 L -8 44 M6 34 L 8 44", stroke="#FF9F1C", width=3, cap="round")]


def candy(colour="#FF5A5F"):
    o = _o(colour)
    return [poly([(-26, 0), (-50, -20), (-46, 0), (-50, 20)], fill=lighter(colour, 0.3), stroke=o, width=3),
            poly([(26, 0), (50, -20), (46, 0), (50, 20)], fill=lighter(colour, 0.3), stroke=o, width=3),
            ellipse(0, 0, 30, 22, fill=colour, stroke=o, width=3.5),
            path("M-16 -18 C -8 -6 -8 6 -16 18 M0 -22 C 8 -8 8 8 0 22 M16 -18 C 22 -6 22 6 16 18", stroke="#FFFFFF", width=4, cap="round"),
            ellipse(-10, -10, 6, 3.5, fill="#FFFFFF", alpha=0.6)]


def pear(colour="#B4D335"):
    o = _o(colour)
    return [path("M0 -34 C 14 -34 14 -14 22 0 C 34 16 30 44 0 44 C -30 44 -34 16 -22 0 C -14 -14 -14 -34 0 -34 Z",
                 fill=radial(-10, 0, 56, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            path("M0 -34 C 0 -42 2 -46 6 -50", stroke="#7A4B2A", width=4, cap="round"),
            path("M4 -44 C 14 -56 30 -52 30 -46 C 22 -40 12 -40 4 -44 Z", fill="#6CC24A", stroke="#3E7F2B", width=2),
            ellipse(-12, 10, 5, 10, fill="#FFFFFF", alpha=0.5)]


def banana(colour="#FFE14D"):
    o = _o(colour)
    return [path("M-40 -30 C -44 10 -14 40 30 30 C 40 28 46 22 44 18 C 10 26 -20 6 -28 -28 Z",
                 fill=radial(-10, 10, 60, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5, join="round"),
            path("M-40 -30 L -38 -40 L -30 -38 L -28 -28", fill="#8D6E3F", stroke="#5D4527", width=2.5),
            path("M-30 -10 C -22 10 -6 20 16 22", stroke=o, width=2, cap="round", alpha=0.6)]


def boat(colour="#FF5A5F"):
    return [path("M-4 -46 L -4 8", stroke="#7A4B2A", width=4, cap="round"),
            poly([(0, -44), (34, 0), (0, 0)], fill="#FFFFFF", stroke="#8D8D99", width=2.5),
            poly([(-8, -34), (-8, 0), (-32, 0)], fill="#FFD23F", stroke="#C9A100", width=2.5),
            path("M-46 6 L 46 6 L 34 30 L -34 30 Z", fill=colour, stroke=_o(colour), width=3.5, join="round"),
            circle(-16, 17, 4, fill="#FFFFFF"), circle(0, 17, 4, fill="#FFFFFF"), circle(16, 17, 4, fill="#FFFFFF"),
            path("M-50 38 C -40 32 -30 44 -20 38 C -10 32 0 44 10 38 C 20 32 30 44 40 38", stroke="#3A86FF", width=3, cap="round")]


def cookie(colour="#D9A05B"):
    o = _o(colour)
    items = [path("M0 -40 C 20 -42 40 -22 40 0 C 42 22 22 42 0 40 C -22 42 -40 22 -40 0 C -42 -22 -22 -40 0 -40 Z",
                  fill=radial(-10, -10, 56, (0, lighter(colour, 0.3)), (1, colour)), stroke=o, width=3.5)]
    for x, y, rr in ((-16, -16, 5), (12, -20, 4), (20, 6, 5), (-4, 2, 4), (-20, 14, 4), (6, 22, 5), (24, -8, 3)):
        items.append(circle(x, y, rr, fill="#5A3A22"))
    return items


def lemon(colour="#FFE14D"):
    o = _o(colour)
    return [path("M-44 0 C -40 -6 -36 -8 -32 -10 C -22 -34 22 -34 32 -10 C 36 -8 40 -6 44 0 C 40 6 36 8 32 10 C 22 34 -22 34 -32 10 C -36 8 -40 6 -44 0 Z",
                 fill=radial(-10, -8, 50, (0, lighter(colour, 0.45)), (1, colour)), stroke=o, width=3.5),
            path("M6 -26 C 14 -40 30 -40 32 -34 C 24 -26 14 -24 6 -26 Z", fill="#6CC24A", stroke="#3E7F2B", width=2),
            ellipse(-12, -10, 8, 5, fill="#FFFFFF", alpha=0.6)]


def heart(colour="#FF4F7B"):
    o = _o(colour)
    return [path("M0 40 C -30 20 -46 2 -46 -16 C -46 -34 -26 -42 -12 -34 C -6 -30 -2 -26 0 -22 C 2 -26 6 -30 12 -34 C 26 -42 46 -34 46 -16 C 46 2 30 20 0 40 Z",
                 fill=radial(-12, -16, 56, (0, lighter(colour, 0.45)), (1, colour)), stroke=o, width=3.5),
            ellipse(-24, -18, 7, 10, fill="#FFFFFF", alpha=0.55)]


def leaf(colour="#6CC24A"):
    o = _o(colour)
    return [path("M-40 36 C -44 -10 -10 -42 40 -40 C 42 10 10 44 -40 36 Z",
                 fill=radial(-6, -6, 56, (0, lighter(colour, 0.35)), (1, colour)), stroke=o, width=3.5),
            path("M-40 36 C -16 12 6 -10 30 -30 M-14 12 L -16 -6 M-2 0 L 14 2 M6 -10 L 6 -24 M-22 22 L -6 24", stroke=o, width=2.5, cap="round")]


def carrot(colour="#FF8C1A"):
    o = _o(colour)
    return [path("M-6 -30 C -14 -44 -10 -52 -4 -52 C 0 -44 0 -38 -2 -30 M2 -30 C 6 -46 16 -50 20 -46 C 14 -40 8 -34 4 -28 M-8 -28 C -22 -38 -30 -34 -30 -30 C -22 -28 -16 -26 -10 -24",
                 fill="#6CC24A", stroke="#3E7F2B", width=2.5),
            path("M-16 -28 C -6 -32 6 -32 16 -28 C 10 0 4 30 0 48 C -4 30 -10 0 -16 -28 Z",
                 fill=radial(-4, -10, 50, (0, lighter(colour, 0.35)), (1, colour)), stroke=o, width=3.5),
            path("M-8 -12 L 0 -12 M-4 6 L 4 6 M-2 22 L 3 22", stroke=o, width=2.5, cap="round")]


def cherry(colour="#D81E3A"):
    o = _o(colour)
    return [path("M-4 -6 C -2 -24 6 -40 18 -48", stroke="#4E8A2E", width=4, cap="round"),
            path("M18 -48 C 28 -50 36 -44 38 -38 C 28 -36 22 -40 18 -48 Z", fill="#6CC24A", stroke="#3E7F2B", width=2),
            circle(-6, 16, 28, fill=radial(-16, 6, 36, (0, lighter(colour, 0.4)), (1, colour)), stroke=o, width=3.5),
            ellipse(-16, 6, 6, 8, fill="#FFFFFF", alpha=0.55)]


PICTURES = {
    "apple": (apple, ["#F4433C", "#6CC24A", "#FFC21A"]),
    "balloon": (balloon, ["#FF5A5F", "#3A86FF", "#FFD23F", "#3BCEAC", "#8338EC", "#FF70A6"]),
    "fish": (fish, ["#FF9F1C", "#3A86FF", "#FF70A6", "#3BCEAC"]),
    "duck": (duck, ["#FFD23F"]),
    "star": (smiley_star, ["#FFD23F", "#FF9F1C", "#FF70A6"]),
    "strawberry": (strawberry, ["#F0354B"]),
    "ladybug": (ladybug, ["#E8322F", "#FF9F1C"]),
    "car": (car, ["#3A86FF", "#FF5A5F", "#3BCEAC", "#FFC21A"]),
    "flower": (flower, ["#FF70A6", "#8338EC", "#FF5A5F", "#3A86FF"]),
    "ball": (ball, ["#FF5A5F", "#3BCEAC", "#8338EC"]),
    "butterfly": (butterfly, ["#8338EC", "#FF70A6", "#3A86FF", "#FF9F1C"]),
    "cupcake": (cupcake, ["#FF70A6", "#B38BFF", "#FFD23F"]),
    "orange": (orange, ["#FF9F1C"]),
    "icecream": (icecream, ["#FF8FC7", "#9BE27A", "#FFE9A8", "#A98BFF"]),
    "mushroom": (mushroom, ["#E8322F", "#FF9F1C"]),
    "bird": (bird, ["#3BCEAC", "#3A86FF", "#FF70A6", "#FF9F1C"]),
    "candy": (candy, ["#FF5A5F", "#3A86FF", "#8AC926", "#8338EC", "#FF9F1C"]),
    "pear": (pear, ["#B4D335"]),
    "banana": (banana, ["#FFE14D"]),
    "boat": (boat, ["#FF5A5F", "#3A86FF", "#8338EC"]),
    "cookie": (cookie, ["#D9A05B"]),
    "lemon": (lemon, ["#FFE14D"]),
    "heart": (heart, ["#FF4F7B", "#FF70A6", "#E8322F"]),
    "leaf": (leaf, ["#6CC24A", "#FFB020", "#E8632F"]),
    "carrot": (carrot, ["#FF8C1A"]),
    "cherry": (cherry, ["#D81E3A"]),
}


def apple_tree():
    """The tree that the thirteen apples hang on (a stray child: never counted)."""
    crown = ("M-230 60 C -270 20 -250 -60 -190 -80 C -180 -140 -100 -170 -50 -140 C -10 -190 90 -180 110 -130 "
             "C 170 -160 250 -110 230 -50 C 280 -10 260 70 200 80 C 160 120 60 110 20 90 C -40 120 -160 120 -230 60 Z")
    return [path("M-30 180 C -20 120 -20 90 -30 60 L 30 60 C 20 90 20 120 30 180 Z", fill="#A0693A", stroke="#6B4423", width=4),
            path("M-10 80 C -30 60 -50 56 -70 60 M10 76 C 30 56 50 52 72 54", stroke="#6B4423", width=8, cap="round"),
            path(crown, fill=radial(-40, -60, 300, (0, "#8EDB5A"), (1, "#3FA34D")), stroke="#2E7D32", width=5)]


def pond():
    """The pond that the eighteen ducks swim around (a stray child: never counted)."""
    return [ellipse(0, 10, 250, 120, fill=radial(-60, -20, 280, (0, "#9FE3FF"), (1, "#3FA7E8")), stroke="#2C7FB8", width=5),
            path("M-150 -10 C -130 -20 -110 0 -90 -10 M40 40 C 60 30 80 50 100 40 M-40 70 C -20 60 0 80 20 70",
                 stroke="#FFFFFF", width=4, cap="round", alpha=0.7),
            path("M-250 10 C -262 -40 -258 -70 -250 -90 M-240 12 C -236 -30 -230 -56 -222 -70 M240 0 C 250 -40 248 -64 240 -84",
                 stroke="#4E8A2E", width=6, cap="round"),
            ellipse(-250, -96, 6, 16, fill="#7A4B2A"), ellipse(240, -90, 6, 16, fill="#7A4B2A")]


# ---- colouring things: (regions, lines) with regions filled white ----------------------------------

W = "#FFFFFF"


def _reg(item):
    item = dict(item)
    item["fill"] = W
    return item


def _line(item, width=3.5):
    item = dict(item)
    item.pop("fill", None)
    item["stroke"] = INK
    item["width"] = width
    item["join"] = "round"
    return item


def _both(items):
    return [_reg(i) for i in items], [_line(i) for i in items]


def c_sun():
    rays = []
    for k in range(8):
        a = math.radians(k * 45)
        def pt(rad, da):
            return (rad * math.cos(a + math.radians(da)), rad * math.sin(a + math.radians(da)))
        rays.append(poly([pt(36, -12), pt(54, 0), pt(36, 12)]))
    regs, lines = _both([circle(0, 0, 31)] + rays)
    lines += [circle(-11, -6, 3.5, fill=INK), circle(11, -6, 3.5, fill=INK),
              path("M-12 8 C -6 16 6 16 12 8", stroke=INK, width=3.5, cap="round")]
    return regs, lines


def c_balloon():
    regs, lines = _both([ellipse(0, -10, 32, 40), poly([(-7, 36), (7, 36), (0, 30)])])
    lines.append(path("M0 36 C 6 46 -6 52 0 62", stroke=INK, width=3, cap="round"))
    return regs, lines


def c_fish():
    regs, lines = _both([ellipse(-6, 0, 34, 24), poly([(27, -1), (48, -20), (48, 20), (27, 1)])])
    lines += [circle(-22, -5, 4, fill=INK), path("M-36 8 C -32 11 -28 11 -26 8", stroke=INK, width=3, cap="round"),
              path("M4 -16 C 12 -6 12 6 4 16", stroke=INK, width=3, cap="round")]
    return regs, lines


def c_flower():
    shapes = [circle(0, -10, 11)]
    for k in range(5):
        a = math.radians(k * 72 - 90)
        shapes.append(circle(24 * math.cos(a), -10 + 24 * math.sin(a), 12))
    shapes.append(path("M2 40 C 10 30 22 30 26 34 C 18 42 10 44 2 40 Z"))
    regs, lines = _both(shapes)
    lines.insert(0, path("M0 1 C 2 20 -2 36 0 52", stroke=INK, width=3.5, cap="round"))
    return regs, lines


def c_star():
    return _both([poly(star_points(0, 2, 42, 20))])


def c_apple():
    regs, lines = _both([path("M0 -22 C 16 -38 44 -30 40 -2 C 38 24 20 38 0 33 C -20 38 -38 24 -40 -2 C -44 -30 -16 -38 0 -22 Z"),
                         path("M6 -34 C 14 -48 30 -46 32 -40 C 24 -32 14 -31 6 -34 Z")])
    lines.append(path("M0 -22 C 1 -30 3 -36 6 -40", stroke=INK, width=3.5, cap="round"))
    return regs, lines


def c_butterfly():
    regs, lines = _both([path("M-4 -4 C -16 -38 -48 -40 -42 -12 C -40 -2 -22 2 -4 0 Z"),
                         path("M4 -4 C 16 -38 48 -40 42 -12 C 40 -2 22 2 4 0 Z"),
                         path("M-4 4 C -20 6 -36 14 -28 30 C -20 38 -8 28 -4 12 Z"),
                         path("M4 4 C 20 6 36 14 28 30 C 20 38 8 28 4 12 Z"),
                         ellipse(0, 6, 3.5, 24)])
    lines.append(path("M-2 -16 C -6 -28 -10 -34 -14 -36 M2 -16 C 6 -28 10 -34 14 -36", stroke=INK, width=3, cap="round"))
    return regs, lines


def c_heart():
    return _both([path("M0 36 C -28 18 -42 2 -42 -14 C -42 -30 -24 -38 -12 -31 C -6 -27 -2 -23 0 -20 C 2 -23 6 -27 12 -31 C 24 -38 42 -30 42 -14 C 42 2 28 18 0 36 Z")])


def c_mushroom():
    regs, lines = _both([path("M-42 6 C -42 -24 -20 -38 0 -38 C 20 -38 42 -24 42 6 C 18 11 -18 11 -42 6 Z"),
                         path("M-14 9 C -16 24 -14 34 -10 40 L 10 40 C 14 34 16 24 14 9 C 6 10 -6 10 -14 9 Z")])
    lines += [circle(-18, -14, 6, stroke=INK, width=3), circle(6, -24, 5, stroke=INK, width=3), circle(20, -6, 6, stroke=INK, width=3)]
    return regs, lines


def c_candy():
    return _both([ellipse(0, 0, 24, 18), poly([(-23, -3), (-44, -18), (-44, 18), (-23, 3)]), poly([(23, -3), (44, -18), (44, 18), (23, 3)])])


def c_leaf():
    regs, lines = _both([path("M-36 32 C -40 -8 -8 -38 36 -36 C 38 8 8 40 -36 32 Z")])
    lines.append(path("M-36 32 C -14 10 6 -10 26 -26", stroke=INK, width=3, cap="round"))
    return regs, lines


def c_egg():
    regs, lines = _both([path("M0 -40 C 22 -40 34 -6 34 12 C 34 30 20 40 0 40 C -20 40 -34 30 -34 12 C -34 -6 -22 -40 0 -40 Z")])
    lines.append(path("M-32 4 L -20 -6 L -8 4 L 4 -6 L 16 4 L 28 -6 L 33 -2", stroke=INK, width=3, cap="round"))
    return regs, lines


def c_strawberry():
    regs, lines = _both([path("M0 40 C -26 32 -38 6 -35 -12 C -32 -26 -12 -26 0 -21 C 12 -26 32 -26 35 -12 C 38 6 26 32 0 40 Z"),
                         path("M-20 -26 L -8 -30 L -2 -42 L 4 -30 L 18 -27 L 6 -23 L 0 -22 L -8 -23 Z")])
    for x, y in ((-16, -8), (0, -10), (16, -8), (-20, 8), (-6, 6), (8, 6), (22, 8), (-10, 22), (6, 22), (0, 32)):
        lines.append(ellipse(x, y, 1.8, 2.8, fill=INK))
    return regs, lines


def c_moon():
    return _both([path("M10 -38 C -18 -36 -34 -14 -34 4 C -34 26 -14 40 8 40 C 20 40 30 34 36 26 C 10 28 -10 14 -10 -4 C -10 -22 -2 -32 10 -38 Z")])


def c_drop():
    return _both([path("M0 -40 C 8 -24 30 -4 30 14 C 30 30 16 40 0 40 C -16 40 -30 30 -30 14 C -30 -4 -8 -24 0 -40 Z")])


def c_icecream():
    regs, lines = _both([poly([(-20, 0), (20, 0), (0, 44)]),
                         path("M-26 -1 C -34 -16 -20 -34 -4 -29 C 4 -42 28 -36 26 -18 C 34 -12 30 0 22 -1 Z")])
    lines.append(path("M-12 8 L 6 26 M12 8 L -6 26", stroke=INK, width=2.5))
    return regs, lines


def c_pear():
    regs, lines = _both([path("M0 -30 C 12 -30 12 -12 19 0 C 30 14 27 40 0 40 C -27 40 -30 14 -19 0 C -12 -12 -12 -30 0 -30 Z"),
                         path("M4 -40 C 12 -50 26 -47 26 -42 C 19 -36 11 -36 4 -40 Z")])
    lines.append(path("M0 -30 C 0 -37 2 -41 5 -45", stroke=INK, width=3.5, cap="round"))
    return regs, lines


def c_cookie():
    regs, lines = _both([path("M0 -36 C 18 -38 36 -20 36 0 C 38 20 20 38 0 36 C -20 38 -36 20 -36 0 C -38 -20 -20 -36 0 -36 Z")])
    for x, y in ((-14, -14), (10, -18), (18, 6), (-4, 2), (-18, 12), (6, 20)):
        lines.append(circle(x, y, 3.5, fill=INK))
    return regs, lines


def c_lollipop():
    regs, lines = _both([circle(0, -12, 28)])
    lines += [path("M0 16 L 0 52", stroke=INK, width=5, cap="round"),
              path("M0 -12 C 0 -20 10 -20 10 -12 C 10 0 -14 0 -14 -12 C -14 -28 18 -28 18 -12", stroke=INK, width=3, cap="round")]
    return regs, lines


def c_car():
    regs, lines = _both([path("M-44 12 L -44 -2 C -44 -7 -40 -9 -34 -9 L -22 -10 L -11 -26 C -9 -29 -6 -30 -2 -30 L 18 -30 C 23 -30 25 -28 27 -25 L 34 -10 L 40 -9 C 44 -7 46 -4 46 2 L 46 12 Z"),
                         path("M-16 -13 L -7 -25 L 3 -25 L 3 -13 Z"), path("M9 -13 L 9 -25 L 20 -25 L 27 -13 Z"),
                         circle(-25, 16, 10), circle(25, 16, 10)])
    return regs, lines


COLOURING_THINGS = {
    1: c_sun, 2: c_balloon, 3: c_fish, 4: c_flower, 5: c_star, 6: c_apple, 7: c_butterfly, 8: c_heart,
    9: c_mushroom, 10: c_car, 11: c_leaf, 12: c_egg, 13: c_strawberry, 14: c_moon, 15: c_drop, 16: c_icecream,
    17: c_pear, 18: c_cookie, 19: c_lollipop, 20: c_candy,
}


# ---- chunky digits as thick strokes (a skeleton in a 60 x 100 box) ---------------------------------

ARABIC_SKELETONS = {
    "0": "M30 44 L 30 56",
    "1": "M32 10 C 28 40 28 70 30 92",
    "2": "M28 92 C 28 62 24 36 14 14 C 28 28 44 26 52 8",
    "3": "M28 92 C 28 62 24 36 12 14 C 20 28 30 26 32 10 C 36 26 46 26 54 8",
    "4": "M50 10 C 22 8 16 38 42 46 C 12 50 12 94 52 88",
    "5": "M30 38 C 6 50 8 92 30 92 C 54 92 54 50 30 38 Z",
    "6": "M10 14 C 22 20 34 18 46 8 C 44 40 42 70 42 92",
    "7": "M8 10 L 30 92 L 52 10",
    "8": "M8 92 L 30 10 L 52 92",
    "9": "M40 92 L 40 32 C 40 10 12 8 12 28 C 12 46 34 48 40 34",
}

WESTERN_SKELETONS = {
    "0": "M30 8 C 50 8 54 32 54 50 C 54 68 50 92 30 92 C 10 92 6 68 6 50 C 6 32 10 8 30 8 Z",
    "1": "M14 26 L 34 10 L 34 92",
    "2": "M8 30 C 8 6 52 4 52 30 C 52 54 22 66 8 92 L 54 92",
    "3": "M10 18 C 26 2 54 8 50 30 C 48 44 36 48 26 48 C 42 48 56 60 52 76 C 46 98 16 96 8 84",
    "4": "M42 92 L 42 8 L 6 66 L 56 66",
    "5": "M50 8 L 16 8 L 12 44 C 30 34 56 42 54 66 C 52 92 22 98 8 84",
    "6": "M48 12 C 30 0 8 20 8 58 C 8 84 20 94 32 94 C 46 94 54 82 54 70 C 54 54 44 46 32 46 C 20 46 10 54 8 62",
    "7": "M6 8 L 54 8 L 24 92",
    "8": "M30 48 C 12 48 10 8 30 8 C 50 8 48 48 30 48 C 8 48 6 92 30 92 C 54 92 52 48 30 48 Z",
    "9": "M52 38 C 52 54 40 58 30 58 C 16 58 8 48 8 34 C 8 18 20 8 30 8 C 44 8 52 20 52 38 L 48 68 C 44 90 24 96 12 86",
}
