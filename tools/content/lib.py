"""Shared building blocks for the content generators: the app's look (sky, hills, round buttons,
chunky numerals) and deterministic JSON output. Every generator imports this module."""

import json
import math
import os
import runpy

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")



def art_beside(generator_file, name):
    """The names that `name`.py defines in the folder of the generator `generator_file`: an activity keeps its art
    in a file of its own beside the content generator that places it (the folders are no packages)."""
    defined = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(generator_file)), name + ".py"))
    return {key: value for key, value in defined.items() if not key.startswith("__")}


ARABIC_DIGITS = "٠١٢٣٤٥٦٧٨٩"

# A bright, friendly palette.
PALETTE = {
    "red": "#FF5A5F", "orange": "#FF9F1C", "yellow": "#FFD23F", "green": "#3BCEAC",
    "lime": "#8AC926", "blue": "#3A86FF", "sky": "#8ED6FF", "purple": "#8338EC",
    "pink": "#FF70A6", "teal": "#00B4D8", "brown": "#A0522D", "white": "#FFFFFF",
    "ink": "#2B2D42", "navy": "#1D3557",
}


def darker(hex_colour, f=0.65):
    """The same colour, darker (for outlines and shadows)."""
    h = hex_colour.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def lighter(hex_colour, f=0.45):
    h = hex_colour.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    return "#%02X%02X%02X" % (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f))


def arabic_digits(n):
    return "".join(ARABIC_DIGITS[int(c)] for c in str(n))


def write_json(relative_name, data):
    """Writes a content file deterministically (stable key order and formatting)."""
    path = os.path.join(ASSETS, relative_name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1, sort_keys=False)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def r(v):
    """Rounds coordinates so generated files stay small and stable."""
    return round(v, 2)


# ---- art items -------------------------------------------------------------------------------

def rect(x, y, w, h, fill=None, radius=0, stroke=None, width=None, alpha=None):
    item = {"rect": [r(x), r(y), r(w), r(h)]}
    if radius:
        item["r"] = r(radius)
    return _paint(item, fill, stroke, width, alpha)


def circle(cx, cy, rad, fill=None, stroke=None, width=None, alpha=None):
    return _paint({"circle": [r(cx), r(cy), r(rad)]}, fill, stroke, width, alpha)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=None, alpha=None):
    return _paint({"ellipse": [r(cx), r(cy), r(rx), r(ry)]}, fill, stroke, width, alpha)


def path(d, fill=None, stroke=None, width=None, alpha=None, cap=None, join=None, rule=None):
    item = _paint({"path": d}, fill, stroke, width, alpha)
    if cap:
        item["cap"] = cap
    if join:
        item["join"] = join
    if rule:
        item["rule"] = rule
    return item


def poly(points, fill=None, stroke=None, width=None, alpha=None, open_=False):
    item = {"poly": [[r(x), r(y)] for x, y in points]}
    if open_:
        item["open"] = True
    return _paint(item, fill, stroke, width, alpha)


def _paint(item, fill, stroke, width, alpha):
    if fill is not None:
        item["fill"] = fill
    if stroke is not None:
        item["stroke"] = stroke
        item["width"] = width if width is not None else 2
    if alpha is not None:
        item["alpha"] = alpha
    return item


def linear(x0, y0, x1, y1, *stops):
    return {"linear": [r(x0), r(y0), r(x1), r(y1)], "stops": [[o, c] for o, c in stops]}


def radial(cx, cy, rad, *stops):
    return {"radial": [r(cx), r(cy), r(rad)], "stops": [[o, c] for o, c in stops]}


def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        rad = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def star(cx, cy, outer, fill, inner_ratio=0.45, stroke=None, width=None):
    return poly(star_points(cx, cy, outer, outer * inner_ratio), fill=fill, stroke=stroke, width=width)


def cloud(cx, cy, s=1.0, alpha=0.95):
    """A soft cartoon cloud made of overlapping circles."""
    items = [ellipse(cx, cy + 6 * s, 62 * s, 22 * s, fill="#FFFFFF", alpha=alpha)]
    for dx, dy, rad in ((-30, 0, 24), (0, -12, 30), (30, -2, 24), (52, 8, 16), (-52, 8, 16)):
        items.append(circle(cx + dx * s, cy + dy * s, rad * s, fill="#FFFFFF", alpha=alpha))
    return items


