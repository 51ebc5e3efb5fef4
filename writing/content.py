"""Generates assets/writing.json: the writing board of "Scene_6" (Arabic-Indic numerals) and "Scene_7"
(Western digits), eleven frames each, local frame n + 1 showing the numeral n."""

from lib import *

SYMBOLS = {}
PLACEMENTS = []

SCENES = (("Scene_6", "arabic"), ("Scene_7", "western"))
FRAMES = 11

# The paper of the board, in stage coordinates (the board sits at the origin, unscaled).
PAPER = (178, 32, 444, 416)

# Pens: number, colour of the ink, y on the left rail.
PEN_X = 84
PENS = ((1, "#0B5FF0", 126), (2, "#E713E4", 182), (3, "#E71313", 238),
        (4, "#E94011", 294), (5, "#2B9809", 350), (6, "#F0D30B", 406))


def place(scene, name, symbol=None, **props):
    PLACEMENTS.append(placement(scene, name, symbol, **props))


def numeral_text(value, style):
    return arabic_digits(value) if style == "arabic" else str(value)


# ---- backdrop and board ----------------------------------------------------------------------

def board_frame_art():
    """A wooden easel frame around a sheet of paper with faint writing lines."""
    x, y, w, h = PAPER
    items = [rect(x - 14, y - 10, w + 28, h + 28, fill="#00000026", radius=26)]
    items.append(rect(x - 16, y - 16, w + 32, h + 32, fill=linear(0, y - 16, 0, y + h + 16, (0, "#E0A96D"), (1, "#B9773E")), radius=24))
    items.append(rect(x - 10, y - 10, w + 20, h + 20, fill="#C98B4F", radius=20))
    items.append(rect(x, y, w, h, fill="#FFFEF8", radius=14))
    for ly in (y + h * 0.2, y + h * 0.8):
        items.append(path("M%.1f %.1f L%.1f %.1f" % (x + 18, ly, x + w - 18, ly), stroke="#BFD7FF", width=3, cap="round"))
    items.append(path("M%.1f %.1f L%.1f %.1f" % (x + 18, y + h * 0.5, x + w - 18, y + h * 0.5), stroke="#FFD0D6", width=2, cap="round"))
    # the pen rail on the left and a few screws on the frame
    items.append(rect(32, 92, 112, 348, fill="#FFFFFFAA", radius=26))
    items.append(rect(38, 98, 100, 336, fill="#FFE7B0", radius=22))
    for cx, cy in ((x - 4, y - 4), (x + w + 4, y - 4), (x - 4, y + h + 4), (x + w + 4, y + h + 4)):
        items.append(circle(cx, cy, 4, fill="#8D5524"))
    return items


SYMBOLS["wr_Room"] = {"shape": room_backdrop(wall="#E8F6FF", floor="#F4C27A", stripe="#D6EEFF")}
SYMBOLS["wr_Easel"] = {"shape": board_frame_art()}
# The drawing area: a transparent sheet the size of the paper that takes the pointer; strokes become its
# children. Its own drawing surface (`surface`) is never drawn on.
px, py, pw, ph = PAPER
SYMBOLS["wr_Board"] = {"art": [rect(px, py, pw, ph, fill="#FFFFFF00", radius=14)],
                       "children": [{"name": "surface", "shape": [], "mouse": False}]}


def guide_numeral(value, style):
    """The numeral to write over: large, pale, with a soft dotted-looking double outline."""
    x, y, w, h = PAPER
    size = 330 if style == "western" else 300
    box = [x, y + 10, w, h - 20]
    return text(numeral_text(value, style), box, size, "#E4ECFB", "#B8C8EC", 6)


# ---- pens and sparkles -----------------------------------------------------------------------

def crayon_art(colour):
    """A crayon lying on the rail, pointing at the board, centred on 0, 0."""
    dark = darker(colour, 0.62)
    light = lighter(colour, 0.45)
    return [
        rect(-50, -12, 98, 30, fill="#00000022", radius=12),
        # body with a rounded end
        rect(-54, -15, 82, 30, fill=linear(0, -15, 0, 15, (0, light), (0.45, colour), (1, dark)), radius=12, stroke=dark, width=2),
        # paper wrapper with its bands
        rect(-40, -15, 56, 30, fill=linear(0, -15, 0, 15, (0, "#FFFFFF"), (1, "#E8E8E8")), stroke=dark, width=2),
        rect(-36, -15, 6, 30, fill=colour),
        rect(6, -15, 6, 30, fill=colour),
        ellipse(-12, 0, 12, 7, fill=light, stroke=dark, width=1.5),
        # the sharpened tip
        poly([(28, -13), (50, -4), (52, 0), (50, 4), (28, 13)], fill=linear(28, 0, 52, 0, (0, colour), (1, dark)), stroke=dark, width=2),
        ellipse(-44, -6, 6, 3, fill="#FFFFFF77"),
    ]


