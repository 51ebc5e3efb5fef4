"""Generates assets/exitpanel.json: the exit panel in both variants (a friendly "leave?" with big yes and no
for the child, three promotion slots for a parent) and the ad-wait clip placed on the series' closing screens."""

from lib import *

SYMBOLS = {}
PLACEMENTS = []

SKIN, SKIN_LINE = "#FFD2A6", "#D9965B"
NAVY = PALETTE["navy"]
LINK = "#1D5FBF"

# Panel coordinates: the panel is placed at the stage centre (400, 240), so the stage is -400..400 x -240..240.
CARD = (-378, -228, 756, 456)
SPLIT_Y = -16                  # between the child's question (above) and the promotions (below)
ROW_YS = (56, 110, 164)        # the three promotion rows
BOX_W, BOX_H = 96, 48          # picture placeholders (the bundled pictures are 192 x 96)
BOX_X = -300


def label_child(value, box, size, colour, outline=None, align="center", bold=True, name=None, wrap=False, **props):
    t = text(value, box, size, colour, outline, bold=bold, align=align)
    if wrap:
        t["wrap"] = True
    child = {"text": t}
    if name:
        child["name"] = name
    child.update(props)
    return child


# ---- the child's half: the question, yes and no, the waving boy and the pointing hand -----------

def boy_art():
    return [
        ellipse(0, 76, 40, 7, fill="#00000022"),
        rect(-19, 34, 15, 36, fill=NAVY, radius=6), rect(4, 34, 15, 36, fill=NAVY, radius=6),
        ellipse(-12, 72, 12, 6, fill="#FF5A5F"), ellipse(12, 72, 12, 6, fill="#FF5A5F"),
        path("M-22 -4 L-32 30", stroke=SKIN_LINE, width=12, cap="round"),
        path("M-22 -4 L-32 30", stroke=SKIN, width=9, cap="round"),
        rect(-26, -12, 52, 52, fill=linear(0, -12, 0, 40, (0, "#5EE0C0"), (1, "#2FB394")), radius=14),
        star(0, 12, 10, "#FFD23F", stroke="#F4A300", width=1.5),
        circle(0, -42, 30, fill=SKIN, stroke=SKIN_LINE, width=2),
        path("M-30 -46 C -30 -82 30 -82 30 -46 C 22 -62 6 -60 -4 -66 C -12 -58 -24 -58 -30 -46 Z", fill="#8D5524"),
        circle(-11, -40, 4, fill="#2B2D42"), circle(11, -40, 4, fill="#2B2D42"),
        circle(-10, -41.5, 1.4, fill="#FFFFFF"), circle(12, -41.5, 1.4, fill="#FFFFFF"),
        circle(-20, -30, 5, fill="#FF8A80", alpha=0.5), circle(20, -30, 5, fill="#FF8A80", alpha=0.5),
        path("M-10 -28 Q 0 -18 10 -28", stroke="#B23A00", width=3, cap="round"),
    ]


def waving_arm_art():
    """Drawn from the shoulder at (0, 0), so the tween's rotation swings it there."""
    return [path("M0 0 L16 -32", stroke=SKIN_LINE, width=12, cap="round"),
            path("M0 0 L16 -32", stroke=SKIN, width=9, cap="round"),
            circle(17, -36, 8.5, fill=SKIN, stroke=SKIN_LINE, width=2)]


SYMBOLS["xp_BoyArm"] = {"shape": waving_arm_art()}
SYMBOLS["xp_Boy"] = {"frames": 30, "art": boy_art(), "children": [
    {"symbol": "xp_BoyArm", "x": 22, "y": -4, "rotation": -25, "tween": [
        {"frame": 1, "rotation": -25, "ease": "inout"}, {"frame": 8, "rotation": 15, "ease": "inout"},
        {"frame": 15, "rotation": -25, "ease": "inout"}, {"frame": 22, "rotation": 15, "ease": "inout"},
        {"frame": 30, "rotation": -25}]}]}


def pointing_hand_art():
    """A hand pointing left (at the "no" button: stay and play)."""
    return [rect(-44, -7, 40, 13, fill=SKIN, stroke=SKIN_LINE, width=2, radius=6.5),
            rect(-8, -16, 34, 34, fill=SKIN, stroke=SKIN_LINE, width=2, radius=12),
            path("M-2 -6 L20 -6 M-2 4 L20 4", stroke=SKIN_LINE, width=1.5, cap="round"),
            ellipse(4, 18, 11, 6, fill=SKIN, stroke=SKIN_LINE, width=2),
            rect(24, -12, 14, 26, fill="#3A86FF", radius=5)]