def sky_backdrop(w=800, h=480, top="#6EC6FF", bottom="#D6F1FF", hills=("#7ED957", "#5CBF3A"), clouds=True):
    """The app's standard backdrop: a sky gradient, soft clouds and rolling hills."""
    items = [rect(-5, -5, w + 10, h + 10, fill=linear(0, 0, 0, h, (0, top), (1, bottom)))]
    if clouds:
        items += cloud(130, 70, 0.9) + cloud(640, 55, 1.1) + cloud(420, 110, 0.6, alpha=0.8)
    if hills:
        back, front = hills
        items.append(path("M-10 %d C 150 %d 300 %d 460 %d S 700 %d 810 %d L 810 490 L -10 490 Z" % (h - 90, h - 150, h - 80, h - 105, h - 140, h - 100), fill=back))
        items.append(path("M-10 %d C 120 %d 260 %d 420 %d S 690 %d 810 %d L 810 490 L -10 490 Z" % (h - 45, h - 85, h - 30, h - 55, h - 95, h - 40), fill=front))
    return items


def room_backdrop(w=800, h=480, wall="#FFF3D6", floor="#F4C27A", stripe="#FFE7B0"):
    """A playful room: striped wall and a wooden floor."""
    items = [rect(-5, -5, w + 10, h + 10, fill=wall)]
    for i in range(0, w + 40, 80):
        items.append(rect(i, -5, 40, h * 0.72 + 5, fill=stripe))
    items.append(rect(-5, h * 0.72, w + 10, h * 0.28 + 5, fill=linear(0, h * 0.72, 0, h, (0, floor), (1, darker(floor, 0.85)))))
    items.append(rect(-5, h * 0.72 - 6, w + 10, 10, fill=darker(floor, 0.8)))
    return items


def chosen_mark_art(cx=0, cy=0, rad=12):
    """The tick that marks the chosen crayon or pen, so that the choice shows by more than its colour: a white tick in
    a dark disc with a white rim and a soft shadow, legible on every colour it sits on."""
    return [circle(cx + 1.5, cy + 2.5, rad + 2, fill="#00000040"),
            circle(cx, cy, rad + 1.5, fill="#FFFFFF"),
            circle(cx, cy, rad - 1, fill="#1D3557"),
            path("M%s %s L%s %s L%s %s" % (r(cx - rad * 0.45), r(cy + rad * 0.02), r(cx - rad * 0.1), r(cy + rad * 0.38),
                                           r(cx + rad * 0.5), r(cy - rad * 0.36)),
                 stroke="#FFFFFF", width=r(rad * 0.3), cap="round", join="round")]


def round_button_art(rad, colour, rim="#FFFFFF", shadow=True):
    """A round, colourful button with a white rim and a soft shadow, centred on 0, 0."""
    items = []
    if shadow:
        items.append(circle(3, 6, rad + 4, fill="#00000033"))
    items.append(circle(0, 0, rad + 4, fill=rim))
    items.append(circle(0, 0, rad, fill=radial(-rad * 0.3, -rad * 0.35, rad * 1.3, (0, lighter(colour, 0.35)), (1, colour))))
    items.append(ellipse(-rad * 0.2, -rad * 0.5, rad * 0.55, rad * 0.25, fill="#FFFFFF55"))
    return items


def pill_button_art(w, h, colour, rim="#FFFFFF", shadow=True):
    """A rounded-rectangle button centred on 0, 0."""
    items = []
    if shadow:
        items.append(rect(-w / 2 + 3, -h / 2 + 6, w, h, fill="#00000033", radius=h / 2))
    items.append(rect(-w / 2 - 4, -h / 2 - 4, w + 8, h + 8, fill=rim, radius=h / 2 + 4))
    items.append(rect(-w / 2, -h / 2, w, h, fill=linear(0, -h / 2, 0, h / 2, (0, lighter(colour, 0.3)), (1, colour)), radius=h / 2))
    items.append(rect(-w / 2 + h * 0.3, -h / 2 + 5, w - h * 0.6, h * 0.28, fill="#FFFFFF44", radius=h * 0.14))
    return items


