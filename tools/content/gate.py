"""Generates assets/gate.json: the grown-ups' gate (four digits named in words, tapped on ten shuffled keys; a
cancel) and the grown-ups' settings panel with the gear that opens it. The app shows both over the screen, laid
out right to left for an Arabic interface."""

import math

from lib import *

SYMBOLS = {}
NAVY = PALETTE["navy"]
CREAM = "#FFF8E7"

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

# Ten keys in two rows of five; the app shows a shuffled digit on each and writes the task in words above them.
KEY_R = 38
KEY_XS = (-192, -96, 0, 96, 192)
KEY_YS = (34, 120)

SYMBOLS["gt_Digit"] = numeral_clip(44, "#FFFFFF", outline="#0B3C8C", box=[-34, -30, 68, 60], max_value=9)
SYMBOLS["gt_Key"] = {"art": round_button_art(KEY_R, "#3A86FF"),
                     "children": [{"name": "digit", "symbol": "gt_Digit", "y": 2, "mouse": False}]}
SYMBOLS["gt_Cancel"] = cross_button("#FF5A5F")

GATE_CARD = (-270, -200, 540, 400)


def gate_symbol():
    """Frame 1 is laid out right to left (for an Arabic interface), frame 2 left to right; the keys run from the
    reading side, the padlock stands at the start of the title and the cancel at its end."""
    children = []
    art = card_art(*GATE_CARD)
    for frame, sign in ((1, -1), (2, 1)):
        span = {"from": frame, "to": frame}
        children.append({"shape": padlock(sign * -218, -154, 0.8), "mouse": False} | span)
        children.append({"name": "gate_cancel", "symbol": "gt_Cancel", "x": sign * 232, "y": -164, "button": True} | span)
        for slot in range(10):
            x, y = KEY_XS[slot % 5], KEY_YS[slot // 5]
            children.append({"name": "gate_key_%d" % slot, "symbol": "gt_Key", "x": sign * x, "y": y, "button": True} | span)
    children += [label_child(Message("gate.title"), [-170, -184, 340, 44], 32, "#FFFFFF", NAVY),
                 {"name": "gate_task", "text": text("", [-246, -128, 492, 84], 23, NAVY, bold=True) | {"wrap": True}, "mouse": False}]
    return {"frames": 2, "stops": [1, 2], "art": art, "children": children}


SYMBOLS["gt_Gate"] = gate_symbol()


# ---- the settings -----------------------------------------------------------------------------

def switch_art(on, sign=1):
    """A switch; `sign` -1 mirrors it for a right-to-left layout (on: the knob at the end of the reading)."""
    track = "#3BCEAC" if on else "#C9D3DF"
    knob_x = sign * (20 if on else -20)
    items = [rect(-42, -20, 84, 44, fill="#00000026", radius=22),
             rect(-44, -24, 88, 48, fill="#FFFFFF", radius=24),
             rect(-40, -20, 80, 40, fill=linear(0, -20, 0, 20, (0, lighter(track, 0.3)), (1, track)), radius=20),
             circle(knob_x, 0, 16, fill="#FFFFFF", stroke="#00000022", width=1.5)]
    if on:
        mx = -sign * 20
        items.append(path("M%s 0 L%s 6 L%s -6" % (mx - 8, mx - 2, mx + 8), stroke="#FFFFFF", width=4, cap="round", join="round"))
    else:
        mx = -sign * 21
        items.append(path("M%s -5 L%s 5 M%s -5 L%s 5" % (mx - 5, mx + 5, mx + 5, mx - 5), stroke="#8D99AE", width=4, cap="round"))
    return items


# Frame 1: on; frame 2: off. st_Switch reads left to right, st_SwitchRtl right to left.
for symbol, sign in (("st_Switch", 1), ("st_SwitchRtl", -1)):
    SYMBOLS[symbol] = {"frames": 2, "stops": [1, 2], "children": [
        {"shape": switch_art(True, sign), "from": 1, "to": 1}, {"shape": switch_art(False, sign), "from": 2, "to": 2}]}


def level_frame(v, sign=1):
    items = []
    for i in range(VOLUME_STEPS):
        h = 10 + 2.4 * i
        x = sign * (-60 + i * 12) - (9 if sign < 0 else 0)
        lit = i < v
        items.append(rect(x, 16 - h, 9, h, fill="#FF9F1C" if lit else "#DCE6F2", radius=3))
    return items


# Frame v + 1 shows the volume v of VOLUME_STEPS, growing in the reading direction.
for symbol, sign in (("st_Level", 1), ("st_LevelRtl", -1)):
    SYMBOLS[symbol] = {"frames": VOLUME_STEPS + 1, "stops": list(range(1, VOLUME_STEPS + 2)), "children": [
        {"shape": level_frame(v, sign), "from": v + 1, "to": v + 1, "mouse": False} for v in range(VOLUME_STEPS + 1)]}


def choice_pill(label, size=17, direction=None, w=92):
    """One choice of a row of choices: frame 1 chosen, frame 2 not."""
    h = w / 2
    def look(chosen):
        fill = "#3A86FF" if chosen else "#FFFFFF"
        return [rect(-h + 2, -19, w - 4, 42, fill="#00000022", radius=20),
                rect(-h, -21, w, 42, fill=fill, stroke="#3A86FF", width=3, radius=21)]
    t = text(label, [-h, -18, w, 36], size, "#FFFFFF", bold=True)
    t2 = text(label, [-h, -18, w, 36], size, "#3A86FF", bold=True)
    if direction:
        t["direction"] = t2["direction"] = direction
    return {"frames": 2, "stops": [1, 2], "children": [
        {"shape": look(True), "from": 1, "to": 1}, {"shape": look(False), "from": 2, "to": 2},
        {"text": t, "from": 1, "to": 1, "mouse": False}, {"text": t2, "from": 2, "to": 2, "mouse": False}]}


# The interface language: as the numerals, or one chosen; each language's name is written in that language.
LANGUAGE_CHOICES = (("set_language_numerals", "st_LanguageNumerals", choice_pill(Message("settings.language.numerals"), 15)),
                    ("set_language_ar", "st_LanguageAr", choice_pill("العربية", 19, "rtl")),
                    ("set_language_en", "st_LanguageEn", choice_pill("English", 17, "ltr")))
for _, symbol, definition in LANGUAGE_CHOICES:
    SYMBOLS[symbol] = definition

# The soft end of play: no limit, or 10, 20 or 30 minutes; the minutes in each direction's digits.
PLAY_TIME_CHOICES = ((0, "set_play_off"), (10, "set_play_10"), (20, "set_play_20"), (30, "set_play_30"))
SYMBOLS["st_PlayOff"] = choice_pill(Message("settings.play_time.off"), 15, w=84)
for minutes, _ in PLAY_TIME_CHOICES[1:]:
    SYMBOLS["st_Play%d" % minutes] = choice_pill(str(minutes), 18, "ltr", w=56)
    SYMBOLS["st_Play%dRtl" % minutes] = choice_pill(arabic_digits(minutes), 18, "rtl", w=56)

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


def moon_icon(cx, cy, s=1.0):
    return [path("M%s %s a%s %s 0 1 0 %s %s a%s %s 0 1 1 %s %s z" % (r(cx + 6 * s), r(cy - 16 * s), r(16 * s), r(16 * s), r(10 * s), r(28 * s),
                                                                r(12 * s), r(12 * s), r(-10 * s), r(-28 * s)), fill="#FFD23F", stroke="#F4A300", width=2)]


def globe_icon(cx, cy):
    return [circle(cx, cy, 16, fill="#8ED6FF", stroke="#00B4D8", width=3),
            path("M%s %s h32 M%s %s q-12 16 0 32 M%s %s q12 16 0 32" % (cx - 16, cy, cx, cy - 16, cx, cy - 16),
                 stroke="#00B4D8", width=2.5)]


def screen_icon(cx, cy):
    items = [rect(cx - 17, cy - 13, 34, 26, fill="#8ED6FF", stroke="#00B4D8", width=3, radius=5)]
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        x, y = cx + sx * 10, cy + sy * 6
        items.append(path("M%s %s h%s M%s %s v%s" % (x, y, -sx * 7, x, y, -sy * 6), stroke="#FFFFFF", width=3, cap="round"))
    return items


def calm_icon(cx, cy):
    """A leaf, still on its stem."""
    return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (cx - 14, cy + 14, cx - 16, cy - 12, cx + 14, cy - 14, cx + 12, cy + 12, cx - 14, cy + 14),
                 fill="#8AC926", stroke=darker("#8AC926"), width=2, join="round"),
            path("M%s %s Q%s %s %s %s" % (cx - 10, cy + 10, cx, cy - 2, cx + 8, cy - 8), stroke="#FFFFFF", width=2.5, cap="round")]