SYMBOLS["xp_HandShape"] = {"shape": pointing_hand_art()}
SYMBOLS["xp_Hand"] = {"frames": 24, "children": [
    {"symbol": "xp_HandShape", "tween": [
        {"frame": 1, "x": 0, "ease": "inout"}, {"frame": 12, "x": -14, "ease": "inout"}, {"frame": 24, "x": 0}]}]}


def answer_button(colour, mark, caption):
    return {"art": round_button_art(50, colour) + mark, "children": [
        label_child(caption, [-60, 54, 120, 28], 24, NAVY, "#FFFFFF")]}


SYMBOLS["xp_Yes"] = answer_button("#3BCEAC", [path("M-22 2 L-6 18 L24 -16", stroke="#FFFFFF", width=13, cap="round", join="round")], Message("leave.yes"))
SYMBOLS["xp_No"] = answer_button("#FF5A5F", [path("M-16 -16 L16 16 M16 -16 L-16 16", stroke="#FFFFFF", width=13, cap="round")], Message("leave.no"))


# ---- the parent's half: three promotion rows and the developer page --------------------------

def picture_box_art():
    """The empty picture slot: a soft frame with a little landscape, all inside the box."""
    w, h = BOX_W, BOX_H
    return [rect(-w / 2, -h / 2, w, h, fill="#DCEFFF", radius=8),
            poly([(-w / 2 + 6, h / 2 - 6), (-16, -6), (0, 8), (14, -10), (w / 2 - 6, h / 2 - 6)], fill="#B9DDF7"),
            circle(w / 2 - 18, -h / 2 + 13, 6, fill="#FFE7A0")]


def load_arrow_art():
    # No shadow: the whole button stays inside the picture box, which the picture covers once it arrives.
    return round_button_art(18, "#FF9F1C", shadow=False) + [
        poly([(-5, -11), (5, -11), (5, -1), (11, -1), (0, 11), (-11, -1), (-5, -1)], fill="#FFFFFF", stroke="#00000033", width=1.5)]


SYMBOLS["xp_PictureBox"] = {"art": picture_box_art()}
SYMBOLS["xp_LoadArrow"] = {"art": load_arrow_art()}
SYMBOLS["xp_OurApps"] = {"art": pill_button_art(176, 36, "#3A86FF") + [
    rect(56, -9, 18, 16, fill="#FFFFFF", radius=3), path("M60 -9 Q 65 -17 70 -9", stroke="#FFFFFF", width=2.5, cap="round")],
    "children": [label_child(Message("leave.all_apps"), [-88, -16, 136, 32], 18, "#FFFFFF", "#1D4FA8")]}


def panel_art():
    x, y, w, h = CARD
    inner_top, inner_bottom = y + 10, y + h - 10
    sky = ("M%d %d H%d A26 26 0 0 1 %d %d V%d H%d V%d A26 26 0 0 1 %d %d Z"
           % (x + 36, inner_top, x + w - 36, x + w - 10, inner_top + 26, SPLIT_Y, x + 10, inner_top + 26, x + 36, inner_top))
    hill = "M%d %d C -200 %d 0 %d 180 %d S 330 %d %d %d V%d H%d Z" % (
        x + 10, SPLIT_Y - 34, SPLIT_Y - 58, SPLIT_Y - 22, SPLIT_Y - 40, SPLIT_Y - 54, x + w - 10, SPLIT_Y - 36, SPLIT_Y, x + 10)
    items = [
        rect(-405, -245, 810, 490, fill="#1D355799"),  # dims the screen and keeps taps off it
        rect(x + 4, y + 8, w, h, fill="#00000040", radius=38),
        rect(x, y, w, h, fill="#FFFFFF", radius=38),
        rect(x + 10, inner_top, w - 20, inner_bottom - inner_top, fill="#FFF8E7", radius=28),
        path(sky, fill=linear(0, inner_top, 0, SPLIT_Y, (0, "#6EC6FF"), (1, "#D6F1FF"))),
        path(hill, fill="#9BE07A"),
        rect(x + 10, SPLIT_Y - 3, w - 20, 6, fill="#FFFFFF"),
    ]
    items += cloud(-150, -178, 0.42) + cloud(150, -192, 0.34)
    items += [circle(306, -170, 24, fill=radial(300, -176, 28, (0, "#FFF3B0"), (1, "#FFD23F"))),
              circle(298, -174, 2.5, fill="#B35C00"), circle(314, -174, 2.5, fill="#B35C00"),
              path("M298 -163 Q 306 -156 314 -163", stroke="#B35C00", width=2.5, cap="round")]
    for row_y in ROW_YS:
        items.append(rect(-356, row_y - 26, 712, 52, fill="#FFFFFF", radius=14, stroke="#E3EEF9", width=2))
    return items