def arrow_art(direction, colour="#FFFFFF", s=1.0):
    """A chunky arrow pointing left or right, centred on 0, 0."""
    sign = 1 if direction == "right" else -1
    pts = [(-18, -9), (2, -9), (2, -20), (22, 0), (2, 20), (2, 9), (-18, 9)]
    return poly([(sign * x * s, y * s) for x, y in pts], fill=colour, stroke=darker(colour, 0.5) if colour != "#FFFFFF" else "#00000055", width=2)


def text_direction(value):
    """The base direction of a literal text: right to left when it holds Arabic letters or Arabic-Indic digits, so
    a run of numerals reads in the same direction as the board of that numeral style."""
    return "rtl" if any("\u0600" <= ch <= "\u06FF" for ch in value) else "ltr"


def text(value, box, size, colour="#FFFFFF", outline=None, outline_width=None, bold=True, align="center", direction=None):
    t = text_field(value) | {"box": [r(b) for b in box], "size": size, "color": colour, "bold": bold, "align": align}
    if not isinstance(value, Message):
        t["direction"] = direction or text_direction(value)
    if outline:
        t["outline"] = outline
        t["outline_width"] = outline_width if outline_width is not None else max(2, round(size / 14))
    return t


class Message(str):
    """A text the person reads, by its key in the message catalogues (tools/content/messages.py and the messages
    of each activity.py)."""


def text_field(value):
    """The start of a text definition: a literal text, or the key of a message."""
    return {"key": str(value)} if isinstance(value, Message) else {"text": value}


# ---- clips -----------------------------------------------------------------------------------

# A numeral clip shows the value v at frame v + ARABIC_FRAME in Arabic-Indic numerals and at frame v + WESTERN_FRAME
# in Western digits; the app reads both from the "numeral_frames" table.
ARABIC_FRAME = 1
WESTERN_FRAME = 101

# The x positions of the answer-choice row's four slots (the app reads them from the "choice_slots" table).
CHOICE_SLOTS = [150, 308, 466, 625]


def numeral_clip(size, colour, outline=None, box=None, max_value=21, backing=None):
    """A clip that shows value v at frame v + ARABIC_FRAME in Arabic-Indic numerals and at frame v + WESTERN_FRAME
    in Western digits. Frames outside the listed values show nothing."""
    w = box[2] if box else size * 1.6
    h = box[3] if box else size * 1.3
    b = box or [-w / 2, -h / 2, w, h]
    frames = {}
    for v in range(0, max_value + 1):
        frames[str(v + ARABIC_FRAME)] = arabic_digits(v)
        frames[str(v + WESTERN_FRAME)] = str(v)
    clip = {"frames": WESTERN_FRAME + max_value, "stops": [1],
            "children": [{"name": "t", "text": text("", b, size, colour, outline or darker(colour, 0.55))}],
            "texts": {"child": "t", "frames": frames}}
    if backing:
        clip["art"] = backing
    return clip


def two_state_clip(art_arabic, art_western, children=None):
    """A two-state button: frame 1 is its Arabic-Indic look, frame 2 its Western look."""
    kids = [{"shape": art_arabic, "from": 1, "to": 1}, {"shape": art_western, "from": 2, "to": 2}]
    return {"frames": 2, "stops": [1, 2], "children": kids + (children or [])}


def placement(scene, name=None, symbol=None, **props):
    """A root placement on a scene: its name (if any), its symbol (if any), then its properties."""
    p = {"scene": scene}
    if name:
        p["name"] = name
    if symbol is not None:
        p["symbol"] = symbol
    p.update(props)
    return p


def wobble(seed):
    """A small deterministic offset so scattered things do not look machine-made."""
    v = (seed * 1103515245 + 12345) % 2147483648
    return (v % 7) - 3, ((v // 7) % 7) - 3


def popping_star(x, y, colour, start, last, peak):
    """A star of a closing screen that pops in at frame `start`, overshoots to `peak` and settles at scale 1."""
    return {"shape": [star(0, 0, 26, colour, stroke="#FFFFFF", width=4)], "from": 1, "to": last, "x": r(x), "y": r(y),
            "scale": 0.05, "alpha": 0,
            "tween": [{"frame": start, "scale": 0.05, "alpha": 0, "rotation": -60, "ease": "out"},
                      {"frame": start + 6, "scale": peak, "alpha": 1, "rotation": 10, "ease": "inout"},
                      {"frame": start + 9, "scale": 1.0, "alpha": 1, "rotation": 0}]}
