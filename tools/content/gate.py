"""Generates assets/gate.json: the grown-ups' gate (hold a button for three seconds while a ring fills; a cancel)
and the grown-ups' settings panel with the gear that opens it. The app shows both over the screen."""

import math

from lib import *

SYMBOLS = {}
NAVY = PALETTE["navy"]
CREAM = "#FFF8E7"

# Steps of the gate's ring: frame k + 1 shows k of RING_STEPS filled.
RING_STEPS = 30
RING_R = 64
VOLUME_STEPS = 10


def label_child(value, box, size, colour=NAVY, outline=None, align="center", bold=True, name=None):
    child = {"text": text(value, box, size, colour, outline, bold=bold, align=align), "mouse": False}
    if name:
        child["name"] = name
    return child


def card_art(x, y, w, h):
    return [rect(-405, -245, 810, 490, fill="#1D355799"),  # dims the screen and keeps taps off it
            rect(x + 4, y + 8, w, h, fill="#00000040", radius=38),
            rect(x, y, w, h, fill="#FFFFFF", radius=38),
            rect(x + 10, y + 10, w - 20, h - 20, fill=CREAM, radius=28)]


def padlock(cx, cy, s=1.0, colour="#FFB703"):
    return [path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (r(cx - 12 * s), r(cy - 2 * s), r(cy - 10 * s), r(12 * s), r(12 * s),
                                                        r(cx + 12 * s), r(cy - 10 * s), r(cy - 2 * s)),
                 stroke="#8D99AE", width=6 * s, cap="round"),
            rect(cx - 19 * s, cy - 4 * s, 38 * s, 30 * s, fill=colour, stroke=darker(colour), width=2.5 * s, radius=8 * s),
            circle(cx, cy + 8 * s, 4.5 * s, fill=darker(colour, 0.5)),
            rect(cx - 2 * s, cy + 9 * s, 4 * s, 9 * s, fill=darker(colour, 0.5), radius=2 * s)]


def cross_button(colour):
    return {"art": round_button_art(24, colour) + [path("M-9 -9 L9 9 M9 -9 L-9 9", stroke="#FFFFFF", width=7, cap="round")]}


def check_button(colour):
    return {"art": round_button_art(24, colour) + [
        path("M-11 1 L-3 9 L12 -8", stroke="#FFFFFF", width=7, cap="round", join="round")]}


# ---- the gate ---------------------------------------------------------------------------------

def ring_frame(k):
    items = [circle(0, 0, RING_R, stroke="#DCE6F2", width=12)]
    if k >= RING_STEPS:
        items.append(circle(0, 0, RING_R, stroke="#3BCEAC", width=12))
    elif k > 0:
        a = 2 * math.pi * k / RING_STEPS
        x, y = RING_R * math.sin(a), -RING_R * math.cos(a)
        items.append(path("M0 %s A%s %s 0 %d 1 %s %s" % (r(-RING_R), RING_R, RING_R, 1 if k * 2 > RING_STEPS else 0, r(x), r(y)),
                          stroke="#FF9F1C", width=12, cap="round"))
    return items


SYMBOLS["gt_Ring"] = {"frames": RING_STEPS + 1, "stops": list(range(1, RING_STEPS + 2)), "children": [
    {"shape": ring_frame(k), "from": k + 1, "to": k + 1, "mouse": False} for k in range(RING_STEPS + 1)]}


def pressing_hand():
    """A white hand pressing with its finger, pulses above the fingertip: the sign of "press and hold"."""
    line = "#1D4FA8"
    return [path("M-13 -34 Q 0 -44 13 -34", stroke="#FFFFFF", width=3.5, cap="round", alpha=0.8),
            path("M-20 -40 Q 0 -54 20 -40", stroke="#FFFFFF", width=3, cap="round", alpha=0.5),
            ellipse(-19, 10, 7, 11, fill="#FFFFFF", stroke=line, width=2),
            rect(-7, -28, 14, 36, fill="#FFFFFF", stroke=line, width=2, radius=7),
            rect(-17, -2, 34, 30, fill="#FFFFFF", stroke=line, width=2, radius=11),
            rect(-6, -26, 12, 30, fill="#FFFFFF", radius=6),
            path("M-6 6 V14 M2 6 V14 M10 6 V14", stroke="#C9D3DF", width=2, cap="round")]


