"""Content of the arithmetic activities: the fixed addition series "Scene_2", the fixed subtraction series
"Scene_3", random addition "Scene_4" and random subtraction "Scene_5"; the shared choice-row look, the
sticker album (places GI_P_1 .. GI_P_10) and the 24 stickers GIFT_1 .. GIFT_24.

Writes assets/arithmetic.json. Deterministic: run it again and the file does not change."""

import math

from lib import (CHOICE_SLOTS, Message, PALETTE, arabic_digits, art_beside, arrow_art, circle, darker, linear, numeral_clip,
                 path, pill_button_art, poly, rect, round_button_art, sky_backdrop, star, text, write_json)

# The stickers' pictures and the scaling of art drawn in a unit design space.
globals().update(art_beside(__file__, "stickers"))

# ---- layout (stage 800 x 480, y down; every position a whole number so flights end exactly) ----------

ALBUM_Y = 38
ALBUM_X = [126 + 61 * k for k in range(10)]
EQ_Y = 158
EQ_X = {"p1": 150, "op": 262, "p2": 374, "eq": 486, "target": 610}
ROW_Y = 412                      # the choice row (y of no_1)
PICTURE_Y = 292
PICTURE_STEP = 63
NEXT_AT = (748, 158)
BACK_AT = (44, 40)
SKIP_AT = (754, 40)
CLOSING = 100

# ---- the shared choice-row look ---------------------------------------------------------------------

CHOICE_BLUE = "#3A86FF"


def choice_symbol():
    """Answer and the three wrong choices: a round blue bubble with a chunky white numeral. Designed large;
    the row shows it at 0.45, a landed answer at 0.6."""
    return numeral_clip(128, "#FFFFFF", outline="#1D3557", box=[-105, -80, 210, 160], max_value=21,
                        backing=round_button_art(110, CHOICE_BLUE))


# The first operand stands left of its operator: its numerals end at the same distance from the operator whatever
# their count, so "10 −" is spaced like "7 −" (the box ends where a one-digit numeral ends; the second operand,
# between two signs, stays centred between them).
FIRST_OPERAND_END = 40


def operand_symbol(colour, first=False):
    if not first:
        return numeral_clip(104, colour, outline=darker(colour, 0.5), box=[-70, -62, 140, 124], max_value=21)
    clip = numeral_clip(104, colour, outline=darker(colour, 0.5), box=[FIRST_OPERAND_END - 160, -62, 160, 124], max_value=21)
    clip["children"][0]["text"]["align"] = "right"
    return clip


def sign_art(kind, colour):
    out = darker(colour, 0.6)
    if kind == "+":
        return [rect(-30, -9, 60, 18, fill=colour, radius=9, stroke=out, width=3),
                rect(-9, -30, 18, 60, fill=colour, radius=9, stroke=out, width=3),
                rect(-7.5, -7.5, 15, 15, fill=colour)]
    if kind == "-":
        return [rect(-30, -9, 60, 18, fill=colour, radius=9, stroke=out, width=3)]
    return [rect(-28, -20, 56, 16, fill=colour, radius=8, stroke=out, width=3),
            rect(-28, 4, 56, 16, fill=colour, radius=8, stroke=out, width=3)]


def slot_art():
    """The box of the equation in which the answer lands."""
    items = [rect(-66, -62, 140, 140, fill="#00000018", radius=30),
             rect(-70, -70, 140, 140, fill="#FFFFFF", radius=30, stroke="#9CC3FF", width=5)]
    return items


def target_symbol():
    """`Target`: the glowing question mark inside the box; hidden once the right answer is tapped."""
    return {"frames": 40, "art": [rect(-64, -64, 128, 128, fill="#EAF3FF", radius=26)],
            "children": [{"text": text(Message("mark.question"), [-60, -62, 120, 124], 96, "#9CC3FF", outline="#5A8FE0", outline_width=5),
                          "tween": [{"frame": 1, "alpha": 1, "ease": "inout"}, {"frame": 20, "alpha": 0.45, "ease": "inout"},
                                    {"frame": 40, "alpha": 1}]}]}


def next_symbol():
    return {"frames": 40, "children": [
        {"shape": round_button_art(34, PALETTE["green"]) + [arrow_art("right", "#FFFFFF", 1.15)],
         "tween": [{"frame": 1, "scale": 1, "ease": "inout"}, {"frame": 20, "scale": 1.1, "ease": "inout"}, {"frame": 40, "scale": 1}]}]}


