"""Generates assets/rocket.json: the rocket game of "Scene_9": the puzzle screen at local frame 1 (four
sequence places with the gap marker, four choices with a rocket under each, next, back, the album places),
the closing screen at local frame 100, and the `Spear` that flies from the answer's rocket into the gap."""

import math

from lib import *

SYMBOLS = {}
PLACEMENTS = []
S = "Scene_9"
GAME = 1
CLOSING = 100

# Where things sit (stage coordinates; whole numbers, so every steering point is exact).
COLUMNS = (200, 345, 490, 635)   # the choice slots; the sequence places stand in the same columns
SEQUENCE_Y = 160
CHOICE_Y = 290
ROCKET_Y = 396
PLACES = [(128 + 61 * i, 38) for i in range(10)]
BACK = (52, 40)
NEXT = (740, CHOICE_Y)

PLACE_COLOUR = "#FF9F1C"
CHOICE_COLOUR = "#8338EC"
ROCKET_RED = "#FF5A5F"
WINDOW_BLUE = "#4FC3F7"
METAL = "#546E7A"


def place(name, symbol=None, **props):
    PLACEMENTS.append(placement(S, name, symbol, **props))


def span(first, last):
    return {"from": first, "to": last}


# ---- rockets ---------------------------------------------------------------------------------

def standing_rocket_art(s=1.0, body=ROCKET_RED, pad=True):
    """A cartoon rocket standing upright on its launch pad, centred on 0, 0 (about 104 tall)."""
    def p(x, y):
        return "%.1f %.1f" % (x * s, y * s)

    items = []
    if pad:
        items.append(ellipse(0, 54 * s, 40 * s, 7 * s, fill="#00000026"))
        items.append(rect(-36 * s, 44 * s, 72 * s, 9 * s, fill="#90A4AE", radius=4 * s, stroke="#607D8B", width=2))
        items.append(rect(-26 * s, 40 * s, 52 * s, 6 * s, fill="#B0BEC5", radius=3 * s))
    # fins behind the body
    items.append(path("M %s C %s %s %s L %s C %s %s %s Z" % (p(-17, 6), p(-30, 14), p(-38, 30), p(-38, 44), p(-16, 38), p(-20, 30), p(-20, 18), p(-17, 6)),
                      fill=body, stroke=darker(body, 0.6), width=2))
    items.append(path("M %s C %s %s %s L %s C %s %s %s Z" % (p(17, 6), p(30, 14), p(38, 30), p(38, 44), p(16, 38), p(20, 30), p(20, 18), p(17, 6)),
                      fill=body, stroke=darker(body, 0.6), width=2))
    # the nozzle
    items.append(path("M %s L %s L %s L %s Z" % (p(-10, 38), p(10, 38), p(13, 47), p(-13, 47)), fill="#78909C", stroke="#455A64", width=2))
    # the body: white with a soft shade on the right
    items.append(path("M %s C %s %s %s C %s %s %s L %s C %s %s %s Z" % (
        p(0, -54), p(20, -40), p(24, -12), p(19, 40), p(10, 42), p(-10, 42), p(-19, 40), p(-19, 40), p(-24, -12), p(-20, -40), p(0, -54)),
        fill=linear(-22 * s, 0, 22 * s, 0, (0, "#FFFFFF"), (0.6, "#F1F4F6"), (1, "#C9D3DA")), stroke=METAL, width=2.5))
    # the nose cone
    items.append(path("M %s C %s %s %s C %s %s %s C %s %s %s Z" % (
        p(0, -54), p(11, -46), p(16, -38), p(19, -28), p(8, -31), p(-8, -31), p(-19, -28), p(-16, -38), p(-11, -46), p(0, -54)),
        fill=radial(-5 * s, -46 * s, 24 * s, (0, lighter(body, 0.4)), (1, body)), stroke=darker(body, 0.6), width=2))
    # a band and the window
    items.append(path("M %s C %s %s %s" % (p(-21, 22), p(-8, 26), p(8, 26), p(21, 22)), stroke=body, width=6 * s, cap="round"))
    items.append(circle(0, -6 * s, 12 * s, fill="#FFFFFF", stroke=METAL, width=2.5))
    items.append(circle(0, -6 * s, 8 * s, fill=radial(-3 * s, -9 * s, 11 * s, (0, "#E1F5FE"), (1, WINDOW_BLUE))))
    items.append(ellipse(-3 * s, -9 * s, 3 * s, 2 * s, fill="#FFFFFFAA"))
    # a shine down the left side
    items.append(path("M %s C %s %s %s" % (p(-11, -32), p(-15, -14), p(-15, 8), p(-12, 30)), stroke="#FFFFFFCC", width=3 * s, cap="round"))
    return items