def scan_icon(cx, cy, sign=1):
    """Two targets, the ring on the first and an arrow to the next, in the reading direction."""
    a, b = cx - sign * 9, cx + sign * 11
    return [rect(a - 11, cy - 11, 22, 22, fill="#FFFFFF", stroke="#FF9F1C", width=4, radius=6),
            rect(a - 5, cy - 5, 10, 10, fill="#3A86FF", radius=3),
            rect(b - 5, cy - 5, 10, 10, fill="#C9D3DF", radius=3),
            path("M%s %s L%s %s" % (cx + sign * 3, cy + 16, cx + sign * 15, cy + 16), stroke="#FF9F1C", width=3, cap="round"),
            path("M%s %s L%s %s L%s %s" % (cx + sign * 11, cy + 12, cx + sign * 15, cy + 16, cx + sign * 11, cy + 20),
                 stroke="#FF9F1C", width=3, cap="round", join="round")]


# The calm mode, off or on; the switch scan, off or a step of 1, 2 or 3 seconds.
CALM_CHOICES = ((False, "set_calm_off", "st_CalmOff"), (True, "set_calm_on", "st_CalmOn"))
SYMBOLS["st_CalmOff"] = choice_pill(Message("settings.off"), 15, w=64)
SYMBOLS["st_CalmOn"] = choice_pill(Message("settings.on"), 15, w=64)
SCAN_CHOICES = ((0, "set_scan_off"), (1, "set_scan_1"), (2, "set_scan_2"), (3, "set_scan_3"))
SYMBOLS["st_ScanOff"] = choice_pill(Message("settings.off"), 15, w=84)
for seconds, _ in SCAN_CHOICES[1:]:
    SYMBOLS["st_Scan%d" % seconds] = choice_pill(Message("settings.scan.%d" % seconds), 16, w=56)