def back_symbol():
    return {"frames": 1, "art": round_button_art(26, PALETTE["orange"]) + [arrow_art("left", "#FFFFFF", 0.85)]}


def skip_symbol():
    art = pill_button_art(62, 38, PALETTE["purple"])
    art += [poly([(-16, -10), (-2, 0), (-16, 10)], fill="#FFFFFF"), poly([(-3, -10), (11, 0), (-3, 10)], fill="#FFFFFF"),
            rect(12, -10, 4, 20, fill="#FFFFFF", radius=2)]
    return {"frames": 1, "art": art}


def album_art():
    """The album strip with its ten empty places; stickers fill them."""
    w = ALBUM_X[-1] - ALBUM_X[0] + 70
    cx = (ALBUM_X[0] + ALBUM_X[-1]) / 2
    items = [rect(-w / 2 + 3, -31, w, 66, fill="#00000022", radius=33),
             rect(-w / 2, -34, w, 66, fill=linear(0, -34, 0, 32, (0, "#FFFFFFEE"), (1, "#E4F1FF")), radius=33, stroke="#FFFFFF", width=4)]
    for x in ALBUM_X:
        items.append(circle(x - cx, -1, 25, fill="#D5E8FF", stroke="#B0CFF5", width=2.5))
        items.append(star(x - cx, -1, 12, "#FFFFFF", inner_ratio=0.5))
    return items


def place_symbol():
    """An album place GI_P_n: a golden star ring that marks where a sticker goes (hidden once armed)."""
    return {"frames": 1, "art": [circle(0, 0, 26, fill="#FFF3B0", stroke="#FFC300", width=3),
                                 star(0, 0, 15, "#FFD23F", inner_ratio=0.5, stroke="#F0A500", width=1.5)]}


# ---- counting pictures ------------------------------------------------------------------------------

PICTURE_KINDS = [
    ("apple", m_apple), ("orange", m_orange), ("strawberry", m_strawberry), ("fish", m_fish),
    ("star", m_star), ("balloon", m_balloon), ("ladybug", m_ladybug), ("flower", m_flower),
    ("duck", m_duck), ("car", m_car), ("cupcake", m_cupcake), ("butterfly", m_butterfly),
]
PICTURE_SCALE = 0.6


def count_badge_symbol():
    """`GN` of a counting picture: a small badge with the count, empty until the picture is counted."""
    frames = {}
    for v in range(0, 22):
        frames[str(v + 1)] = arabic_digits(v) if v else ""
        frames[str(v + 101)] = str(v) if v else ""
    badge = [circle(1, 2, 15, fill="#00000030"), circle(0, 0, 15, fill="#FFFFFF"), circle(0, 0, 12, fill=PALETTE["purple"])]
    return {"frames": 122, "stops": [1],
            "children": [{"shape": badge, "from": 2, "to": 22}, {"shape": badge, "from": 102, "to": 122},
                         {"name": "t", "text": text("", [-14, -14, 28, 28], 19, "#FFFFFF", outline="#3A1078", outline_width=2)}],
            "texts": {"child": "t", "frames": frames}}


def picture_symbol(motif):
    return {"frames": 1, "children": [
        {"name": "GB", "shape": [circle(0, 3, 29, fill="#FFFFFF", alpha=0.55)] + scaled(motif(), PICTURE_SCALE)},
        {"name": "GN", "symbol": "ar_CountNum", "x": 20, "y": -20}]}


def gone_symbol(motif):
    """A picture taken away in a subtraction: faded, with a red cross."""
    return {"shape": scaled(motif(), PICTURE_SCALE, alpha=0.3)
            + [path("M-20 -20 L 20 20 M 20 -20 L -20 20", stroke="#FF3B3B", width=7, cap="round")]}


# ---- closing screen ---------------------------------------------------------------------------------