def flame_art(length=34, half=12):
    """A flame pointing along -x from its base at x = 0."""
    outer = path("M0 %.1f C %.1f %.1f %.1f %.1f %.1f 0 C %.1f %.1f %.1f %.1f 0 %.1f Z" % (
        -half, -length * 0.45, -half * 1.15, -length * 0.8, -half * 0.6, -length, -length * 0.8, half * 0.6, -length * 0.45, half * 1.15, half),
        fill=linear(0, 0, -length, 0, (0, "#FFF3B0"), (0.45, "#FFB300"), (1, "#FF5A1F")))
    inner = path("M0 %.1f C %.1f %.1f %.1f %.1f %.1f 0 C %.1f %.1f %.1f %.1f 0 %.1f Z" % (
        -half * 0.55, -length * 0.3, -half * 0.6, -length * 0.5, -half * 0.3, -length * 0.62, -length * 0.5, half * 0.3, -length * 0.3, half * 0.6, half * 0.55),
        fill="#FFFDE7")
    return [outer, inner]


def spear_art():
    """The spear: a small rocket drawn pointing along +x, the numeral's window at its centre."""
    body = ROCKET_RED
    return [
        # fins
        path("M-26 -17 C -36 -22 -46 -34 -56 -38 L -50 -17 Z", fill=body, stroke=darker(body, 0.6), width=2),
        path("M-26 17 C -36 22 -46 34 -56 38 L -50 17 Z", fill=body, stroke=darker(body, 0.6), width=2),
        # nozzle
        path("M-50 -11 L -50 11 L -60 14 L -60 -14 Z", fill="#78909C", stroke="#455A64", width=2),
        # body
        path("M-52 -19 L 26 -19 C 44 -19 60 -9 70 0 C 60 9 44 19 26 19 L -52 19 C -55 19 -55 -19 -52 -19 Z",
             fill=linear(0, -19, 0, 19, (0, "#FFFFFF"), (0.55, "#F1F4F6"), (1, "#C9D3DA")), stroke=METAL, width=2.5),
        # nose cone
        path("M40 -15 C 52 -12 62 -6 70 0 C 62 6 52 12 40 15 C 44 6 44 -6 40 -15 Z",
             fill=radial(52, -6, 22, (0, lighter(body, 0.4)), (1, body)), stroke=darker(body, 0.6), width=2),
        # tail band, fin in front and a shine
        rect(-46, -19, 8, 38, fill=body),
        path("M-36 -12 L 30 -12", stroke="#FFFFFFCC", width=3, cap="round"),
        # the window that carries the numeral
        circle(0, 0, 27, fill="#FFFFFF", stroke=METAL, width=2.5),
        circle(0, 0, 22, fill=radial(-6, -7, 28, (0, "#E1F5FE"), (1, WINDOW_BLUE))),
    ]


SYMBOLS["rk_Rocket"] = {"shape": standing_rocket_art(1.0)}
SYMBOLS["rk_SpearNumeral"] = numeral_clip(27, "#FFFFFF", outline="#0D3B66", box=[-24, -19, 48, 38])
SYMBOLS["rk_SpearFlame"] = {"shape": flame_art()}
SYMBOLS["Spear"] = {
    "frames": 6,
    "art": [],
    "children": [
        # a flickering flame behind the nozzle
        {"symbol": "rk_SpearFlame", "x": -59, "y": 0, "mouse": False,
         "tween": [{"frame": 1, "scaleX": 1.0, "scaleY": 1.0, "ease": "inout"},
                   {"frame": 3, "scaleX": 1.35, "scaleY": 0.85, "ease": "inout"},
                   {"frame": 5, "scaleX": 0.8, "scaleY": 1.05, "ease": "inout"},
                   {"frame": 6, "scaleX": 1.0, "scaleY": 1.0}]},
        {"shape": spear_art(), "mouse": False},
        {"name": "Answer", "symbol": "rk_SpearNumeral", "mouse": False},
    ],
}


# ---- puzzle pieces ---------------------------------------------------------------------------

SYMBOLS["rk_Place"] = numeral_clip(70, "#FFFFFF", outline="#9A4A00", box=[-58, -50, 116, 100],
                                   backing=round_button_art(58, PLACE_COLOUR))
SYMBOLS["rk_Choice"] = numeral_clip(120, "#FFFFFF", outline="#3D1A78", box=[-90, -82, 180, 164],
                                    backing=round_button_art(100, CHOICE_COLOUR))


