"""Generates assets/shell.json: the start-up frame, the home screen and both menus."""

from lib import *

SYMBOLS = {}
PLACEMENTS = []


def place(scene, name, symbol=None, **props):
    PLACEMENTS.append(placement(scene, name, symbol, **props))


def label(value, box, size, colour="#FFFFFF", outline=None, frames=None):
    child = {"text": text(value, box, size, colour, outline or "#00000066")}
    if frames:
        child["from"], child["to"] = frames
    child["mouse"] = False
    return child


# ---- little pictures for the buttons -------------------------------------------------------

def apple(cx, cy, s=1.0):
    return [circle(cx, cy, 15 * s, fill=radial(cx - 5 * s, cy - 5 * s, 18 * s, (0, "#FF8A80"), (1, "#E53935"))),
            path("M%.1f %.1f q %.1f %.1f %.1f %.1f" % (cx, cy - 13 * s, 2 * s, -8 * s, 6 * s, -10 * s), stroke="#6D4C41", width=3 * s, cap="round"),
            ellipse(cx + 7 * s, cy - 17 * s, 6 * s, 3 * s, fill="#66BB6A")]


def pencil(cx, cy, s=1.0):
    pts = [(-40, -8), (24, -8), (40, 0), (24, 8), (-40, 8)]
    return [poly([(cx + x * s, cy + y * s) for x, y in pts], fill="#FFCA28", stroke="#E65100", width=2),
            poly([(cx + 24 * s, cy - 8 * s), (cx + 40 * s, cy), (cx + 24 * s, cy + 8 * s)], fill="#FFE0B2"),
            poly([(cx + 34 * s, cy - 3 * s), (cx + 40 * s, cy), (cx + 34 * s, cy + 3 * s)], fill="#424242"),
            rect(cx - 46 * s, cy - 8 * s, 8 * s, 16 * s, fill="#F48FB1", radius=3 * s)]


def rocket(cx, cy, s=1.0):
    return [path("M%.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        cx, cy - 34 * s, cx + 16 * s, cy - 22 * s, cx + 16 * s, cy, cx + 12 * s, cy + 18 * s, cx - 12 * s, cy + 18 * s, cx - 12 * s, cy + 18 * s),
        fill="#ECEFF1", stroke="#546E7A", width=2),
        path("M%.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f L %.1f %.1f Z" % (cx - 12 * s, cy + 18 * s, cx - 16 * s, cy + 2 * s, cx - 16 * s, cy - 22 * s, cx, cy - 34 * s, cx, cy + 18 * s), fill="#CFD8DC"),
        circle(cx, cy - 10 * s, 6 * s, fill="#4FC3F7", stroke="#546E7A", width=2),
        poly([(cx - 12 * s, cy + 4 * s), (cx - 22 * s, cy + 20 * s), (cx - 10 * s, cy + 18 * s)], fill="#EF5350"),
        poly([(cx + 12 * s, cy + 4 * s), (cx + 22 * s, cy + 20 * s), (cx + 10 * s, cy + 18 * s)], fill="#EF5350"),
        poly([(cx - 7 * s, cy + 19 * s), (cx, cy + 36 * s), (cx + 7 * s, cy + 19 * s)], fill="#FFB300")]


def dice(cx, cy, s=1.0, dots=5):
    items = [rect(cx - 18 * s, cy - 18 * s, 36 * s, 36 * s, fill="#FFFFFF", radius=8 * s, stroke="#90A4AE", width=2)]
    spots = {5: [(-9, -9), (9, -9), (0, 0), (-9, 9), (9, 9)], 3: [(-9, -9), (0, 0), (9, 9)]}[dots]
    for dx, dy in spots:
        items.append(circle(cx + dx * s, cy + dy * s, 3.6 * s, fill="#E53935"))
    return items


def menu_button(colour, pictures, arabic_label, western_label, radius=72, label_size=40, label_y=26):
    """A two-state round button: the same picture, its numerals in each numeral style."""
    box = [-radius + 8, label_y - 26, 2 * radius - 16, 52]
    return {"frames": 2, "stops": [1, 2], "art": round_button_art(radius, colour) + pictures,
            "children": [label(arabic_label, box, label_size, frames=(1, 1)), label(western_label, box, label_size, frames=(2, 2))]}


# A caption's slot: narrower than the 180 between two buttons' centres, two lines high for the longer captions.
CAPTION_SLOT = [-86, -14, 172, 60]