def well_done_symbol():
    hero = [star(4, 10, 92, "#00000022", inner_ratio=0.52), star(0, 0, 92, "#FFD23F", inner_ratio=0.52, stroke="#F0A500", width=6),
            star(0, 0, 60, "#FFE66D", inner_ratio=0.52)]
    hero += eyes(18, -8, 8) + cheeks(30, 12, 8) + smile(0, 12, 18, 16, width=5)
    ribbon = [poly([(-190, 70), (-160, 60), (-160, 110), (-190, 100), (-172, 85)], fill="#D62839"),
              poly([(190, 70), (160, 60), (160, 110), (190, 100), (172, 85)], fill="#D62839"),
              rect(-165, 56, 330, 58, fill=linear(0, 56, 0, 114, (0, "#FF5A5F"), (1, "#E63946")), radius=16, stroke="#FFFFFF", width=4)]
    kids = [{"shape": ribbon, "tween": [{"frame": 1, "alpha": 0, "scaleX": 0.2}, {"frame": 10, "alpha": 0, "scaleX": 0.2, "ease": "out"},
                                        {"frame": 22, "alpha": 1, "scaleX": 1}]},
            {"text": text(Message("closing.well_done"), [-160, 58, 320, 54], 42, "#FFFFFF", outline="#9D0208", outline_width=4),
             "tween": [{"frame": 1, "alpha": 0}, {"frame": 14, "alpha": 0, "ease": "out"}, {"frame": 24, "alpha": 1}]},
            {"shape": hero, "y": -30, "tween": [{"frame": 1, "scale": 0.1, "rotation": -60, "ease": "out"},
                                                {"frame": 14, "scale": 1.12, "rotation": 8, "ease": "inout"},
                                                {"frame": 22, "scale": 1, "rotation": 0}]}]
    # Ten little stars, one for each exercise of the series, pop in one after the other.
    for k in range(10):
        a = math.radians(180 + 18 * k + 9)
        x, y = round(225 * math.cos(a)), round(140 * math.sin(a)) - 20
        first = 20 + 3 * k
        kids.append({"shape": [star(0, 0, 17, ["#FF5A5F", "#FF9F1C", "#3BCEAC", "#3A86FF", "#8338EC"][k % 5], inner_ratio=0.5,
                                    stroke="#FFFFFF", width=3)],
                     "x": x, "y": y,
                     "tween": [{"frame": 1, "scale": 0}, {"frame": first, "scale": 0, "ease": "out"},
                               {"frame": first + 6, "scale": 1.3, "ease": "inout"}, {"frame": first + 10, "scale": 1}]})
    return {"frames": 60, "stops": [60], "children": kids}


def confetti_symbol():
    """Confetti that keeps drifting down over the closing screen."""
    colours = ["#FF5A5F", "#FFD23F", "#3BCEAC", "#3A86FF", "#FF70A6", "#8338EC"]
    kids = []
    for k in range(26):
        x = 30 + (k * 137) % 740
        y0 = -20 - (k * 53) % 200
        shape = [rect(-5, -3, 10, 6, fill=colours[k % 6], radius=1.5)] if k % 2 else [circle(0, 0, 4.5, fill=colours[k % 6])]
        kids.append({"shape": shape, "x": x, "y": y0,
                     "tween": [{"frame": 1, "y": y0, "rotation": 0}, {"frame": 90, "y": y0 + 560, "rotation": 170 if k % 3 else -170}]})
    return {"frames": 90, "children": kids}


# ---- screens ---------------------------------------------------------------------------------------


def place(scene, name, symbol, first, last=None, **props):
    p = {"scene": scene}
    if name:
        p["name"] = name
    p["symbol"] = symbol
    p["from"] = first
    p["to"] = last if last is not None else first
    p.update(props)
    return p


def shape_at(scene, art, first, last, **props):
    p = {"scene": scene, "shape": art, "from": first, "to": last, "mouse": False}
    p.update(props)
    return p


def screen_frame(scene, last_exercise, back_name, skip_name=None):
    """What every frame of an arithmetic scene keeps: the backdrop, the album, the back and next buttons."""
    out = [place(scene, "", "ar_Sky", 1, CLOSING, x=0, y=0, cache=True),
           place(scene, "", "ar_Album", 1, CLOSING, x=400, y=ALBUM_Y, mouse=False, cache=True)]
    for n in range(1, 11):
        out.append(place(scene, "GI_P_%d" % n, "ar_Place", 1, CLOSING, x=ALBUM_X[n - 1], y=ALBUM_Y, mouse=False))
    out.append(place(scene, back_name, "ar_Back", 1, CLOSING, x=BACK_AT[0], y=BACK_AT[1], button=True))
    out.append(place(scene, "button_next", "ar_Next", 1, CLOSING, x=NEXT_AT[0], y=NEXT_AT[1], button=True, visible=False))
    if skip_name:
        out.append(place(scene, skip_name, "ar_Skip", 1, last_exercise - 1, x=SKIP_AT[0], y=SKIP_AT[1], button=True))
    return out