def gap_ring():
    items = [circle(0, 0, 56, fill="#FFFFFF66")]
    for i in range(18):
        a = math.radians(i * 20)
        items.append(circle(56 * math.cos(a), 56 * math.sin(a), 5, fill="#FFFFFF", stroke="#3A86FF", width=1.5))
    return items


# The gap: a dotted ring with a question mark that breathes gently, so the eye finds it.
SYMBOLS["rk_Gap"] = {
    "frames": 40,
    "children": [
        {"shape": gap_ring(), "mouse": False,
         "tween": [{"frame": 1, "scale": 1.0, "ease": "inout"}, {"frame": 20, "scale": 1.07, "ease": "inout"}, {"frame": 40, "scale": 1.0}]},
        {"text": text(Message("mark.question"), [-50, -50, 100, 100], 74, "#FFFFFF", "#3A86FF", 6), "mouse": False,
         "tween": [{"frame": 1, "rotation": -6, "ease": "inout"}, {"frame": 20, "rotation": 6, "ease": "inout"}, {"frame": 40, "rotation": -6}]},
    ],
}


def track_art():
    """The strip of sky the sequence sits on, with small dots leading from one place to the next."""
    left, right = COLUMNS[0] - 82, COLUMNS[-1] + 82
    items = [rect(left + 4, SEQUENCE_Y - 74 + 8, right - left, 148, fill="#00000014", radius=74),
             rect(left, SEQUENCE_Y - 74, right - left, 148, fill="#FFFFFF4D", radius=74, stroke="#FFFFFFCC", width=3)]
    for a, b in zip(COLUMNS, COLUMNS[1:]):
        mid = (a + b) / 2
        for dx in (-8, 8):
            items.append(circle(mid + dx, SEQUENCE_Y, 4, fill="#FFFFFF"))
    return items


def shelf_art():
    """The sticker shelf along the top."""
    x0, x1 = PLACES[0][0], PLACES[-1][0]
    return [rect(x0 - 34, 8, x1 - x0 + 68, 60, fill="#FFFFFF66", radius=30),
            rect(x0 - 28, 14, x1 - x0 + 56, 48, fill="#FFFFFF55", radius=24, stroke="#FFFFFF", width=2)]


def stars_in_sky():
    items = []
    for i, (x, y, s) in enumerate(((40, 200, 9), (760, 170, 11), (300, 86, 7), (560, 92, 8), (110, 300, 6), (700, 380, 7))):
        items.append(star(x, y, s, "#FFF3B0", stroke="#FFFFFF", width=1.5))
    return items