SPARKLE_SPOTS = ((-46, -30, 11), (-10, -36, 8), (30, -30, 12), (62, -8, 9), (40, 28, 10), (0, 34, 8), (-40, 28, 9))


def sparkle_stars(spots, first, by=1):
    """The little stars of a pen's sparkle, bursting out from frame `first` on; `by` plays them that many times as slowly."""
    def f(frame):
        return first + round((frame - 2) * by)
    frames = f(20)
    kids = []
    for i, (dx, dy, rad) in spots:
        colour = "#FFD23F" if i % 2 == 0 else "#FFFFFF"
        start = f(2 + (i % 3))
        kids.append({"shape": [star(0, 0, rad, colour, stroke="#F4A300", width=1.5)], "from": first, "to": frames, "mouse": False,
                     "x": dx * 0.3, "y": dy * 0.3, "scale": 0.1, "alpha": 0,
                     "tween": [{"frame": start, "x": dx * 0.3, "y": dy * 0.3, "scale": 0.2, "alpha": 1, "rotation": 0, "ease": "out"},
                               {"frame": start + round(9 * by), "x": dx, "y": dy, "scale": 1.2, "alpha": 1, "rotation": 90},
                               {"frame": frames, "x": dx * 1.15, "y": dy * 1.15, "scale": 0.6, "alpha": 0, "rotation": 140}]})
    return frames, kids


def sparkle_clip():
    """Idle on frame 1; played, a ring of little stars bursts out around the pen and fades."""
    frames, kids = sparkle_stars(enumerate(SPARKLE_SPOTS), 2)
    return {"frames": frames, "stops": [1], "children": kids}


def calm_sparkle_clip():
    """The calm mode's sparkle, made by code over the chosen pen: two stars of the seven, twice as slow, and then it
    takes itself off."""
    frames, kids = sparkle_stars([(2, SPARKLE_SPOTS[2]), (5, SPARKLE_SPOTS[5])], 1, by=2)
    return {"frames": frames, "removes": [frames], "children": kids}


for number, colour, _ in PENS:
    SYMBOLS["wr_Pen_%d" % number] = {"art": crayon_art(colour)}
SYMBOLS["wr_Sparkle"] = sparkle_clip()
SYMBOLS["wr_CalmSparkle"] = calm_sparkle_clip()
# Drawn at the chosen pen's place: the tick sits on its wrapper.
SYMBOLS["wr_ChosenMark"] = {"shape": chosen_mark_art(-12, 0)}


# ---- buttons ---------------------------------------------------------------------------------

def eraser_icon():
    return [
        poly([(-20, 6), (2, -18), (22, 0), (0, 22)], fill="#FF8FB1", stroke="#B83B6B", width=2.5),
        poly([(-20, 6), (-9, -6), (11, 12), (0, 22)], fill="#5DADEC", stroke="#1F5F99", width=2.5),
        path("M-22 26 L24 26", stroke="#FFFFFF", width=4, cap="round"),
    ]


SYMBOLS["wr_EraseButton"] = {"art": round_button_art(38, "#FF5A5F") + eraser_icon()}
SYMBOLS["wr_BackButton"] = {"art": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}


def arrow_labels(zero_on_first=False):
    """The numeral clip of an arrow: frame f shows f in Arabic-Indic numerals (frames 1 to 12) and f - 100 in
    Western digits (frames 100 to 112). The arrow of numeral 1 going back clamps its frame 0 to 1, so its
    own clip shows zero there."""
    frames = {}
    for f in range(1, 13):
        frames[str(f)] = arabic_digits(f)
    for f in range(100, 113):
        frames[str(f)] = str(f - 100)
    if zero_on_first:
        frames["1"] = arabic_digits(0)
    box = [-26, -22, 52, 44]
    return {"frames": 112, "stops": [1],
            "children": [{"name": "t", "text": text("", box, 34, "#FFFFFF", "#1D3557", 4), "mouse": False}],
            "texts": {"child": "t", "frames": frames}}