def equation(scene, first, last, sign):
    return [place(scene, "", "ar_Card", first, last, x=400 - 34, y=EQ_Y, mouse=False, cache=True),
            place(scene, "", "ar_Plus" if sign == "+" else "ar_Minus", first, last, x=EQ_X["op"], y=EQ_Y, mouse=False),
            place(scene, "", "ar_Equals", first, last, x=EQ_X["eq"], y=EQ_Y, mouse=False),
            place(scene, "", "ar_Slot", first, last, x=EQ_X["target"], y=EQ_Y, mouse=False)]


def choices(scene, first, last):
    out = [place(scene, "no_%d" % (k + 1), "ar_Choice", first, last, x=CHOICE_SLOTS[k + 1], y=ROW_Y, scale=0.45, button=True)
           for k in range(3)]
    out.append(place(scene, "Answer", "ar_Choice", first, last, x=CHOICE_SLOTS[0], y=ROW_Y, scale=0.45, button=True))
    return out


def per_exercise(scene, frame, sign):
    return [place(scene, "Target", "ar_Target", frame, x=EQ_X["target"], y=EQ_Y, mouse=False),
            place(scene, "Rakamlar_1", "ar_Operand1", frame, x=EQ_X["p1"], y=EQ_Y, mouse=False),
            place(scene, "Rakamlar_2", "ar_Operand2", frame, x=EQ_X["p2"], y=EQ_Y, mouse=False)]