# A row is one setting across the panel, or two side by side: (child name or None, icon, caption).
ROWS = [
    [("set_effects", note_icon, Message("settings.effects")), ("set_voices", voice_icon, Message("settings.voices"))],
    [(None, speaker_icon, Message("settings.volume"))],
    [("language", globe_icon, Message("settings.language"))],
    [("play_time", lambda cx, cy: moon_icon(cx, cy), Message("settings.play_time"))],
    [("set_gate", lambda cx, cy: padlock(cx, cy - 4, 0.7), Message("settings.gate")), ("calm", calm_icon, Message("settings.calm"))],
    [("scan", scan_icon, Message("settings.scan"))],
    # Last, so that a host without full screen, which leaves this row out, leaves no gap between the others.
    [("set_fullscreen", screen_icon, Message("settings.fullscreen"))],
]
ROW_Y0, ROW_STEP = -130, 51
# The rows span ROW_HALF either side of the middle; two settings in a row leave ROW_GAP between them.
ROW_HALF, ROW_GAP = 350, 8
# From a setting's start: its icon's centre and its caption's start; from its end: a switch's centre.
ICON_DX, CAPTION_DX, SWITCH_DX = 34, 66, 60
SETTINGS_CARD = (-380, -232, 760, 464)
# Icons drawn for one reading direction take the direction's sign.
SIGNED_ICONS = (scan_icon,)


