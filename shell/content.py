"""Generates assets/shell.json: the start-up frame, the home screen and both menus, whose buttons are the menu
entries that the activities declare (tools/content/activities.py)."""

import activities
import messages
from activities import apple, menu_button
from lib import *

SYMBOLS = {}
PLACEMENTS = []


def place(scene, name, symbol=None, **props):
    PLACEMENTS.append(placement(scene, name, symbol, **props))


# A caption's slot: narrower than the 180 between two buttons' centres, two lines high for the longer captions.
CAPTION_SLOT = [-86, -14, 172, 60]


def caption(scene, value, x, y, size=24, colour="#1D3557", **props):
    t = text(value, CAPTION_SLOT, size, colour, "#FFFFFF", 4)
    t["wrap"] = True
    place(scene, None, text=t, x=x, y=y, mouse=False, **props)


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

# A menu's buttons stand in one row, centred, in the order activities.menu_entries gives. Up to four stand 180
# apart at full size; five or six share the same width (720 / n apart), drawn smaller by that factor.
MENU_ROW_Y = 220
FULL_SPACING = 180


def menu_row(count):
    """(x, scale) of each of `count` buttons of a menu."""
    spacing = FULL_SPACING if count <= 4 else 720 / count
    return [(whole(400 + spacing * (2 * i - (count - 1)) / 2), spacing / FULL_SPACING) for i in range(count)]


def whole(v):
    v = r(v)
    return int(v) if v == int(v) else v


def menu_scene(menu, catalogue):
    scene = menu.scene
    entries = activities.menu_entries(scene)
    place(scene, None, "sh_Sky")
    for entry, (x, scale) in zip(entries, menu_row(len(entries))):
        if entry.caption not in catalogue:
            raise activities.ContentError("the caption %r of the menu button %s is not a message key: declare it in the messages of its "
                                          "activity.py, in Arabic and in English" % (entry.caption, entry.button))
        if entry.symbol in SYMBOLS:
            raise activities.ContentError("the symbol %s of the menu button %s is taken" % (entry.symbol, entry.button))
        SYMBOLS[entry.symbol] = entry.art
        sized = {"scale": r(scale)} if scale != 1 else {}
        place(scene, entry.button, entry.symbol, x=x, y=MENU_ROW_Y, button=True, **sized)
        caption(scene, Message(entry.caption), x, whole(MENU_ROW_Y + 100 * scale), 22, **sized)
    place(scene, "button_back", "sh_BackButton", x=52, y=44, button=True)
    if menu.close:
        place(scene, "button_x", "sh_CloseButton", x=752, y=44, button=True)
        place(scene, "ExitClipe", "Symbol3copy16_108", x=400, y=240, visible=False)


CATALOGUE = messages.catalogue()
for m in activities.menus():
    menu_scene(m, CATALOGUE)

# Where the answer-choice exercise's steering point starts on every home entry: the place of the row's answer.
# The language of the texts in each numeral style (Arabic-Indic, Western): the catalogues of messages.py.
TABLES = {"numeral_frames": [[ARABIC_FRAME, WESTERN_FRAME]], "style_languages": [["ar", "en"]], "answer_home_position": [[CHOICE_SLOTS[3], 400]]}
# The menus the shell wires (scene, the back button's handler, whether it has the close button), and every menu
# button: its menu, its name, its handler, the scene it opens in each numeral style, play or stop.
TABLES["menus"] = [[m.scene, m.back_handler, m.close] for m in activities.menus()]
TABLES["menu_entries"] = [[m.scene, e.button, e.handler, e.opens[0], e.opens[1], e.playback]
                          for m in activities.menus() for e in activities.menu_entries(m.scene)]

write_json("shell.json", {"symbols": SYMBOLS, "placements": PLACEMENTS, "tables": TABLES})