def addition_rows():
    rows, frame = [], 2
    for s in range(2, 11):
        for a in range(1, s // 2 + 1):
            b = s - a
            pairs = [(a, b)] if a == b else [(a, b), (b, a)]
            for p in pairs:
                rows.append((frame,) + p)
                frame += 1
    return rows


def subtraction_rows():
    rows, frame = [], 2
    for a in range(10, 0, -1):
        for b in range(1, a + 1):
            rows.append((frame, a, b))
            frame += 1
    return rows


def picture_positions(groups, gap):
    """x positions for runs of pictures, centred under the equation."""
    total = sum(groups) * PICTURE_STEP + gap * (len([g for g in groups if g]) - 1)
    x = 400 - 18 - total / 2 + PICTURE_STEP / 2
    out = []
    for g in groups:
        if not g:
            continue
        run = []
        for _ in range(g):
            run.append(int(round(x)))
            x += PICTURE_STEP
        out.append(run)
        x += gap
    return out


def counting_pictures(scene, frame, operation, a, b, index):
    kind_a = PICTURE_KINDS[index % len(PICTURE_KINDS)][0]
    kind_b = PICTURE_KINDS[(index * 5 + 3) % len(PICTURE_KINDS)][0]
    if kind_b == kind_a:
        kind_b = PICTURE_KINDS[(index + 1) % len(PICTURE_KINDS)][0]
    out = []
    if operation == "+":
        runs = picture_positions([a, b], 36)
        kinds = [kind_a] * a + [kind_b] * b
        xs = [x for run in runs for x in run]
        for n, (x, kind) in enumerate(zip(xs, kinds), start=1):
            out.append(place(scene, "G%d" % n, "ar_Pic_" + kind, frame, x=x, y=PICTURE_Y))
    else:
        kept = a - b
        runs = picture_positions([kept, b], 24)
        xs = [x for run in runs for x in run]
        for n in range(1, kept + 1):
            out.append(place(scene, "G%d" % n, "ar_Pic_" + kind_a, frame, x=xs[n - 1], y=PICTURE_Y))
        for k in range(b):
            out.append(place(scene, "", "ar_Gone_" + kind_a, frame, x=xs[kept + k], y=PICTURE_Y, mouse=False))
    return out


def closing(scene):
    return [place(scene, "", "ar_Confetti", CLOSING, x=0, y=0, mouse=False),
            place(scene, "", "ar_WellDone", CLOSING, x=382, y=262, mouse=False)]


def fixed_scene(scene, operation, rows, skip_name):
    last = rows[-1][0]
    out = screen_frame(scene, last, "button_back_2", skip_name)
    out += equation(scene, 1, last, operation)
    for index, (frame, a, b) in enumerate(rows):
        out += per_exercise(scene, frame, operation)
        out += counting_pictures(scene, frame, operation, a, b, index)
    out += choices(scene, 1, last)
    out += closing(scene)
    return out


def random_scene(scene, operation, back_name):
    out = screen_frame(scene, 1, back_name)
    out += equation(scene, 1, 1, operation)
    out += [place(scene, "Target", "ar_Target", 1, x=EQ_X["target"], y=EQ_Y, mouse=False),
            place(scene, "Rakamlar_1", "ar_Operand1", 1, x=EQ_X["p1"], y=EQ_Y, mouse=False),
            place(scene, "Rakamlar_2", "ar_Operand2", 1, x=EQ_X["p2"], y=EQ_Y, mouse=False)]
    out += random_decor(scene)
    out += choices(scene, 1, 1)
    out += closing(scene)
    return out


def random_decor(scene):
    """A few friends sitting on the hills of the random exercises, which have no counting pictures."""
    return [place(scene, "", "ar_Friend_duck", 1, x=108, y=300, mouse=False),
            place(scene, "", "ar_Friend_frog", 1, x=650, y=296, mouse=False)]


def card_art():
    w, h = 660, 150
    return [rect(-w / 2 + 4, -h / 2 + 7, w, h, fill="#00000022", radius=36),
            rect(-w / 2, -h / 2, w, h, fill=linear(0, -h / 2, 0, h / 2, (0, "#FFFFFF"), (1, "#F1F7FF")), radius=36,
                 stroke="#FFFFFF", width=5)]


def sky_art():
    items = sky_backdrop()
    # Flowers dotted on the hills.
    for x, y, col in ((40, 448, "#FF70A6"), (205, 470, "#FFD23F"), (560, 452, "#FF5A5F"), (770, 462, "#8338EC"), (705, 440, "#FFD23F")):
        items += scaled(m_flower(col), 0.32, x, y)
    return items


def build():
    symbols = {
        "ar_Sky": {"shape": sky_art()},
        "ar_Card": {"shape": card_art()},
        "ar_Album": {"shape": album_art()},
        "ar_Place": place_symbol(),
        "ar_Choice": choice_symbol(),
        "ar_Operand1": operand_symbol(PALETTE["orange"], first=True),
        "ar_Operand2": operand_symbol(PALETTE["pink"]),
        "ar_Plus": {"shape": sign_art("+", PALETTE["green"])},
        "ar_Minus": {"shape": sign_art("-", PALETTE["red"])},
        "ar_Equals": {"shape": sign_art("=", PALETTE["purple"])},
        "ar_Slot": {"shape": slot_art()},
        "ar_Target": target_symbol(),
        "ar_Next": next_symbol(),
        "ar_Back": back_symbol(),
        "ar_Skip": skip_symbol(),
        "ar_CountNum": count_badge_symbol(),
        "ar_WellDone": well_done_symbol(),
        "ar_Confetti": confetti_symbol(),
        "ar_Friend_duck": {"shape": scaled(m_duck(), 1.05)},
        "ar_Friend_frog": {"shape": scaled(m_frog(), 1.0)},
    }
    for kind, motif in PICTURE_KINDS:
        symbols["ar_Pic_" + kind] = picture_symbol(motif)
        symbols["ar_Gone_" + kind] = gone_symbol(motif)
    for n, (_, motif, background) in enumerate(STICKER_MOTIFS, start=1):
        symbols["GIFT_%d" % n] = sticker_symbol(motif, background)

    add, sub = addition_rows(), subtraction_rows()
    assert len(add) == 45 and add[-1] == (46, 5, 5)
    assert len(sub) == 55 and sub[-1] == (56, 1, 1)
    placements = (fixed_scene("Scene_2", "+", add, "movieClip_2") + fixed_scene("Scene_3", "-", sub, "movieClip_3")
                  + random_scene("Scene_4", "+", "button_back_4") + random_scene("Scene_5", "-", "button_back_5"))
    scenes = {
        "Scene_2": {"actions": [1] + [f for f, _, _ in add]},
        "Scene_3": {"actions": [1] + [f for f, _, _ in sub]},
        "Scene_4": {"actions": [1]},
        "Scene_5": {"actions": [1]},
    }
    tables = {"addition_table": [list(row) for row in add], "subtraction_table": [list(row) for row in sub],
              "choice_slots": CHOICE_SLOTS, "arithmetic_closing_frame": [CLOSING]}
    return {"scenes": scenes, "symbols": symbols, "placements": placements, "tables": tables}


if __name__ == "__main__":
    write_json("arithmetic.json", build())