def panel_symbol():
    children = [
        label_child(Message("leave.question"), [-200, -216, 400, 52], 46, "#FFFFFF", NAVY, name=None, mouse=False, y=0),
        {"name": "boyMovie", "symbol": "xp_Boy", "x": -268, "y": -98},
        {"name": "button_yes", "symbol": "xp_Yes", "x": -75, "y": -104, "button": True},
        {"name": "button_No", "symbol": "xp_No", "x": 75, "y": -104, "button": True},
        {"name": "playHand", "symbol": "xp_Hand", "x": 196, "y": -104, "mouse": False},
        label_child(Message("leave.grown_ups"), [-356, -4, 420, 28], 18, NAVY, align="left", mouse=False),
        {"name": "ourApps1", "symbol": "xp_OurApps", "x": 262, "y": 10, "button": True},
    ]
    for n, row_y in enumerate(ROW_YS, start=1):
        children.append({"name": "demo%dAx" % n, "symbol": "xp_PictureBox", "x": BOX_X, "y": row_y, "button": True})
        children.append({"name": "btnLoad%dAx" % n, "symbol": "xp_LoadArrow", "x": BOX_X, "y": row_y, "button": True})
        children.append(label_child("", [-238, row_y - 24, 586, 48], 16, LINK, align="left", bold=False, name="textA%d" % n, wrap=True))
    children.append(label_child("", [-350, 193, 700, 22], 13, "#5C6B80", bold=False, name="infoBox", mouse=False))
    # Frame 1 shows for one tick only, and the panel is placed hidden; frame 2's set-up hides and stops it.
    return {"frames": 2, "actions": [2], "art": panel_art(), "children": children}


# Home carries 27_59 (the banner stays hidden there); menu 2 carries 16_108, whose "no" shows the banner again.
SYMBOLS["Symbol3copy16_108"] = panel_symbol()
SYMBOLS["Symbol3copy27_59"] = panel_symbol()


# ---- the ad-wait clip: a short, gentle pause before a full-screen advert ------------------------

def pause_art():
    return [circle(0, 0, 70, fill="#FFFFFF", alpha=0.9),
            star(0, -6, 46, "#FFD23F", stroke="#F4A300", width=4),
            circle(-11, -10, 4, fill="#7A4A00"), circle(11, -10, 4, fill="#7A4A00"),
            path("M-10 4 Q 0 13 10 4", stroke="#7A4A00", width=3.5, cap="round"),
            circle(-20, 50, 6, fill="#3A86FF"), circle(0, 50, 6, fill="#FF5A5F"), circle(20, 50, 6, fill="#3BCEAC")]


SYMBOLS["xp_PauseStar"] = {"shape": pause_art()}
# Frames 1-2 and 48-50 show nothing; "EXitPanelWait" (frame 50) is where the clip rests when no advert is loaded.
# With one loaded, a small smiling star fades in at a corner before the advert, leaving the reward in view;
# taps pass through it, and leaving the screen takes the clip (and the advert) away.
SYMBOLS["SymbolWitePcopy2_106"] = {"frames": 50, "labels": {"EXitPanelWait": 50}, "actions": [2, 18, 48], "children": [
    {"symbol": "xp_PauseStar", "from": 3, "to": 47, "x": 730, "y": 410, "scale": 0.2, "alpha": 0, "mouse": False,
     "tween": [{"frame": 3, "scale": 0.2, "alpha": 0, "ease": "out"}, {"frame": 12, "scale": 0.62, "alpha": 1}]},
]}

# The closing screens of the series: a natural break for a child.
for scene, frame in (("Scene_2", 100), ("Scene_3", 100), ("Scene_4", 100), ("Scene_5", 100), ("Scene_9", 100), ("Scene_8", 500)):
    PLACEMENTS.append({"scene": scene, "name": "waitPanelS", "symbol": "SymbolWitePcopy2_106", "from": frame, "to": frame, "x": 0, "y": 0})

write_json("exitpanel.json", {"symbols": SYMBOLS, "placements": PLACEMENTS})
