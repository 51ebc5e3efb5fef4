"""Generates assets/numbers.json: scene "Scene_1" (the number board, its outro and way back, the twenty
lessons with their counting clips, the twenty colouring pages) and the reward symbols that every activity
uses (GroupStars, Container, Gift, DOT), plus the further counting clips that other screens place."""

import json
import math
import os

from lib import *

# The pictures, the colouring things and the digit skeletons.
globals().update(art_beside(__file__, "pictures"))

# ---- the scene -------------------------------------------------------------------------------

SCENE = "Scene_1"
SYMBOLS = {}
PLACEMENTS = []

BOARD = 1
GO_TO_START = 14
BACK_TO_MAIN = 25
DISPATCHER = 33
BOARD_STYLE_FRAME = 35
WAY_BACK_END = 69
LESSON_FRAMES = [74] + [97 + 24 * (n - 2) for n in range(2, 21)]
PAGE_FRAMES = [560, 581, 600, 621, 641, 662, 681, 702, 721, 740, 760, 781, 800, 821, 841, 862, 881, 902, 921, 940]

# The colouring palette, swatch by swatch ("palette" table: the page tints its crayons with it).
PALETTE_COLOURS = ["#276DB4", "#243776", "#31BBEE", "#28B2A3", "#036C31", "#69B32D", "#B4CC25", "#FFDA61", "#F6A723",
                   "#EC6B39", "#E74632", "#E63447", "#A31F34", "#751618", "#67403E", "#F426C5", "#780FA2"]

BRIGHT = ["#FF5A5F", "#FF9F1C", "#FFC21A", "#3BCEAC", "#3A86FF", "#8338EC", "#FF70A6", "#00B4D8", "#8AC926", "#F15BB5"]


def place(name, symbol=None, frm=None, to=None, **props):
    p = {"scene": SCENE}
    if name:
        p["name"] = name
    if symbol is not None:
        p["symbol"] = symbol
    p["from"] = frm
    p["to"] = to if to is not None else frm
    p.update(props)
    PLACEMENTS.append(p)


def kf(frame, ease=None, **props):
    k = {"frame": int(frame)}
    for key, v in props.items():
        k[key] = r(v)
    if ease:
        k["ease"] = ease
    return k


# ---- shared look -----------------------------------------------------------------------------

def sun_art(cx, cy, rad):
    items = []
    for k in range(12):
        a = math.radians(k * 30)
        p1 = (cx + (rad + 8) * math.cos(a - 0.12), cy + (rad + 8) * math.sin(a - 0.12))
        p2 = (cx + (rad + 26) * math.cos(a), cy + (rad + 26) * math.sin(a))
        p3 = (cx + (rad + 8) * math.cos(a + 0.12), cy + (rad + 8) * math.sin(a + 0.12))
        items.append(poly([p1, p2, p3], fill="#FFD23F"))
    items.append(circle(cx, cy, rad, fill=radial(cx - rad * 0.3, cy - rad * 0.3, rad * 1.3, (0, "#FFF3A0"), (1, "#FFC21A"))))
    items += [circle(cx - rad * 0.32, cy - rad * 0.1, rad * 0.09, fill=INK), circle(cx + rad * 0.32, cy - rad * 0.1, rad * 0.09, fill=INK),
              path("M%.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (cx - rad * 0.35, cy + rad * 0.22, cx - rad * 0.15, cy + rad * 0.5,
                                                                   cx + rad * 0.15, cy + rad * 0.5, cx + rad * 0.35, cy + rad * 0.22),
                   stroke=INK, width=rad * 0.08, cap="round")]
    return items


SYMBOLS["num_Sky"] = {"shape": sky_backdrop() + sun_art(722, 64, 30)}
SYMBOLS["num_LessonSky"] = {"shape": sky_backdrop(top="#7FD0FF", bottom="#E3F6FF", hills=("#9BE36A", "#6CC24A"))}

