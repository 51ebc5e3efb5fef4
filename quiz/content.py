"""Generates assets/quiz.json: the counting quiz of "Scene_8": the entry frame, the forty item frames
(four sets of ten pictures, counts 1 to 10) and the closing screen at local frame 500."""

import json
import os

from lib import *

SYMBOLS = {}
PLACEMENTS = []
S = "Scene_8"

# Item k sits on its labelled frame and counts ((k - 1) mod 10) + 1.
ITEM_FRAMES = [6, 16, 27, 37, 46, 57, 69, 79, 90, 101, 113, 123, 133, 143, 154, 163, 173, 183, 194, 206,
               223, 233, 244, 254, 263, 274, 286, 296, 307, 318, 330, 340, 350, 360, 371, 380, 390, 400, 411, 423]
LAST_ITEM = ITEM_FRAMES[-1]
CLOSING = 500

# Where things sit (stage coordinates).
CARD = (56, 84, 458, 258)        # the picture card
TARGET = (642, 212)              # the answer's slot; whole numbers, so every flight ends
CHOICE_Y = 412
PLACES = [(128 + 61 * i, 38) for i in range(10)]


def place(name, symbol=None, **props):
    PLACEMENTS.append(placement(S, name, symbol, **props))


def span(first, last):
    return {"from": first, "to": last}


# ---- things to count -------------------------------------------------------------------------

def apple_art(body="#E53935", light="#FF8A80"):
    return [
        ellipse(2, 34, 26, 6, fill="#0000001F"),
        path("M0 -18 C -14 -30 -36 -22 -36 0 C -36 22 -20 36 -8 34 C -4 33 -2 31 0 31 C 2 31 4 33 8 34 "
             "C 20 36 36 22 36 0 C 36 -22 14 -30 0 -18 Z",
             fill=radial(-12, -10, 44, (0, light), (1, body)), stroke=darker(body, 0.6), width=2.5),
        path("M0 -18 C 0 -26 2 -32 6 -36", stroke="#6D4C41", width=4, cap="round"),
        path("M6 -30 C 14 -40 26 -38 28 -32 C 20 -26 12 -26 6 -30 Z", fill="#66BB6A", stroke="#2E7D32", width=1.5),
        ellipse(-16, -6, 7, 11, fill="#FFFFFF66"),
    ]


def fish_art(body, fin):
    return [
        ellipse(0, 32, 26, 5, fill="#0000001A"),
        poly([(22, 0), (40, -18), (36, 0), (40, 18)], fill=fin, stroke=darker(fin, 0.6), width=2),
        path("M-34 0 C -26 -24 10 -26 26 0 C 10 26 -26 24 -34 0 Z", fill=linear(0, -22, 0, 22, (0, lighter(body, 0.35)), (1, body)),
             stroke=darker(body, 0.6), width=2.5),
        path("M-6 -18 C 0 -30 12 -28 14 -16 Z", fill=fin, stroke=darker(fin, 0.6), width=1.5),
        path("M-2 -14 C 4 -4 4 4 -2 14", stroke=darker(body, 0.75), width=2, cap="round"),
        circle(-20, -5, 6, fill="#FFFFFF", stroke=darker(body, 0.5), width=1.5),
        circle(-21, -5, 3, fill="#1D3557"),
        path("M-32 6 C -29 9 -26 9 -24 7", stroke=darker(body, 0.5), width=2, cap="round"),
    ]


def balloon_art(colour):
    return [
        path("M0 30 C -6 40 6 48 0 58 C -5 66 4 72 0 78", stroke="#7A8AA0", width=2, cap="round"),
        poly([(-5, 34), (5, 34), (0, 27)], fill=darker(colour, 0.75)),
        path("M0 30 C -24 26 -34 4 -34 -12 C -34 -32 -18 -44 0 -44 C 18 -44 34 -32 34 -12 C 34 4 24 26 0 30 Z",
             fill=radial(-12, -22, 52, (0, lighter(colour, 0.5)), (1, colour)), stroke=darker(colour, 0.65), width=2.5),
        ellipse(-14, -22, 6, 11, fill="#FFFFFF88"),
    ]