SYMBOLS["gt_HoldButton"] = {"art": round_button_art(48, "#3A86FF") + pressing_hand()}
SYMBOLS["gt_Cancel"] = cross_button("#FF5A5F")

GATE_CARD = (-250, -190, 500, 380)
SYMBOLS["gt_Gate"] = {"art": card_art(*GATE_CARD) + padlock(-196, -140, 0.8), "children": [
    label_child(Message("gate.title"), [-170, -170, 340, 44], 32, "#FFFFFF", NAVY),
    label_child(Message("gate.hold"), [-230, -116, 460, 52], 18, NAVY),
    {"name": "gate_ring", "symbol": "gt_Ring", "x": 0, "y": 50, "mouse": False},
    {"name": "gate_hold", "symbol": "gt_HoldButton", "x": 0, "y": 50, "button": True},
    {"name": "gate_cancel", "symbol": "gt_Cancel", "x": 212, "y": -152, "button": True},
]}


# ---- the settings -----------------------------------------------------------------------------

def switch_art(on):
    track = "#3BCEAC" if on else "#C9D3DF"
    knob_x = 20 if on else -20
    items = [rect(-42, -20, 84, 44, fill="#00000026", radius=22),
             rect(-44, -24, 88, 48, fill="#FFFFFF", radius=24),
             rect(-40, -20, 80, 40, fill=linear(0, -20, 0, 20, (0, lighter(track, 0.3)), (1, track)), radius=20),
             circle(knob_x, 0, 16, fill="#FFFFFF", stroke="#00000022", width=1.5)]
    if on:
        items.append(path("M-28 0 L-22 6 L-12 -6", stroke="#FFFFFF", width=4, cap="round", join="round"))
    else:
        items.append(path("M16 -5 L26 5 M26 -5 L16 5", stroke="#8D99AE", width=4, cap="round"))
    return items


# Frame 1: on; frame 2: off.
SYMBOLS["st_Switch"] = {"frames": 2, "stops": [1, 2], "children": [
    {"shape": switch_art(True), "from": 1, "to": 1}, {"shape": switch_art(False), "from": 2, "to": 2}]}


def level_frame(v):
    items = []
    for i in range(VOLUME_STEPS):
        h = 10 + 2.4 * i
        x = -60 + i * 12
        lit = i < v
        items.append(rect(x, 16 - h, 9, h, fill="#FF9F1C" if lit else "#DCE6F2", radius=3))
    return items


# Frame v + 1 shows the volume v of VOLUME_STEPS.
SYMBOLS["st_Level"] = {"frames": VOLUME_STEPS + 1, "stops": list(range(1, VOLUME_STEPS + 2)), "children": [
    {"shape": level_frame(v), "from": v + 1, "to": v + 1, "mouse": False} for v in range(VOLUME_STEPS + 1)]}

SYMBOLS["st_Minus"] = {"art": round_button_art(20, "#3A86FF") + [path("M-8 0 L8 0", stroke="#FFFFFF", width=6, cap="round")]}
SYMBOLS["st_Plus"] = {"art": round_button_art(20, "#3A86FF") + [path("M-8 0 L8 0 M0 -8 L0 8", stroke="#FFFFFF", width=6, cap="round")]}
SYMBOLS["st_Close"] = check_button("#3BCEAC")


def note_icon(cx, cy):
    return [circle(cx - 6, cy + 9, 6, fill="#8338EC"), circle(cx + 10, cy + 5, 6, fill="#8338EC"),
            path("M%s %s V%s L%s %s V%s" % (cx, cy + 9, cy - 12, cx + 16, cy - 16, cy + 5), stroke="#8338EC", width=4, join="round")]


def voice_icon(cx, cy):
    return [path("M%s %s h28 a6 6 0 0 1 6 6 v14 a6 6 0 0 1 -6 6 h-16 l-8 8 v-8 h-4 a6 6 0 0 1 -6 -6 v-14 a6 6 0 0 1 6 -6 z"
                 % (cx - 14, cy - 16), fill="#FF70A6"),
            circle(cx - 6, cy - 3, 3, fill="#FFFFFF"), circle(cx + 3, cy - 3, 3, fill="#FFFFFF"), circle(cx + 12, cy - 3, 3, fill="#FFFFFF")]