SYMBOLS["num_BackArt_A"] = {"shape": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
SYMBOLS["num_BackArt_E"] = {"shape": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
SYMBOLS["num_BackButton"] = {"art": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
# The back button of the lessons and colouring pages: frame 1 its look in the Arabic-Indic style, frame 2 its look
# in the Western style. Its arrow points left in both, towards the corner it sits in, as on every other screen.
SYMBOLS["num_Back2"] = {"frames": 2, "stops": [1, 2], "children": [
    {"symbol": "num_BackArt_A", "from": 1, "to": 1}, {"symbol": "num_BackArt_E", "from": 2, "to": 2}]}


def board_icon(s=1.0):
    items = []
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        items.append(rect((dx * 9 - 7.5) * s, (dy * 9 - 7.5) * s, 15 * s, 15 * s, fill=BRIGHT[i * 2], radius=4 * s, stroke="#FFFFFF", width=2))
    return items


# The numeral on the next and previous arrows: frame v shows v (Arabic-Indic), frame v + 100 shows v in
# Western digits; the numbers past the ends (21, and 0 in either style) show the board, where those arrows lead.
def arrow_numeral():
    frames = {}
    for v in range(1, 21):
        frames[str(v)] = arabic_digits(v)
        frames[str(v + 100)] = str(v)
    kids = [{"name": "t", "text": text("", [-26, -22, 52, 44], 30, "#2B2D42", "#FFFFFF", 3)}]
    for f in (21, 100, 121, 123):
        kids.append({"shape": board_icon(1.0), "from": f, "to": f})
    return {"frames": 123, "stops": [1], "labels": {"Board": 123}, "children": kids, "texts": {"child": "t", "frames": frames}}


SYMBOLS["num_ArrowNumeral"] = arrow_numeral()


def pill_arrow(direction, colour, w=128, h=62):
    """A wide arrow button: the arrow at its far end, the numeral of the number it leads to at the other."""
    sign = 1 if direction == "right" else -1
    arrow = arrow_art(direction, s=1.0)
    arrow["poly"] = [[x + sign * 28, y] for x, y in arrow["poly"]]
    art = pill_button_art(w, h, colour) + [circle(-sign * 28, 0, 24, fill="#FFFFFF"), arrow]
    return {"art": art, "children": [{"name": "Sayılar", "symbol": "num_ArrowNumeral", "x": -sign * 28, "y": 0}]}


SYMBOLS["num_NextButton"] = pill_arrow("right", "#3BCEAC")
SYMBOLS["num_PrevButton"] = pill_arrow("left", "#FF9F1C")


def tall_arrow(direction, colour):
    w, h = 84, 132
    art = [rect(-w / 2 + 3, -h / 2 + 6, w, h, fill="#00000033", radius=30),
           rect(-w / 2 - 4, -h / 2 - 4, w + 8, h + 8, fill="#FFFFFF", radius=34),
           rect(-w / 2, -h / 2, w, h, fill=linear(0, -h / 2, 0, h / 2, (0, lighter(colour, 0.3)), (1, colour)), radius=30),
           circle(0, -30, 26, fill="#FFFFFF")]
    arrow = arrow_art(direction, s=1.1)
    arrow["poly"] = [[x, y + 30] for x, y in arrow["poly"]]
    art.append(arrow)
    return {"art": art, "children": [{"name": "Sayılar", "symbol": "num_ArrowNumeral", "x": 0, "y": -30}]}


SYMBOLS["num_PageNextButton"] = tall_arrow("right", "#3BCEAC")
SYMBOLS["num_PagePrevButton"] = tall_arrow("left", "#FF9F1C")

# ---- the number board ------------------------------------------------------------------------

KEY_RADIUS = 40


def key_symbol(label_text, colour):
    return {"art": round_button_art(KEY_RADIUS, colour),
            "children": [{"text": text(label_text, [-40, -30, 80, 60], 44, "#FFFFFF", darker(colour, 0.5), 5), "mouse": False}]}


def key_position(n, right_to_left):
    row, col = (n - 1) // 5, (n - 1) % 5
    x = (2 - col) * 122 if right_to_left else (col - 2) * 122
    return x, (row - 1.5) * 92


board_children = [{"shape": [rect(-316, -190, 640, 392, fill="#00000022", radius=36),
                             rect(-322, -198, 644, 392, fill="#FFFFFF", radius=36),
                             rect(-312, -188, 624, 372, fill=linear(0, -188, 0, 184, (0, "#FFFDF5"), (1, "#FFF0CC")), radius=30)],
                   "mouse": False}]
for n in range(1, 21):
    colour = BRIGHT[(n - 1) % len(BRIGHT)]
    SYMBOLS["num_Key_A_%d" % n] = key_symbol(arabic_digits(n), colour)
    SYMBOLS["num_Key_E_%d" % n] = key_symbol(str(n), colour)
for n in range(1, 21):
    x, y = key_position(n, True)
    board_children.append({"name": "Number_%d" % n, "symbol": "num_Key_A_%d" % n, "x": x, "y": y, "button": True})
for n in range(1, 21):
    x, y = key_position(n, False)
    board_children.append({"name": "Number_E_%d" % n, "symbol": "num_Key_E_%d" % n, "x": x, "y": y, "button": True, "visible": False})
SYMBOLS["num_Board"] = {"children": board_children}

BOARD_X, BOARD_Y = 404, 262

# A band of big clouds that drifts across the screen between the screens of the activity.
band = []
for dx, dy, s in ((0, 0, 2.4), (260, 80, 2.0), (-220, 110, 1.8), (140, -120, 1.6), (-120, -90, 1.9), (380, -40, 1.7), (-380, 20, 1.6)):
    band += cloud(dx, dy, s, alpha=1.0)
SYMBOLS["num_CloudBand"] = {"shape": band}

place(None, "num_Sky", BOARD, WAY_BACK_END)
place("Arabic_Board", "num_Board", BOARD, BACK_TO_MAIN - 1, x=BOARD_X, y=BOARD_Y,
      tween=[kf(GO_TO_START, "in", scale=1, alpha=1, rotation=0, y=BOARD_Y), kf(BACK_TO_MAIN - 1, scale=0.25, alpha=0, rotation=-14, y=BOARD_Y - 40)])
place("button_back", "num_BackButton", BOARD, BACK_TO_MAIN - 1, x=52, y=44, button=True,
      tween=[kf(GO_TO_START, alpha=1), kf(GO_TO_START + 6, alpha=0)])
place(None, "num_CloudBand", 18, DISPATCHER, x=1250, y=250, mouse=False,
      tween=[kf(18, x=1250), kf(DISPATCHER, x=-700)])
# The way back: the board drops in from above and settles with a little bounce.
place("Arabic_Board", "num_Board", DISPATCHER + 1, WAY_BACK_END, x=BOARD_X, y=-260,
      tween=[kf(DISPATCHER + 1, "in", y=-260, scale=0.9), kf(52, "out", y=BOARD_Y + 14, scale=1), kf(58, "inout", y=BOARD_Y - 16),
             kf(64, y=BOARD_Y), kf(WAY_BACK_END, y=BOARD_Y)])
place("button_back", "num_BackButton", 50, WAY_BACK_END, x=52, y=44, mouse=False,
      tween=[kf(50, "out", scale=0.2, alpha=0), kf(60, scale=1, alpha=1)])

# ---- counting pictures and counting clips --------------------------------------------------------

COUNT_BADGE = [circle(0, 2, 27, fill="#00000030"), circle(0, 0, 27, fill="#FFFFFF"), circle(0, 0, 23, fill="#FF5A5F")]


def count_numeral():
    """`GN`: shows a count k at frame k + 1 (Arabic-Indic) or k + 101 (Western digits) on a round badge;
    frame 1 (before the picture is counted) shows nothing."""
    frames = {}
    for v in range(1, 22):
        frames[str(v + 1)] = arabic_digits(v)
        frames[str(v + 101)] = str(v)
    return {"frames": 122, "stops": [1],
            "children": [{"shape": COUNT_BADGE, "from": 2, "to": 22}, {"shape": COUNT_BADGE, "from": 102, "to": 122},
                         {"name": "t", "text": text("", [-26, -22, 52, 44], 32, "#FFFFFF", "#A3152A", 4)}],
            "texts": {"child": "t", "frames": frames}}


SYMBOLS["num_CountNumeral"] = count_numeral()


def picture_symbol(theme, variant):
    name = "num_Pic_%s_%d" % (theme, variant)
    if name not in SYMBOLS:
        draw, colours = PICTURES[theme]
        SYMBOLS[name] = {"children": [{"name": "GB", "shape": draw(colours[variant % len(colours)])},
                                      {"name": "GN", "symbol": "num_CountNumeral", "x": 0, "y": 0}]}
    return name


def grid_layout(n, w, h):
    best = None
    for cols in range(1, n + 1):
        rows = math.ceil(n / cols)
        cell = min(w / cols, h / rows)
        if best is None or cell > best[0] + 1e-9:
            best = (cell, cols, rows)
    cell, cols, rows = best
    spots = []
    for k in range(n):
        row, col = k // cols, k % cols
        in_row = min(cols, n - row * cols)
        x = (col - (in_row - 1) / 2) * (w / cols if cols > 1 else cell)
        y = (row - (rows - 1) / 2) * (h / rows if rows > 1 else cell)
        # a gentle wobble keeps the rows from looking like a table
        x += math.sin(k * 2.3 + n) * cell * 0.05
        y += math.cos(k * 1.7 + n) * cell * 0.06
        spots.append((x, y))
    return spots, cell


def intro(style, x, y, s, a, d):
    """Keyframes of one picture's entrance: from frame a, at rest on (x, y) at scale s by frame a + d."""
    m = a + max(1, round(d * 0.65))
    m2 = a + max(2, round(d * 0.82))
    if m2 >= a + d:
        m2 = a + d - 1
    if m >= m2:
        m = m2 - 1
    if style == "pop":
        return [kf(a, "out", x=x, y=y, scale=0), kf(m, scale=s * 1.18), kf(a + d, scale=s)]
    if style == "drop":
        return [kf(a, "in", x=x, y=y - 430, scale=s), kf(m, "out", y=y), kf(m2, "in", y=y - 16), kf(a + d, y=y)]
    if style == "rise":
        return [kf(a, "out", x=x, y=y + 420, scale=s), kf(m2, "inout", y=y - 10), kf(a + d, y=y)]
    if style == "swim":
        return [kf(a, "out", x=x + 760, y=y, scale=s), kf(m2, "inout", x=x - 12), kf(a + d, x=x)]
    if style == "swim_right":
        return [kf(a, "out", x=x - 760, y=y, scale=s), kf(m2, "inout", x=x + 12), kf(a + d, x=x)]
    if style == "spin":
        return [kf(a, "out", x=x, y=y, scale=0, rotation=-180), kf(m, scale=s * 1.12, rotation=10), kf(a + d, scale=s, rotation=0)]
    if style == "fly":
        return [kf(a, "out", x=x - 520, y=y - 320, scale=s, rotation=-20), kf(m2, "inout", x=x + 8, y=y + 6, rotation=6), kf(a + d, x=x, y=y, rotation=0)]
    raise ValueError(style)


def counting_clip(name, arming, theme, numbers, style, box=(500, 310), spots=None, scale=None, extra_below=None):
    """A counting clip: pictures G<k> for every k in `numbers`, each entering with its own little animation,
    all at rest by the arming frame (where code stops the clip and arms the pictures)."""
    n = len(numbers)
    if spots is None:
        spots, cell = grid_layout(n, *box)
        s = min(cell * 0.8 / 100, 1.9)
    else:
        s = scale
    d = max(5, min(12, arming // 2))
    span = max(arming - 1 - d, 0)
    kids = list(extra_below or [])
    for i, (k, (x, y)) in enumerate(zip(numbers, spots)):
        a = 1 + (round(i * span / (n - 1)) if n > 1 else 0)
        a = min(a, arming - d)
        kids.append({"name": "G%d" % k, "symbol": picture_symbol(theme, i), "x": r(x), "y": r(y), "scale": r(s),
                     "tween": intro(style, x, y, s, a, d)})
    SYMBOLS[name] = {"frames": arming, "actions": [arming], "children": kids}


LESSON_CLIPS = [
    # number, clip, arming frame, pictures, entrance
    (1, "Symbol35_293", 18, "apple", "drop"),
    (2, "Symbol100_321", 23, "balloon", "rise"),
    (3, "Symbol108_326", 22, "fish", "swim"),
    (4, "Symbol109_333", 25, "duck", "swim_right"),
    (5, "Symbol110_342", 28, "star", "spin"),
    (6, "Symbol111_353", 31, "strawberry", "pop"),
    (7, "Symbol112_366", 34, "ladybug", "pop"),
    (8, "Symbol113_369", 39, "car", "swim_right"),
    (9, "Symbol114_372", 33, "flower", "pop"),
    (10, "Symbol115_375", 35, "ball", "drop"),
    (11, "Symbol99_396", 38, "butterfly", "fly"),
    (12, "Symbol116_399", 46, "cupcake", "pop"),
    (13, "Symbol117_424", 54, "apple", "pop"),
    (14, "Symbol118_427", 46, "fish", "swim"),
    (15, "Symbol119_430", 49, "orange", "drop"),
    (16, "Symbol120_433", 44, "icecream", "rise"),
    (17, "Symbol121_436", 55, "mushroom", "pop"),
    (18, "Symbol122_439", 47, "duck", "swim"),
    (19, "Symbol123_442", 54, "bird", "fly"),
    (20, "Symbol124_446", 63, "candy", "spin"),
]

for number, clip, arming, theme, style in LESSON_CLIPS:
    numbers = list(range(1, number + 1))
    if number == 13:
        # Thirteen apples on a tree; the tree is the clip's child "G", which is never counted.
        SYMBOLS["num_AppleTree"] = {"art": apple_tree()}
        tree = {"name": "G", "symbol": "num_AppleTree", "x": 0, "y": 30, "scale": 0.8,
                "tween": [kf(1, "out", scale=0.2, alpha=0), kf(12, scale=0.8, alpha=1)]}
        spots = [(x, -92) for x in (-120, -40, 40, 120)] + [(x, -30) for x in (-160, -80, 0, 80, 160)] + [(x, 32) for x in (-120, -40, 40, 120)]
        counting_clip(clip, arming, theme, numbers, style, spots=spots, scale=0.5, extra_below=[tree])
    elif number == 18:
        # Eighteen ducks around a pond; the pond is the clip's child "G26", which is never counted.
        SYMBOLS["num_Pond"] = {"art": pond()}
        water = {"name": "G26", "symbol": "num_Pond", "x": 0, "y": 34, "scale": 0.8,
                 "tween": [kf(1, "out", scale=0.1, alpha=0), kf(10, scale=0.8, alpha=1)]}
        spots = ([(x, -108) for x in (-240, -160, -80, 0, 80, 160, 240)] + [(x, 8) for x in (-110, -37, 37, 110)] +
                 [(x, 64) for x in (-70, 0, 70)] + [(-250, 30), (250, 30), (-70, 132), (70, 132)])
        counting_clip(clip, arming, theme, numbers, style, spots=spots, scale=0.5, extra_below=[water])
    else:
        counting_clip(clip, arming, theme, numbers, style)

# Counting clips that other screens place (pictures G1 ... as listed, with gaps where the list has them).
FURTHER_CLIPS = [
    ("Symbol116copy_1796", 20, "pear", [1, 2], "pop"),
    ("Symbol35copy_2033", 18, "banana", [1, 2], "drop"),
    ("Symbol100copy_2034", 23, "boat", [1, 2, 3], "swim"),
    ("Symbol117copy_1822", 28, "cookie", [1, 2, 3, 5], "pop"),
    ("Symbol118copy_2046", 28, "lemon", [1, 2, 3, 4, 5, 6], "drop"),
    ("Symbol120copy_2048", 44, "heart", [1, 2, 3, 4, 5, 6], "pop"),
    ("Symbol121copy_2049", 34, "leaf", list(range(1, 9)), "fly"),
    ("Symbol122copy_1942", 26, "carrot", list(range(1, 9)), "rise"),
    ("Symbol123copy_1966", 54, "cherry", list(range(1, 10)), "drop"),
    ("Symbol124copy_1991", 38, "balloon", list(range(1, 11)), "rise"),
    ("Symbol118copy_1846", 28, "star", [1, 2, 3, 4, 9, 11], "spin"),
    ("Symbol120copy_1894", 44, "fish", [1, 2, 3, 4, 5, 6, 8, 12], "swim"),
    ("Symbol119copy_1870", 28, "apple", [1, 2, 3, 4, 5, 9, 10, 13, 14], "pop"),
    ("Symbol121copy_1918", 34, "flower", [1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15], "pop"),
]
for clip, arming, theme, numbers, style in FURTHER_CLIPS:
    counting_clip(clip, arming, theme, numbers, style, box=(400, 240))

# ---- lessons -----------------------------------------------------------------------------------

SYMBOLS["num_BigNumeral"] = numeral_clip(118, "#FF5A5F", outline="#8C1D2A", box=[-96, -80, 192, 160])
card = [rect(-96, -112, 200, 236, fill="#00000026", radius=30), rect(-104, -122, 208, 240, fill="#FFFFFF", radius=32),
        rect(-94, -112, 188, 220, fill=linear(0, -112, 0, 108, (0, "#FFF8E1"), (1, "#FFE3A3")), radius=26)]
for k, (x, y) in enumerate(((-76, -94), (76, -94), (-76, 90), (76, 90))):
    card.append(star(x, y, 11, BRIGHT[k * 2], stroke="#FFFFFF", width=2))
SYMBOLS["num_NumeralCard"] = {"shape": card}

for n, frame in enumerate(LESSON_FRAMES, start=1):
    clip = LESSON_CLIPS[n - 1][1]
    place(None, "num_LessonSky", frame)
    place(None, "num_NumeralCard", frame, x=128, y=232, mouse=False)
    place("Rakamlar", "num_BigNumeral", frame, x=128, y=226, mouse=False)
    place("Counting", clip, frame, x=518, y=232)
    place("button_back_2", "num_Back2", frame, x=52, y=44, button=True)
    place("button_previous", "num_PrevButton", frame, x=90, y=430, button=True)
    place("button_next", "num_NextButton", frame, x=710, y=430, button=True)

# ---- rewards: star burst, gift, container ------------------------------------------------------------

SYMBOLS["num_StarSprite"] = {"art": [poly(star_points(0, 0, 22, 10), fill="#FFFFFF", stroke="#FFFFFF", width=2)]}
SYMBOLS["num_Twinkle"] = {"art": [poly(star_points(0, 0, 10, 3, points=4), fill="#FFFFFF"), circle(0, 0, 3, fill="#FFFDE0")]}
SYMBOLS["num_Flash"] = {"art": [circle(0, 0, 90, fill=radial(0, 0, 90, (0, "#FFF6B0"), (0.55, "#FFE06688"), (1, "#FFE06600")))]}
STAR_COLOURS = ["#FFD23F", "#FF70A6", "#3BCEAC", "#3A86FF", "#FF9F1C", "#FFD23F", "#8338EC", "#FF5A5F", "#8AC926", "#00B4D8"]


def slow(frame, by):
    """Frame `frame` of a timeline played `by` times as slowly."""
    return 1 + round((frame - 1) * by)


def star_flight(by=1):
    """One star of a burst: it flies out along its own x axis, spins, fades and takes itself off at its end."""
    last = slow(40, by)
    return {"frames": last, "removes": [last], "children": [
        {"name": "New_Symbol", "symbol": "num_StarSprite", "mouse": False,
         "tween": [kf(slow(1, by), "out", x=10, scale=0.3, rotation=0, alpha=1), kf(slow(14, by), x=150, scale=1.15, rotation=160),
                   kf(slow(30, by), "in", x=178, scale=0.95, rotation=290, alpha=1),
                   kf(slow(39, by), x=196, scale=0.4, rotation=350, alpha=0)]}]}


def star_burst(star_symbol, stars, twinkles, by=1):
    """A flash, then stars flying out (the (rotation, scale, colour, delay) of each) and twinkles round about; the
    burst plays once and then takes itself off the screen, so any number of rewards leaves nothing behind."""
    kids = [{"symbol": "num_Flash", "from": 1, "to": slow(14, by), "mouse": False,
             "tween": [kf(1, "out", scale=0.2, alpha=1), kf(slow(14, by), scale=1.7, alpha=0)]}]
    for rotation, scale, colour, delay in stars:
        kids.append({"symbol": star_symbol, "from": slow(1 + delay, by), "rotation": rotation, "scale": scale, "tint": colour, "mouse": False})
    for k in twinkles:
        a = math.radians(k * 60 + 30)
        x, y = 120 * math.cos(a), 95 * math.sin(a)
        f = lambda frame: slow(frame, by)
        kids.append({"symbol": "num_Twinkle", "from": f(16 + k * 3), "to": f(70), "x": r(x), "y": r(y), "mouse": False,
                     "tween": [kf(f(16 + k * 3), "out", scale=0, alpha=1, rotation=0), kf(f(28 + k * 3), scale=1.3, rotation=45),
                               kf(f(52 + k * 2), scale=0.8, rotation=90, alpha=0.9), kf(f(70), scale=0.2, rotation=135, alpha=0)]})
    last = slow(90, by)
    return {"frames": last, "removes": [last], "children": kids}


SYMBOLS["Symbol3_11_2069"] = star_flight()
SYMBOLS["GroupStars"] = star_burst("Symbol3_11_2069", [(k * 36 - 90 + (k % 2) * 8, 1.0 if k % 2 == 0 else 0.8, STAR_COLOURS[k], (k % 2) * 2)
                                                       for k in range(10)], range(6))
# The calm mode's burst: three stars of the ten and two twinkles of the six, twice as slow.
SYMBOLS["num_CalmStar"] = star_flight(2)
SYMBOLS["num_CalmStars"] = star_burst("num_CalmStar", [(-90, 1.0, STAR_COLOURS[0], 0), (30, 1.0, STAR_COLOURS[2], 0), (150, 1.0, STAR_COLOURS[3], 0)],
                                      (0, 3), by=2)

gift_art = [ellipse(0, 44, 34, 5, fill="#00000026"),
            rect(-34, -12, 68, 54, fill=linear(0, -12, 0, 42, (0, "#FF7A7F"), (1, "#E8323B")), radius=6, stroke="#A3152A", width=3),
            rect(-40, -26, 80, 18, fill=linear(0, -26, 0, -8, (0, "#FF8A8F"), (1, "#F0444C")), radius=5, stroke="#A3152A", width=3),
            rect(-8, -26, 16, 68, fill="#FFD23F", stroke="#C99700", width=2),
            path("M0 -26 C -10 -44 -34 -48 -32 -34 C -30 -26 -12 -26 0 -26 Z", fill="#FFD23F", stroke="#C99700", width=2.5),
            path("M0 -26 C 10 -44 34 -48 32 -34 C 30 -26 12 -26 0 -26 Z", fill="#FFD23F", stroke="#C99700", width=2.5),
            circle(0, -27, 6, fill="#FFC21A", stroke="#C99700", width=2),
            rect(-28, -6, 10, 30, fill="#FFFFFF", alpha=0.25, radius=4),
            star(22, 14, 6, "#FFFFFF"), star(-22, 30, 4, "#FFFFFF")]
SYMBOLS["Gift"] = {"art": gift_art}
# The gift's playground: its extent (670 x GIFT_FLOOR from the container's origin, which the app places at 65, 0) is
# where the gift bounces. Its floor keeps the resting gift (97 high, at x 420) above the row of answer choices
# (their tops at y 362) and below the equation card (its bottom at y 233).
GIFT_FLOOR = 352
SYMBOLS["Container"] = {"children": [{"shape": [rect(0, 0, 670, GIFT_FLOOR, fill="#FFFFFF")], "alpha": 0, "mouse": False}]}

# ---- colouring pages -----------------------------------------------------------------------------

SYMBOLS["DOT"] = {"children": [{"shape": [circle(0, 0, 13, fill="#FFFFFF", alpha=0.35),
                                          poly(star_points(0, 0, 24, 6, points=4), fill="#FFFFFF"),
                                          poly(star_points(0, 0, 13, 3.5, points=4, rotation=-45), fill="#FFFFFF")], "mouse": False}]}

paper = room_backdrop() + [rect(102, 24, 594, 366, fill="#0000002A", radius=18), rect(94, 14, 594, 366, fill="#FFFFFF", radius=18),
                           rect(94, 14, 594, 366, stroke="#E4D7C0", width=3, radius=18),
                           rect(140, 6, 70, 22, fill="#FFE9A8", alpha=0.85, radius=4), rect(572, 6, 70, 22, fill="#FFE9A8", alpha=0.85, radius=4)]
SYMBOLS["num_Desk"] = {"shape": paper}

crayon = [rect(-15, -18, 30, 58, radius=5), poly([(-15, -17), (-6, -38), (6, -38), (15, -17)]), poly([(-6, -37), (0, -48), (6, -37)])]
for item in crayon:
    item["fill"] = "#FFFFFF"
SYMBOLS["num_Crayon"] = {"children": [{"shape": crayon}]}
PALETTE_Y = 432


def palette_x(i):
    return 400 + (i - 8) * 42


# The shine and wrapper band drawn over the seventeen crayons, which the swatch tint would flatten.
shines = []
for i in range(17):
    x = palette_x(i)
    shines += [rect(x - 10, PALETTE_Y - 14, 5, 50, fill="#FFFFFF", alpha=0.45, radius=2.5),
               rect(x - 15, PALETTE_Y + 4, 30, 14, fill="#00000024"), rect(x - 15, PALETTE_Y + 4, 30, 2, fill="#FFFFFF", alpha=0.4),
               poly([(x - 6, PALETTE_Y - 37), (x, PALETTE_Y - 48), (x + 6, PALETTE_Y - 37)], fill="#00000030")]
SYMBOLS["num_CrayonShine"] = {"shape": shines}
# Drawn at the chosen crayon's place: the tick sits on its body, below the tip.
SYMBOLS["num_ChosenMark"] = {"shape": chosen_mark_art(0, 14)}


DIGIT_WIDTH = 16
DIGIT_OUTLINE = 7


def digit_parts(skeletons, digits, x0, y0, s):
    """The regions (thick white strokes) and their underlays (a wider dark stroke) of a run of digits."""
    regions, under = [], []
    for k, ch in enumerate(digits):
        x = x0 + k * 66 * s
        d = skeletons[ch]
        regions.append({"shape": [path(d, stroke="#FFFFFF", width=DIGIT_WIDTH, cap="round", join="round")], "x": r(x), "y": r(y0), "scale": r(s)})
        under.append({"shape": [path(d, stroke=INK, width=DIGIT_WIDTH + DIGIT_OUTLINE, cap="round", join="round")], "x": r(x), "y": r(y0), "scale": r(s)})
    return regions, under


def colouring_page(n):
    regions, under, lines = [], [], []
    # The numeral in both styles on the left of the sheet.
    arabic, western = arabic_digits(n), str(n)
    s_a = 1.45 if len(arabic) == 1 else 1.12
    w_a = (66 * len(arabic) - 6) * s_a
    rg, un = digit_parts(ARABIC_SKELETONS, [str(ARABIC_DIGITS.index(c)) for c in arabic], 190 - w_a / 2, 40, s_a)
    regions += rg
    under += un
    s_w = 1.05 if len(western) == 1 else 0.9
    w_w = (66 * len(western) - 6) * s_w
    rg, un = digit_parts(WESTERN_SKELETONS, list(western), 190 - w_w / 2, 222, s_w)
    regions += rg
    under += un
    # That many things on the right.
    spots, cell = grid_layout(n, 380, 330)
    s = min(cell * 0.86 / 100, 2.0)
    draw = COLOURING_THINGS[n]
    for k, (x, y) in enumerate(spots):
        cx, cy = 482 + x, 200 + y
        regs, lns = draw()
        for reg in regs:
            regions.append({"shape": [reg], "x": r(cx), "y": r(cy), "scale": r(s)})
        scaled = []
        for ln in lns:
            ln = dict(ln)
            if "width" in ln:
                ln["width"] = r(ln["width"] * 0.9 / s)
            scaled.append(ln)
        lines.append({"shape": scaled, "x": r(cx), "y": r(cy), "scale": r(s)})
    # Each region is a clip of its own, so that a tap targets the region (and reaches Colo_Book through it).
    for i, reg in enumerate(regions, start=1):
        symbol = "num_Region_%d_%d" % (n, i)
        SYMBOLS[symbol] = {"children": [{"shape": reg.pop("shape")}]}
        reg["name"] = "R%d" % i
        reg["symbol"] = symbol
    SYMBOLS["num_ColoUnder_%d" % n] = {"children": under}
    SYMBOLS["num_ColoBook_%d" % n] = {"children": regions}
    SYMBOLS["num_ColoLines_%d" % n] = {"children": lines}


for n, frame in enumerate(PAGE_FRAMES, start=1):
    colouring_page(n)
    place(None, "num_Desk", frame)
    place(None, "num_ColoUnder_%d" % n, frame, mouse=False)
    place("Colo_Book", "num_ColoBook_%d" % n, frame)
    place(None, "num_ColoLines_%d" % n, frame, mouse=False)
    for i in range(17):
        place("palette_%d" % i, "num_Crayon", frame, x=palette_x(i), y=PALETTE_Y, button=True)
    place(None, "num_CrayonShine", frame, mouse=False)
    place("palette_mark", "num_ChosenMark", frame, x=palette_x(0), y=PALETTE_Y, visible=False, mouse=False)
    place("button_back_2", "num_Back2", frame, x=52, y=44, button=True)
    place("button_next", "num_PageNextButton", frame, x=746, y=214, button=True)
    # The page sets the previous arrow's numeral but never offers it.
    place("button_previous", "num_PagePrevButton", frame, x=52, y=214, visible=False, mouse=False)

# ---- the scene ---------------------------------------------------------------------------------

labels = {"THE_Main_NUMBERS": BOARD, "Go_To_Start": GO_TO_START, "Back_TO_Main": BACK_TO_MAIN}
for n, frame in enumerate(LESSON_FRAMES, start=1):
    labels["NUMBER_%d" % n] = frame
for n, frame in enumerate(PAGE_FRAMES, start=1):
    labels["Gift_%d" % n] = frame
actions = [BOARD, DISPATCHER, BOARD_STYLE_FRAME, WAY_BACK_END] + LESSON_FRAMES + PAGE_FRAMES



# What the code reads of this scene: where its screens lie and which counting clips arm their pictures when.
TABLES = {
    "board_frames": [BOARD, DISPATCHER, BOARD_STYLE_FRAME, WAY_BACK_END],
    "lessons": LESSON_FRAMES,
    "colouring_pages": PAGE_FRAMES,
    "counting_clips": [[clip, arming] for _, clip, arming, _, _ in LESSON_CLIPS] + [[clip, arming] for clip, arming, _, _, _ in FURTHER_CLIPS],
    "palette": PALETTE_COLOURS,
}


def write_compact(relative_name, scenes, symbols, placements, tables):
    """Writes the file compactly (it is large and read at every launch), one symbol or placement a line so
    that changes still show as small diffs."""
    def dump(v):
        return json.dumps(v, ensure_ascii=False, separators=(",", ":"))
    lines = ['{"scenes":' + dump(scenes) + ',', '"tables":' + dump(tables) + ',', '"symbols":{']
    names = list(symbols)
    for k, name in enumerate(names):
        lines.append(dump(name) + ":" + dump(symbols[name]) + ("," if k + 1 < len(names) else ""))
    lines.append('},"placements":[')
    for k, p in enumerate(placements):
        lines.append(dump(p) + ("," if k + 1 < len(placements) else ""))
    lines.append("]}")
    with open(os.path.join(ASSETS, relative_name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


write_compact("numbers.json", {SCENE: {"labels": labels, "actions": actions}}, SYMBOLS, PLACEMENTS, TABLES)