def chick_art():
    return [
        ellipse(0, 36, 28, 6, fill="#0000001F"),
        path("M-10 30 L-14 38 M-6 30 L-6 38 M8 30 L4 38 M12 30 L12 38", stroke="#F57C00", width=3, cap="round"),
        ellipse(2, 10, 30, 24, fill=radial(-6, 0, 38, (0, "#FFF59D"), (1, "#FBC02D")), stroke="#E0A000", width=2.5),
        circle(-12, -16, 18, fill=radial(-16, -22, 24, (0, "#FFF59D"), (1, "#FDD835")), stroke="#E0A000", width=2.5),
        path("M-10 -34 C -12 -42 -6 -44 -4 -38 C -2 -44 4 -42 -2 -34", fill="#FDD835", stroke="#E0A000", width=1.5),
        poly([(-30, -16), (-40, -12), (-30, -9)], fill="#FF9800", stroke="#E65100", width=1.5),
        circle(-18, -19, 3.2, fill="#1D3557"),
        circle(-17, -20, 1.1, fill="#FFFFFF"),
        circle(-8, -10, 4, fill="#FFAB91", alpha=0.7),
        path("M8 2 C 18 -4 28 4 24 14 C 18 16 10 12 8 2 Z", fill="#FBC02D", stroke="#E0A000", width=2),
    ]


THINGS = {
    "quiz_Apple_red": apple_art(),
    "quiz_Apple_green": apple_art("#7CB342", "#C5E1A5"),
    "quiz_Fish_orange": fish_art("#FF8A3D", "#FFC107"),
    "quiz_Fish_blue": fish_art("#3A86FF", "#00B4D8"),
    "quiz_Fish_pink": fish_art("#FF70A6", "#B388FF"),
    "quiz_Chick": chick_art(),
}
BALLOON_COLOURS = ("#FF5A5F", "#FFD23F", "#3A86FF", "#3BCEAC", "#FF70A6", "#8338EC", "#FF9F1C", "#8AC926")
for i, c in enumerate(BALLOON_COLOURS):
    THINGS["quiz_Balloon_%d" % (i + 1)] = balloon_art(c)
for name, art in THINGS.items():
    SYMBOLS[name] = {"shape": art}

SETS = [
    ("apples", lambda i: "quiz_Apple_green" if i % 4 == 3 else "quiz_Apple_red"),
    ("fish", lambda i: ("quiz_Fish_orange", "quiz_Fish_blue", "quiz_Fish_pink")[i % 3]),
    ("balloons", lambda i: "quiz_Balloon_%d" % (i % len(BALLOON_COLOURS) + 1)),
    ("chicks", lambda i: "quiz_Chick"),
]

ROWS = {1: [1], 2: [2], 3: [3], 4: [2, 2], 5: [3, 2], 6: [3, 3], 7: [4, 3], 8: [4, 4], 9: [5, 4], 10: [5, 5]}


def picture_clip(set_index, count):
    """The things of one item, popping in one after another and then standing still."""
    _, symbol_for = SETS[set_index]
    # positions relative to the card's centre, where the picture sits
    cx, cy = 0, 0
    rows = ROWS[count]
    step_x, step_y = 86, 112
    if set_index == 2:  # balloons float a little higher, their strings hang below
        cy -= 15
        step_y = 104
    kids = []
    index = 0
    top = cy - (len(rows) - 1) * step_y / 2
    for row, in_row in enumerate(rows):
        left = cx - (in_row - 1) * step_x / 2
        for col in range(in_row):
            dx, dy = wobble(set_index * 100 + count * 10 + index)
            x = left + col * step_x + dx
            y = top + row * step_y + dy
            if set_index == 2:
                y += (-8 if index % 2 else 6)
            start = 1 + 2 * index
            kids.append({"name": "thing_%d" % (index + 1), "symbol": symbol_for(index), "from": 1, "to": 0, "mouse": False,
                         "x": r(x), "y": r(y), "scale": 0.05, "alpha": 0,
                         "tween": [{"frame": start, "scale": 0.05, "alpha": 0, "ease": "out"},
                                   {"frame": start + 5, "scale": 1.12, "alpha": 1, "ease": "inout"},
                                   {"frame": start + 8, "scale": 1.0, "alpha": 1}]})
            index += 1
    frames = 1 + 2 * (count - 1) + 8
    for k in kids:
        k["to"] = frames
    return {"frames": frames, "stops": [frames], "children": kids}


# ---- the screen's pieces ---------------------------------------------------------------------

def card_art():
    x, y, w, h = CARD
    items = [rect(x + 4, y + 8, w, h, fill="#00000026", radius=30),
             rect(x - 6, y - 6, w + 12, h + 12, fill="#FFFFFF", radius=34),
             rect(x, y, w, h, fill=linear(0, y, 0, y + h, (0, "#FFFDF2"), (1, "#FFF1C9")), radius=28)]
    # the equals sign between the picture and the answer's slot
    ex = (x + w + TARGET[0] - 70) / 2
    for dy in (-11, 11):
        items.append(rect(ex - 18, TARGET[1] + dy - 6, 36, 12, fill="#FFFFFF", radius=6, stroke="#1D3557", width=3))
    return items