def arrow_button(direction, colour, labels_symbol):
    sign = 1 if direction == "right" else -1
    art = [rect(-44 + 3, -34 + 6, 88, 68, fill="#00000033", radius=34),
           rect(-48, -38, 96, 76, fill="#FFFFFF", radius=38),
           rect(-44, -34, 88, 68, fill=linear(0, -34, 0, 34, (0, lighter(colour, 0.3)), (1, colour)), radius=34),
           rect(-30, -30, 60, 18, fill="#FFFFFF44", radius=9)]
    # an arrow head on the side the arrow leads to
    art.append(poly([(sign * 22, -16), (sign * 40, 0), (sign * 22, 16)], fill="#FFFFFF", stroke=darker(colour, 0.55), width=2))
    return {"art": art, "children": [{"name": "Sayılar", "symbol": labels_symbol, "x": -sign * 8, "y": 0, "mouse": False}]}


SYMBOLS["wr_ArrowNumerals"] = arrow_labels()
SYMBOLS["wr_ArrowNumeralsFromOne"] = arrow_labels(zero_on_first=True)
SYMBOLS["wr_NextArrow"] = arrow_button("right", "#3BCEAC", "wr_ArrowNumerals")
SYMBOLS["wr_PrevArrow"] = arrow_button("left", "#FF9F1C", "wr_ArrowNumerals")
SYMBOLS["wr_PrevArrowFromOne"] = arrow_button("left", "#FF9F1C", "wr_ArrowNumeralsFromOne")


# ---- the two scenes --------------------------------------------------------------------------

RIGHT_X = 716
for scene, style in SCENES:
    place(scene, None, "wr_Room", **{"from": 1, "to": FRAMES})
    place(scene, None, "wr_Easel", **{"from": 1, "to": FRAMES, "mouse": False, "cache": True})
    for n in range(0, 11):
        place(scene, None, text=guide_numeral(n, style), **{"from": n + 1, "to": n + 1, "mouse": False})
    place(scene, "board", "wr_Board", **{"from": 1, "to": FRAMES, "x": 0, "y": 0})
    for number, colour, y in PENS:
        place(scene, "star_%d" % number, "wr_Sparkle", **{"from": 1, "to": FRAMES, "x": PEN_X, "y": y, "mouse": False})
        place(scene, "pen_%d" % number, "wr_Pen_%d" % number, **{"from": 1, "to": FRAMES, "x": PEN_X, "y": y, "button": True})
    place(scene, "pen_mark", "wr_ChosenMark", **{"from": 1, "to": FRAMES, "x": PEN_X, "y": PENS[0][2], "visible": False, "mouse": False})
    place(scene, "button_back_6", "wr_BackButton", **{"from": 1, "to": FRAMES, "x": 52, "y": 46, "button": True})
    place(scene, "btnErase", "wr_EraseButton", **{"from": 1, "to": FRAMES, "x": RIGHT_X, "y": 86, "button": True})
    # The ends of the board offer no arrow out of it: numeral 0 has no previous, numeral 10 no next.
    place(scene, "NEXT_S", "wr_NextArrow", **{"from": 1, "to": FRAMES - 1, "x": RIGHT_X, "y": 246, "button": True})
    place(scene, "NEXT_S", "wr_NextArrow", **{"from": FRAMES, "to": FRAMES, "x": RIGHT_X, "y": 246, "visible": False})
    place(scene, "Prev_S", "wr_PrevArrow", **{"from": 1, "to": 1, "x": RIGHT_X, "y": 366, "visible": False})
    place(scene, "Prev_S", "wr_PrevArrowFromOne", **{"from": 2, "to": 2, "x": RIGHT_X, "y": 366, "button": True})
    place(scene, "Prev_S", "wr_PrevArrow", **{"from": 3, "to": FRAMES, "x": RIGHT_X, "y": 366, "button": True})

SCENE_TABLE = {scene: {"actions": list(range(1, FRAMES + 1))} for scene, _ in SCENES}

write_json("writing.json", {"scenes": SCENE_TABLE, "symbols": SYMBOLS, "placements": PLACEMENTS})