def settings_symbol():
    """Frame 1 is laid out right to left (for an Arabic interface: icons on the right, switches on the left, the
    switches and the volume mirrored), frame 2 left to right; the app shows the frame of the language in use.
    Positions below are for left to right; frame 1 mirrors them."""
    art = card_art(*SETTINGS_CARD)
    children = [label_child(Message("settings.title"), [-250, -204, 500, 48], 30, "#FFFFFF", NAVY)]
    end = ROW_HALF
    for frame, sign in ((1, -1), (2, 1)):
        def at(child, x):
            return child | {"x": sign * x, "from": frame, "to": frame}

        rtl = sign < 0
        children.append(at({"name": "set_close", "symbol": "st_Close", "y": -180, "button": True}, end - 14))
        children.append(at({"name": "set_progress", "symbol": "st_ProgressButtonRtl" if rtl else "st_ProgressButton", "y": -180, "button": True}, 14 - end))
        for i, settings in enumerate(ROWS):
            y = ROW_Y0 + i * ROW_STEP
            half = (2 * end - ROW_GAP) / 2 if len(settings) == 2 else 2 * end
            for k, (name, icon, caption) in enumerate(settings):
                x0 = -end + k * (half + ROW_GAP)
                x1 = x0 + half
                row = rect(sign * x0 if not rtl else -x1, y - 23, half, 46, fill="#FFFFFF", radius=16, stroke="#E3EEF9", width=2)
                # The full-screen row is named, all of it, so that a host without full screen can leave it out.
                named = name == "set_fullscreen"
                if frame == 1 and not named:
                    art.append(row)
                elif frame == 1:
                    children.append({"name": name + "_row", "shape": [row], "mouse": False, "from": 1, "to": 2})
                icon_art = icon(0, y, sign) if icon in SIGNED_ICONS else icon(0, y)
                children.append(at({"shape": icon_art, "mouse": False} | ({"name": name + "_icon"} if named else {}), x0 + ICON_DX))
                if name in ("language", "play_time", "scan"):
                    width = 200
                elif name == "calm":
                    width = 136
                elif len(settings) == 2:
                    width = x1 - SWITCH_DX - 50 - (x0 + CAPTION_DX)
                else:
                    width = 300
                left = x0 + CAPTION_DX
                box = [left, y - 18, width, 36] if not rtl else [-left - width, y - 18, width, 36]
                size = 20 if len(settings) == 2 else 21
                children.append(label_child(caption, box, size, NAVY, align="left", name=name + "_caption" if named else None)
                                | {"from": frame, "to": frame})
                if name == "language":
                    for c, (child, symbol, _) in enumerate(LANGUAGE_CHOICES):
                        children.append(at({"name": child, "symbol": symbol, "y": y, "button": True}, x1 - 248 + c * 98))
                elif name == "play_time":
                    for c, (minutes, child) in enumerate(PLAY_TIME_CHOICES):
                        symbol = "st_PlayOff" if not minutes else "st_Play%d%s" % (minutes, "Rtl" if rtl else "")
                        children.append(at({"name": child, "symbol": symbol, "y": y, "button": True}, x1 - (252 if not minutes else 228 - c * 66)))
                elif name == "scan":
                    for c, (seconds, child) in enumerate(SCAN_CHOICES):
                        symbol = "st_Scan%s" % (seconds or "Off")
                        children.append(at({"name": child, "symbol": symbol, "y": y, "button": True}, x1 - (252 if not seconds else 228 - c * 66)))
                elif name == "calm":
                    for c, (_, child, symbol) in enumerate(CALM_CHOICES):
                        children.append(at({"name": child, "symbol": symbol, "y": y, "button": True}, x1 - 110 + c * 72))
                elif name:
                    children.append(at({"name": name, "symbol": "st_SwitchRtl" if rtl else "st_Switch", "y": y, "button": True}, x1 - SWITCH_DX))
                else:
                    children.append(at({"name": "set_volume_down", "symbol": "st_Minus", "y": y, "button": True}, x1 - 212))
                    children.append(at({"name": "set_volume_level", "symbol": "st_LevelRtl" if rtl else "st_Level", "y": y - 2, "mouse": False}, x1 - 116))
                    children.append(at({"name": "set_volume_up", "symbol": "st_Plus", "y": y, "button": True}, x1 - 22))
    # Shown when the browser or the disk refused to keep the last change (the style or a setting).
    children.append(label_child(Message("settings.not_saved"), [-290, 203, 580, 24], 15, "#D62828", name="set_not_saved")
                    | {"from": 1, "to": 2, "visible": False})
    return {"frames": 2, "stops": [1, 2], "art": art, "children": children}