def shelf_art():
    """The strip along the top where the stickers gather."""
    left, right = PLACES[0][0] - 34, PLACES[-1][0] + 34
    items = [rect(left + 3, 12, right - left, 56, fill="#00000022", radius=28),
             rect(left, 8, right - left, 56, fill="#FFFFFF", radius=28),
             rect(left + 6, 14, right - left - 12, 44, fill=linear(0, 14, 0, 58, (0, "#FFF7D6"), (1, "#FFE7A3")), radius=22)]
    for x, y in PLACES:
        items.append(circle(x, y, 19, fill="#FFFFFF99", stroke="#F4C95D", width=2))
    return items


def target_clip():
    return {"art": [rect(-66, -62, 136, 136, fill="#00000022", radius=28),
                    rect(-70, -70, 140, 140, fill="#FFFFFF", radius=30),
                    rect(-62, -62, 124, 124, fill="#EAF4FF", radius=24, stroke="#8EC5FF", width=4)],
            "children": [{"text": text(Message("mark.question"), [-60, -60, 120, 120], 92, "#8EC5FF", "#FFFFFF", 6), "mouse": False}]}


def trophy_art():
    gold = radial(-20, -60, 150, (0, "#FFF3B0"), (0.6, "#FFD23F"), (1, "#F4A300"))
    items = [ellipse(0, 150, 150, 18, fill="#00000022")]
    items.append(path("M-70 -80 C -140 -80 -140 10 -52 20", stroke="#F4A300", width=16, cap="round"))
    items.append(path("M70 -80 C 140 -80 140 10 52 20", stroke="#F4A300", width=16, cap="round"))
    items.append(path("M-86 -100 L86 -100 C 86 -10 50 40 0 46 C -50 40 -86 -10 -86 -100 Z", fill=gold, stroke="#C77800", width=5))
    items.append(rect(-16, 44, 32, 50, fill="#F4A300", stroke="#C77800", width=4))
    items.append(rect(-70, 92, 140, 30, fill="#8D5524", radius=8, stroke="#5D3616", width=4))
    items.append(rect(-90, 120, 180, 26, fill="#A0522D", radius=8, stroke="#5D3616", width=4))
    items.append(star(0, -40, 40, "#FFFFFF", stroke="#F4A300", width=4))
    items.append(ellipse(-50, -70, 10, 22, fill="#FFFFFF77"))
    return items


def closing_clip():
    """A trophy with ten stars popping up around it and confetti falling."""
    kids = [{"shape": trophy_art(), "from": 1, "to": 40, "x": 0, "y": 10,
             "tween": [{"frame": 1, "scale": 0.2, "ease": "out"}, {"frame": 10, "scale": 1.08, "ease": "inout"}, {"frame": 14, "scale": 1.0}]}]
    import math
    for i in range(10):
        a = math.radians(200 + i * 140 / 9)
        x, y = 230 * math.cos(a), 175 * math.sin(a) + 30
        colour = ("#FF5A5F", "#FFD23F", "#3BCEAC", "#3A86FF", "#FF70A6")[i % 5]
        start = 8 + 2 * i
        kids.append(popping_star(x, y, colour, start, 40, 1.2))
    for i in range(18):
        dx, dy = wobble(500 + i)
        x = -330 + i * 39 + dx * 3
        colour = ("#FF5A5F", "#FFD23F", "#3BCEAC", "#3A86FF", "#FF70A6", "#8338EC")[i % 6]
        kids.append({"shape": [rect(-5, -9, 10, 18, fill=colour, radius=3)], "from": 1, "to": 40, "x": r(x), "y": -260,
                     "tween": [{"frame": 1, "y": -260 + dy * 10, "rotation": 0}, {"frame": 40, "y": 40 + (i % 5) * 30 + dy * 4, "rotation": 150 + i * 20}]})
    return {"frames": 40, "stops": [40], "children": kids}


SYMBOLS["quiz_Sky"] = {"shape": sky_backdrop()}
SYMBOLS["quiz_Card"] = {"shape": card_art()}
SYMBOLS["quiz_Shelf"] = {"shape": shelf_art()}
SYMBOLS["quiz_Target"] = target_clip()
SYMBOLS["quiz_Choice"] = numeral_clip(120, "#FFFFFF", outline="#3D1A78", box=[-90, -82, 180, 164],
                                      backing=round_button_art(100, "#8338EC"))