def caption(scene, value, x, y, size=24, colour="#1D3557"):
    t = text(value, CAPTION_SLOT, size, colour, "#FFFFFF", 4)
    t["wrap"] = True
    place(scene, None, text=t, x=x, y=y, mouse=False)


# ---- shared symbols --------------------------------------------------------------------------

SYMBOLS["sh_Sky"] = {"shape": sky_backdrop()}
SYMBOLS["sh_Room"] = {"shape": room_backdrop()}
SYMBOLS["sh_BackButton"] = {"art": round_button_art(32, "#3A86FF") + [arrow_art("left", s=1.05)]}
SYMBOLS["sh_CloseButton"] = {"art": round_button_art(26, "#FF5A5F") + [
    path("M-10 -10 L10 10 M10 -10 L-10 10", stroke="#FFFFFF", width=7, cap="round")]}

title_stars = [star(-190, -6, 22, "#FFD23F", stroke="#F4A300", width=3), star(190, -6, 22, "#FFD23F", stroke="#F4A300", width=3)]
SYMBOLS["sh_Title"] = {"art": title_stars, "children": [
    {"text": text(Message("title"), [-170, -40, 340, 80], 62, "#FF5A5F", "#FFFFFF", 8)}]}

# The numeral-style switch: the lit half shows the style in use.
def toggle_art(arabic_on):
    on_colour, off_colour = "#FF9F1C", "#FFFFFF"
    items = [rect(-92, -28, 184, 62, fill="#00000033", radius=31), rect(-96, -34, 192, 68, fill="#FFFFFF", radius=34),
             rect(-90, -28, 180, 56, fill="#E3F2FD", radius=28)]
    x = -44 if arabic_on else 44
    items.append(rect(x - 44, -26, 88, 52, fill=linear(0, -26, 0, 26, (0, lighter(on_colour, 0.3)), (1, on_colour)), radius=26))
    return items


SYMBOLS["sh_StyleToggle"] = {"frames": 2, "stops": [1, 2], "children": [
    {"shape": toggle_art(True), "from": 1, "to": 1},
    {"shape": toggle_art(False), "from": 2, "to": 2},
    {"text": text("١٢٣", [-88, -24, 88, 48], 30, "#FFFFFF", "#B35C00", 3), "from": 1, "to": 1, "mouse": False},
    {"text": text("123", [0, -24, 88, 48], 30, "#5C6B80", None), "from": 1, "to": 1, "mouse": False},
    {"text": text("١٢٣", [-88, -24, 88, 48], 30, "#5C6B80", None), "from": 2, "to": 2, "mouse": False},
    {"text": text("123", [0, -24, 88, 48], 30, "#FFFFFF", "#B35C00", 3), "from": 2, "to": 2, "mouse": False},
]}

# ---- start-up frame --------------------------------------------------------------------------

place("Start", None, "sh_Sky")
place("Start", None, "sh_Title", x=400, y=200)

# ---- home screen -----------------------------------------------------------------------------

H = "Scene_MAin"
place(H, None, "sh_Sky", x=0, y=0)
place(H, None, "sh_Title", x=400, y=82)
SYMBOLS["sh_HomeNumbers"] = menu_button("#3A86FF", [rect(-46, -50, 92, 40, fill="#FFFFFF44", radius=12)] + apple(-26, -30, 0.9) + apple(6, -32, 0.9) + apple(36, -28, 0.8), "١٢٣", "123", radius=84, label_size=46, label_y=28)
SYMBOLS["sh_HomeSums"] = menu_button("#8338EC", [circle(-30, -30, 14, fill="#FFD23F"), circle(30, -30, 14, fill="#3BCEAC"),
                                                 path("M-6 -30 L6 -30 M0 -36 L0 -24", stroke="#FFFFFF", width=5, cap="round")],
                                     "١+٢", "1+2", radius=84, label_size=46, label_y=28)
place(H, "button_1", "sh_HomeNumbers", x=260, y=268, button=True)
place(H, "button_2", "sh_HomeSums", x=540, y=268, button=True)
place(H, "Englsh_Num", "sh_StyleToggle", x=400, y=392, button=True)
place(H, "button_x", "sh_CloseButton", x=752, y=44, button=True)
place(H, "button_settings", "st_Gear", x=48, y=44, button=True)  # the grown-ups' settings (tools/content/gate.py)
place(H, "ExitClipe", "Symbol3copy27_59", x=400, y=240, visible=False)