def speaker_icon(cx, cy):
    return [poly([(cx - 16, cy - 6), (cx - 8, cy - 6), (cx + 2, cy - 14), (cx + 2, cy + 14), (cx - 8, cy + 6), (cx - 16, cy + 6)], fill="#3A86FF"),
            path("M%s %s q6 8 0 16" % (cx + 8, cy - 8), stroke="#3A86FF", width=3, cap="round"),
            path("M%s %s q10 14 0 28" % (cx + 13, cy - 14), stroke="#3A86FF", width=3, cap="round")]


def screen_icon(cx, cy):
    items = [rect(cx - 17, cy - 13, 34, 26, fill="#8ED6FF", stroke="#00B4D8", width=3, radius=5)]
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        x, y = cx + sx * 10, cy + sy * 6
        items.append(path("M%s %s h%s M%s %s v%s" % (x, y, -sx * 7, x, y, -sy * 6), stroke="#FFFFFF", width=3, cap="round"))
    return items


ROWS = [  # (child name or None, icon, caption)
    ("set_effects", note_icon, Message("settings.effects")),
    ("set_voices", voice_icon, Message("settings.voices")),
    (None, speaker_icon, Message("settings.volume")),
    ("set_gate", lambda cx, cy: padlock(cx, cy - 4, 0.7), Message("settings.gate")),
    # Last, so that a host without full screen, which leaves this row out, leaves no gap between the others.
    ("set_fullscreen", screen_icon, Message("settings.fullscreen")),
]
ROW_Y0, ROW_STEP = -108, 62
SETTINGS_CARD = (-330, -220, 660, 440)


def settings_symbol():
    """Frame 1 is laid out right to left for the Arabic-Indic style (icons on the right, switches on the left),
    frame 2 left to right for the Western one; the app shows the frame of the style in use."""
    art = card_art(*SETTINGS_CARD)
    children = [label_child(Message("settings.title"), [-250, -202, 500, 48], 30, "#FFFFFF", NAVY)]
    for frame, sign in ((1, -1), (2, 1)):
        def at(child, x):
            return child | {"x": sign * x, "from": frame, "to": frame}
        children.append(at({"name": "set_close", "symbol": "st_Close", "y": -176, "button": True}, 286))
        for i, (name, icon, caption) in enumerate(ROWS):
            y = ROW_Y0 + i * ROW_STEP
            row = rect(-300, y - 26, 600, 52, fill="#FFFFFF", radius=16, stroke="#E3EEF9", width=2)
            # The full-screen row is named, all of it, so that a host without full screen can leave it out.
            named = name == "set_fullscreen"
            if frame == 1 and not named:
                art.append(row)
            elif frame == 1:
                children.append({"name": name + "_row", "shape": [row], "mouse": False, "from": 1, "to": 2})
            children.append(at({"shape": icon(0, y), "mouse": False} | ({"name": name + "_icon"} if named else {}), -262))
            box = [-228, y - 18, 300, 36] if sign > 0 else [-72, y - 18, 300, 36]
            children.append(label_child(caption, box, 21, NAVY, align="left", name=name + "_caption" if named else None)
                            | {"from": frame, "to": frame})
            if name:
                children.append(at({"name": name, "symbol": "st_Switch", "y": y, "button": True}, 236))
            else:
                children.append(at({"name": "set_volume_down", "symbol": "st_Minus", "y": y, "button": True}, 88 if sign > 0 else 278))
                children.append(at({"name": "set_volume_level", "symbol": "st_Level", "y": y - 2, "mouse": False}, 184))
                children.append(at({"name": "set_volume_up", "symbol": "st_Plus", "y": y, "button": True}, 278 if sign > 0 else 88))
    # Shown when the browser or the disk refused to keep the last change (the style or a setting).
    children.append(label_child(Message("settings.not_saved"), [-290, 174, 580, 34], 18, "#D62828", name="set_not_saved")
                    | {"from": 1, "to": 2, "visible": False})
    return {"frames": 2, "stops": [1, 2], "art": art, "children": children}


SYMBOLS["st_Settings"] = settings_symbol()


def gear(rad_out, rad_in, teeth, colour):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rad = rad_out if i % 4 in (1, 2) else rad_in
        pts.append((rad * math.cos(a), rad * math.sin(a)))
    return [poly(pts, fill=colour), circle(0, 0, rad_in * 0.42, fill="#00B4D8")]


# The small gear on the home screen that opens the settings (through the gate).
SYMBOLS["st_Gear"] = {"art": round_button_art(22, "#00B4D8") + gear(15, 11, 8, "#FFFFFF")}

write_json("gate.json", {"symbols": SYMBOLS})