SYMBOLS["quiz_Operand"] = numeral_clip(40, "#FF9F1C")
SYMBOLS["quiz_Place"] = {"shape": [circle(0, 0, 24, fill="#FFFFFF55", stroke="#FFFFFF", width=2)]}
SYMBOLS["quiz_BackButton"] = {"art": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
SYMBOLS["quiz_NextButton"] = {"art": round_button_art(34, "#3BCEAC") + [arrow_art("right", s=1.1)]}
SYMBOLS["quiz_Closing"] = closing_clip()

# Items whose count matches one of the lessons' further counting clips show that clip: its pictures count
# and speak when tapped. A clip is used only when the numbers content defines it with exactly the pictures
# G1 .. Gn for the item's count n; otherwise the item keeps its own picture.
LESSON_CLIPS = {9: "Symbol123copy_1966", 12: "Symbol116copy_1796", 16: "Symbol118copy_2046", 23: "Symbol100copy_2034",
                28: "Symbol121copy_2049", 30: "Symbol124copy_1991", 32: "Symbol35copy_2033", 36: "Symbol120copy_2048",
                38: "Symbol122copy_1942"}


def lesson_clip_fits(symbol, count):
    try:
        with open(os.path.join(ASSETS, "numbers.json"), encoding="utf-8") as f:
            defined = json.load(f).get("symbols", {})
    except (OSError, ValueError):
        return False
    if symbol not in defined:
        return False
    names = sorted(c.get("name", "") for c in defined[symbol].get("children", []) if c.get("name", "").startswith("G"))
    return names == sorted("G%d" % i for i in range(1, count + 1))


PICTURES = {}
for k in range(1, 41):
    count = (k - 1) % 10 + 1
    if k in LESSON_CLIPS and lesson_clip_fits(LESSON_CLIPS[k], count):
        PICTURES[k] = LESSON_CLIPS[k]
    else:
        PICTURES[k] = "quiz_Picture_%d" % k
        SYMBOLS[PICTURES[k]] = picture_clip((k - 1) // 10, count)

# ---- placements ------------------------------------------------------------------------------
# The objects shared by every item live from the entry frame to the closing screen, so that what one
# item changes (the hidden next control, the hidden album places, the answer's slot) stays as code left it.

place(None, "quiz_Sky", **span(1, CLOSING), cache=True, mouse=False)
place(None, "quiz_Shelf", **span(1, CLOSING), cache=True, mouse=False)
place(None, "quiz_Card", **span(1, LAST_ITEM), cache=True, mouse=False)
for k, frame in enumerate(ITEM_FRAMES, start=1):
    own = PICTURES[k].startswith("quiz_")
    place("picture", PICTURES[k], **span(frame, frame), x=r(CARD[0] + CARD[2] / 2), y=r(CARD[1] + CARD[3] / 2), **({"mouse": False} if own else {}))
place("Target", "quiz_Target", **span(1, LAST_ITEM), x=TARGET[0], y=TARGET[1])
# The exercise sets the operands (0 and the count); the quiz does not show them, since the second is the answer.
place("Rakamlar_1", "quiz_Operand", **span(1, LAST_ITEM), x=90, y=360, visible=False)
place("Rakamlar_2", "quiz_Operand", **span(1, LAST_ITEM), x=140, y=360, visible=False)
for name, x in zip(("no_1", "no_2", "no_3", "Answer"), CHOICE_SLOTS):
    place(name, "quiz_Choice", **span(1, LAST_ITEM), x=x, y=CHOICE_Y, scale=0.45, button=True)
for i, (x, y) in enumerate(PLACES, start=1):
    place("GI_P_%d" % i, "quiz_Place", **span(1, CLOSING), x=x, y=y, mouse=False)
place(None, "quiz_Closing", **span(CLOSING, CLOSING), x=400, y=262, mouse=False)
place("button_back_8", "quiz_BackButton", **span(1, CLOSING), x=52, y=40, button=True)
# The closing screen keeps the (hidden) next control so the entry frame's wiring finds it there too.
place("button_next", "quiz_NextButton", **span(1, CLOSING), x=742, y=CHOICE_Y, visible=False, button=True)

LABELS = {"number_%d" % k: frame for k, frame in enumerate(ITEM_FRAMES, start=1)}
SCENES = {S: {"labels": LABELS, "actions": [1] + ITEM_FRAMES + [CLOSING]}}

# The item frames with the count each item's picture shows, and the closing screen.
TABLES = {"quiz_items": [[frame, (k - 1) % 10 + 1] for k, frame in enumerate(ITEM_FRAMES, start=1)], "quiz_closing_frame": [CLOSING]}

write_json("quiz.json", {"scenes": SCENES, "symbols": SYMBOLS, "placements": PLACEMENTS, "tables": TABLES})