SYMBOLS["st_Settings"] = settings_symbol()


# ---- the progress page ------------------------------------------------------------------------

def chart_icon(cx, cy, sign=1, colour="#FFFFFF"):
    """Three bars growing in the reading direction."""
    return [rect(cx + sign * (x - 12) - (6 if sign < 0 else 0), cy + 10 - h, 6, h, fill=colour, radius=2)
            for x, h in ((0, 10), (9, 17), (18, 24))]


SYMBOLS["st_ProgressButton"] = {"art": round_button_art(24, "#3A86FF") + chart_icon(0, -2)}
SYMBOLS["st_ProgressButtonRtl"] = {"art": round_button_art(24, "#3A86FF") + chart_icon(0, -2, -1)}

PG_GREEN = "#2A9D8F"
PG_ORANGE = "#F4A261"
PG_GREY = "#B8C4D2"


def mark_art(kind, done):
    """The lesson's mark is a round, the colouring page's a square: told apart by shape, done by a tick."""
    if kind == "lesson":
        base = circle(0, 0, 8, fill=PG_GREEN if done else "#FFFFFF", stroke=PG_GREEN if done else PG_GREY, width=2)
    else:
        base = rect(-8, -8, 16, 16, radius=3, fill=PG_ORANGE if done else "#FFFFFF", stroke=darker(PG_ORANGE) if done else PG_GREY, width=2)
    items = [base]
    if done:
        items.append(path("M-4 0 L-1 3 L4 -3", stroke="#FFFFFF", width=2.5, cap="round", join="round"))
    return items


for kind in ("lesson", "colour"):
    SYMBOLS["pg_Mark_" + kind] = {"frames": 2, "stops": [1, 2], "children": [
        {"shape": mark_art(kind, True), "from": 1, "to": 1, "mouse": False},
        {"shape": mark_art(kind, False), "from": 2, "to": 2, "mouse": False}]}


def bar_art(after, sign):
    """A bar 100 long from its start, grown in the reading direction; the answers after a mistake are striped."""
    x0 = 0 if sign > 0 else -100
    colour = PG_ORANGE if after else PG_GREEN
    items = [rect(x0, -8, 100, 16, fill=colour)]
    if after:
        for k in range(0, 100, 10):
            items.append(path("M%s 8 L%s -8" % (x0 + k, x0 + k + 8), stroke="#FFFFFF", width=2.5, alpha=0.55))
    return items


for after in (False, True):
    for sign, suffix in ((1, ""), (-1, "Rtl")):
        SYMBOLS["pg_Bar%s%s" % ("After" if after else "First", suffix)] = {"art": bar_art(after, sign)}