SYMBOLS["rk_Sky"] = {"shape": sky_backdrop(top="#5BB8F5", bottom="#D9F2FF") + stars_in_sky()}
SYMBOLS["rk_Track"] = {"shape": track_art()}
SYMBOLS["rk_Shelf"] = {"shape": shelf_art()}
SYMBOLS["rk_AlbumPlace"] = {"shape": [circle(0, 0, 24, fill="#FFFFFF55", stroke="#FFFFFF", width=2)]}
SYMBOLS["rk_BackButton"] = {"art": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
SYMBOLS["rk_NextButton"] = {"art": round_button_art(34, "#3BCEAC") + [arrow_art("right", s=1.1)]}


# ---- the closing screen ----------------------------------------------------------------------

def closing_clip():
    """A big rocket lifts off through a ring of ten stars (one for each puzzle) while confetti falls."""
    kids = []
    # smoke puffs left behind on the pad
    for i in range(7):
        dx, dy = wobble(40 + i)
        x = -90 + i * 30 + dx * 2
        start = 2 + i
        kids.append({"shape": [circle(0, 0, 26, fill="#FFFFFF", alpha=0.95), circle(14, 6, 16, fill="#FFFFFF", alpha=0.95)],
                     "from": 1, "to": 60, "x": r(x), "y": 150 + dy, "scale": 0.1, "alpha": 0,
                     "tween": [{"frame": start, "scale": 0.1, "alpha": 0, "ease": "out"},
                               {"frame": start + 10, "scale": 1.1, "alpha": 1, "ease": "inout"},
                               {"frame": start + 30, "scale": 1.3, "alpha": 0.0}]})
    # the rocket with its flame, rising
    # the flame's base tucks under the nozzle (rocket y + 74 at this scale)
    flame = {"shape": flame_art(60, 18), "from": 1, "to": 60, "x": 0, "y": 16, "rotation": -90, "mouse": False,
             "tween": [{"frame": 1, "y": 204, "scaleX": 0.6, "ease": "out"},
                       {"frame": 24, "y": 16, "scaleX": 1.2, "ease": "inout"},
                       {"frame": 30, "y": 16, "scaleX": 0.9, "ease": "inout"},
                       {"frame": 36, "y": 16, "scaleX": 1.15, "ease": "inout"},
                       {"frame": 42, "y": 16, "scaleX": 0.95}]}
    kids.append(flame)
    kids.append({"shape": standing_rocket_art(1.6, pad=False), "from": 1, "to": 60, "x": 0, "y": -58, "mouse": False,
                 "tween": [{"frame": 1, "y": 130, "ease": "out"}, {"frame": 24, "y": -58}]})
    # ten stars in an arc over it
    for i in range(10):
        a = math.radians(200 + i * 140 / 9)
        x, y = 250 * math.cos(a), 150 * math.sin(a) - 10
        colour = ("#FFD23F", "#FF70A6", "#3BCEAC", "#FF9F1C", "#3A86FF")[i % 5]
        start = 14 + 2 * i
        kids.append(popping_star(x, y, colour, start, 60, 1.25))
    # confetti
    for i in range(20):
        dx, dy = wobble(700 + i)
        x = -360 + i * 38 + dx * 3
        colour = ("#FF5A5F", "#FFD23F", "#3BCEAC", "#3A86FF", "#FF70A6", "#8338EC")[i % 6]
        kids.append({"shape": [rect(-5, -9, 10, 18, fill=colour, radius=3)], "from": 1, "to": 60, "x": r(x), "y": -280,
                     "tween": [{"frame": 1 + (i % 4) * 3, "y": -280 + dy * 8, "rotation": 0},
                               {"frame": 60, "y": 10 + (i % 5) * 34 + dy * 4, "rotation": 160 + i * 23}]})
    return {"frames": 60, "stops": [60], "children": kids}


SYMBOLS["rk_Closing"] = closing_clip()


# ---- placements ------------------------------------------------------------------------------
# The backdrop, the sticker shelf with its places and the back control live from the puzzle screen to the
# closing screen: the stickers stay on their shelf there, and the back binding made on entry serves there.

place(None, "rk_Sky", **span(GAME, CLOSING), cache=True, mouse=False)
place(None, "rk_Shelf", **span(GAME, CLOSING), cache=True, mouse=False)
for i, (x, y) in enumerate(PLACES, start=1):
    place("GI_P_%d" % i, "rk_AlbumPlace", **span(GAME, CLOSING), x=x, y=y, mouse=False)

place(None, "rk_Track", **span(GAME, GAME), cache=True, mouse=False)
for k, x in enumerate(COLUMNS, start=1):
    place("Rakamlar_%d" % k, "rk_Place", **span(GAME, GAME), x=x, y=SEQUENCE_Y, mouse=False)
place("Target", "rk_Gap", **span(GAME, GAME), x=COLUMNS[0], y=SEQUENCE_Y, mouse=False)

# One rocket under each choice, in the order Answer, no_1, no_2, no_3; the game moves them with their choices.
for name, x in zip(("Rocket_Answer", "Rocket_1", "Rocket_2", "Rocket_3"), COLUMNS):
    place(name, "rk_Rocket", **span(GAME, GAME), x=x, y=ROCKET_Y, mouse=False)
for name, x in zip(("Answer", "no_1", "no_2", "no_3"), COLUMNS):
    place(name, "rk_Choice", **span(GAME, GAME), x=x, y=CHOICE_Y, scale=0.45, button=True)

place("button_next", "rk_NextButton", **span(GAME, GAME), x=NEXT[0], y=NEXT[1], visible=False, button=True)
place(None, "rk_Closing", **span(CLOSING, CLOSING), x=400, y=236, mouse=False)
# On the closing screen the back control moves to the middle, large, as the way home.
place("button_back_9", "rk_BackButton", **span(GAME, CLOSING), x=BACK[0], y=BACK[1], button=True,
      tween=[{"frame": GAME, "x": BACK[0], "y": BACK[1], "scale": 1.0},
             {"frame": CLOSING - 1, "x": BACK[0], "y": BACK[1], "scale": 1.0},
             {"frame": CLOSING, "x": 400, "y": 424, "scale": 1.3}])

SCENES = {S: {"actions": [GAME]}}

TABLES = {"rocket_columns": list(COLUMNS), "rocket_closing_frame": [CLOSING]}

write_json("rocket.json", {"scenes": SCENES, "symbols": SYMBOLS, "placements": PLACEMENTS, "tables": TABLES})