# ---- menus -----------------------------------------------------------------------------------

def menu_scene(scene, buttons, with_close):
    place(scene, None, "sh_Sky")
    for name, sym, x, y, cap in buttons:
        place(scene, name, sym, x=x, y=y, button=True)
        caption(scene, cap, x, y + 100, 22)
    place(scene, "button_back", "sh_BackButton", x=52, y=44, button=True)
    if with_close:
        place(scene, "button_x", "sh_CloseButton", x=752, y=44, button=True)
        place(scene, "ExitClipe", "Symbol3copy16_108", x=400, y=240, visible=False)


SYMBOLS["sh_M1Board"] = menu_button("#3A86FF", [rect(-44, -52, 88, 44, fill="#FFFFFF", radius=10)] + [
    rect(-40 + 22 * i, -48 + 20 * j, 18, 16, fill=c, radius=4) for i, j, c in ((0, 0, "#FF5A5F"), (1, 0, "#FFD23F"), (2, 0, "#3BCEAC"), (3, 0, "#8338EC"), (0, 1, "#FF9F1C"), (1, 1, "#3A86FF"), (2, 1, "#FF70A6"), (3, 1, "#8AC926"))],
    "١ ٢ ٣", "1 2 3", label_size=34)
SYMBOLS["sh_M1Write"] = menu_button("#FF9F1C", pencil(0, -30, 0.9), "٥", "5", label_size=44)
SYMBOLS["sh_M1Count"] = menu_button("#3BCEAC", apple(-28, -30, 0.85) + apple(2, -34, 0.85) + apple(32, -28, 0.85), "٣", "3", label_size=44)
SYMBOLS["sh_M1Rocket"] = menu_button("#8338EC", rocket(0, -30, 0.8), "٤ ؟ ٦", "4 ? 6", label_size=34)
menu_scene("Scene_MAin1", [
    ("button_1", "sh_M1Board", 130, 220, Message("menu.numbers")),
    ("button_6", "sh_M1Write", 310, 220, Message("menu.write")),
    ("button_8", "sh_M1Count", 490, 220, Message("menu.count")),
    ("button_9", "sh_M1Rocket", 670, 220, Message("menu.rocket")),
], False)

SYMBOLS["sh_M2Add"] = menu_button("#FF5A5F", [circle(-26, -32, 12, fill="#FFD23F"), circle(26, -32, 12, fill="#FFD23F"), path("M-7 -32 L7 -32 M0 -39 L0 -25", stroke="#FFFFFF", width=5, cap="round")], "١+٢", "1+2", label_size=38)
SYMBOLS["sh_M2Sub"] = menu_button("#3A86FF", [circle(-26, -32, 12, fill="#3BCEAC"), circle(26, -32, 12, fill="#3BCEAC", alpha=0.35), path("M-7 -32 L7 -32", stroke="#FFFFFF", width=5, cap="round")], "٣−١", "3−1", label_size=38)
SYMBOLS["sh_M2RandomAdd"] = menu_button("#FF9F1C", dice(-22, -30, 0.9) + dice(22, -30, 0.9, 3), "؟+؟", "?+?", label_size=38)
SYMBOLS["sh_M2RandomSub"] = menu_button("#8AC926", dice(-22, -30, 0.9, 3) + dice(22, -30, 0.9), "؟−؟", "?−?", label_size=38)
menu_scene("Scene_MAin2", [
    ("button_2", "sh_M2Add", 130, 220, Message("menu.add")),
    ("button_3", "sh_M2Sub", 310, 220, Message("menu.take_away")),
    ("button_4", "sh_M2RandomAdd", 490, 220, Message("menu.surprise_add")),
    ("button_5", "sh_M2RandomSub", 670, 220, Message("menu.surprise_take_away")),
], True)

# Where the answer-choice exercise's steering point starts on every home entry: the place of the row's answer.
# The language of the texts in each numeral style (Arabic-Indic, Western): the catalogues of messages.py.
TABLES = {"numeral_frames": [[ARABIC_FRAME, WESTERN_FRAME]], "style_languages": [["ar", "en"]], "answer_home_position": [[CHOICE_SLOTS[3], 400]]}

write_json("shell.json", {"symbols": SYMBOLS, "placements": PLACEMENTS, "tables": TABLES})