PG_CARD = (-392, -234, 784, 468)
PG_ACTIVITIES = ("fixed_addition", "fixed_subtraction", "random_addition", "random_subtraction", "quiz", "rocket")
PG_CELL0, PG_CELL_STEP = -342, 36
PG_ROW0, PG_ROW_STEP = -4, 28
PG_BAR_START = -128


def pill(label, colour, w, size=17, name=None):
    t = text(label, [-w / 2 + 6, -16, w - 12, 32], size, "#FFFFFF", bold=True)
    return {"art": pill_button_art(w, 40, colour), "children": [{"text": t, "mouse": False}]}


SYMBOLS["pg_Afresh"] = pill(Message("progress.afresh"), "#8D99AE", 170, 16)
SYMBOLS["pg_Forget"] = pill(Message("progress.forget"), "#E63946", 170, 17)
SYMBOLS["pg_Keep"] = pill(Message("progress.keep"), "#3A86FF", 170, 17)
SYMBOLS["pg_Confirm"] = {"art": [rect(-405, -245, 810, 490, fill="#1D355766"),
                                 rect(-236, -96, 480, 200, fill="#00000040", radius=30),
                                 rect(-240, -100, 480, 200, fill="#FFFFFF", radius=30, stroke="#E63946", width=3)],
                         "children": [{"text": text(Message("progress.confirm"), [-220, -84, 440, 90], 21, NAVY) | {"wrap": True}, "mouse": False},
                                      {"name": "pg_forget", "symbol": "pg_Forget", "x": -100, "y": 50, "button": True},
                                      {"name": "pg_keep", "symbol": "pg_Keep", "x": 100, "y": 50, "button": True}]}


def progress_symbol():
    """Frame 1 right to left (an Arabic interface), frame 2 left to right. The app writes the figures into the
    named texts, sets the marks and scales the bars."""
    art = card_art(*PG_CARD)
    art.append(rect(-372, -160, 744, 126, fill="#FFFFFF", radius=16, stroke="#E3EEF9", width=2))
    art.append(rect(-372, -26, 744, 210, fill="#FFFFFF", radius=16, stroke="#E3EEF9", width=2))
    art.append(rect(-372, 190, 744, 34, fill="#FFFFFF", radius=14, stroke="#E3EEF9", width=2))
    children = [label_child(Message("progress.title"), [-170, -224, 340, 44], 28, "#FFFFFF", NAVY)]
    for frame, sign in ((1, -1), (2, 1)):
        rtl = sign < 0
        span = {"from": frame, "to": frame}

        def box(x, y, w, h):
            return [x, y, w, h] if not rtl else [-x - w, y, w, h]

        def label(value, b, size, colour=NAVY, align="left", name=None, bold=True):
            return label_child(value, box(*b), size, colour, align=align, name=name, bold=bold) | span

        children.append({"name": "pg_close", "symbol": "st_Close", "x": sign * 352, "y": -202, "button": True} | span)
        children.append({"name": "pg_afresh", "symbol": "pg_Afresh", "x": sign * -290, "y": -202, "button": True} | span)
        # The numbers 1 to 20: the number, its lesson's mark, its colouring page's mark.
        children.append(label(Message("progress.numbers"), [-360, -158, 300, 24], 16))
        for n in range(1, 21):
            x = sign * (PG_CELL0 + PG_CELL_STEP * (n - 1))
            digits = arabic_digits(n) if rtl else str(n)
            children.append({"text": text(digits, [x - 17, -134, 34, 24], 17, NAVY, bold=True), "mouse": False} | span)
            children.append({"name": "pg_lesson_%d" % n, "symbol": "pg_Mark_lesson", "x": x, "y": -98, "mouse": False} | span)
            children.append({"name": "pg_colour_%d" % n, "symbol": "pg_Mark_colour", "x": x, "y": -74, "mouse": False} | span)
        children.append({"shape": mark_art("lesson", True), "x": sign * -342, "y": -48, "mouse": False} | span)
        children.append(label(Message("progress.counted"), [-326, -60, 300, 24], 15, bold=False))
        children.append({"shape": mark_art("colour", True), "x": sign * 20, "y": -48, "mouse": False} | span)
        children.append(label(Message("progress.coloured"), [36, -60, 320, 24], 15, bold=False))
        # The activities: answered, a bar of the right answers (first try, after a mistake), the most tries.
        children.append(label(Message("progress.activity"), [-360, -22, 160, 22], 14, "#5C6B80"))
        children.append(label(Message("progress.answered"), [-204, -22, 80, 22], 14, "#5C6B80", align="center"))
        children.append(label(Message("progress.most_tries"), [60, -22, 306, 22], 14, "#5C6B80"))
        for k, name in enumerate(PG_ACTIVITIES):
            y = PG_ROW0 + PG_ROW_STEP * k + 12
            children.append(label(Message("progress.activity." + name), [-360, y - 12, 164, 24], 15))
            children.append(label("", [-196, y - 12, 64, 24], 16, align="center", name="pg_answered_" + name))
            for part in ("First", "After"):
                children.append({"name": "pg_%s_%s" % (part.lower(), name), "symbol": "pg_Bar%s%s" % (part, "Rtl" if rtl else ""),
                                 "x": sign * PG_BAR_START, "y": y, "mouse": False} | span)
            children.append(label("", [60, y - 12, 306, 24], 15, name="pg_tries_" + name, bold=False))
        legend_y = PG_ROW0 + PG_ROW_STEP * len(PG_ACTIVITIES) + 8
        children.append({"shape": bar_art(False, sign), "x": sign * -360, "y": legend_y, "scaleX": 0.2, "mouse": False} | span)
        children.append(label(Message("progress.first_try"), [-334, legend_y - 11, 320, 22], 14, bold=False))
        children.append({"shape": bar_art(True, sign), "x": sign * 20, "y": legend_y, "scaleX": 0.2, "mouse": False} | span)
        children.append(label(Message("progress.after_mistake"), [46, legend_y - 11, 320, 22], 14, bold=False))
        # Tap-to-count and the time played.
        for k, name in enumerate(("tapped_twice", "unfinished", "days", "minutes")):
            children.append(label("", [-360 + 184 * k, 196, 180, 22], 14, name="pg_" + name, bold=False))
    children.append({"name": "pg_confirm", "symbol": "pg_Confirm", "visible": False})
    return {"frames": 2, "stops": [1, 2], "art": art, "children": children}


SYMBOLS["pg_Progress"] = progress_symbol()


# ---- the resting screen -----------------------------------------------------------------------

def rest_symbol():
    """A calm night over the whole screen when the play time a grown-up set is over; only the gate, from the small
    padlock, takes it away."""
    art = [rect(-405, -245, 810, 490, fill=linear(0, -240, 0, 240, (0, "#1D3557"), (1, "#3D5A80")))]
    for x, y, size in ((-300, -170, 9), (-180, -90, 6), (-60, -190, 7), (120, -140, 5), (250, -60, 8), (320, -180, 6),
                       (-330, 20, 5), (300, 60, 6), (-220, 120, 4), (200, 150, 5)):
        art.append(star(x, y, size, "#FFF3B0"))
    art += moon_icon(0, -70, 3.2)
    art.append(ellipse(0, 250, 520, 90, fill="#2A4668"))
    children = [label_child(Message("rest.title"), [-300, 10, 600, 60], 40, "#FFF8E7"),
                {"name": "rest_grown_ups", "symbol": "rs_GrownUps", "x": 0, "y": 150, "button": True},
                label_child(Message("gate.title"), [-120, 178, 240, 30], 16, "#C9D3DF")]
    return {"art": art, "children": children}


SYMBOLS["rs_GrownUps"] = {"art": round_button_art(24, "#5C6B80") + padlock(0, -2, 0.6)}
SYMBOLS["rs_Rest"] = rest_symbol()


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
