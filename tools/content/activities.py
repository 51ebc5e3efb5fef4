"""What an activity declares about itself, and where the content generators find every activity.

An activity is a folder of the repository with an `activity.py` that sets ACTIVITY to an Activity: its scenes (in
timeline order), its menu entries (which menu, the button's art, its caption's message key, what it opens), the
messages its texts use, and its content generator (a script in the same folder that writes assets/<folder>.json).
The manifest's scene list, the menus and the message catalogues are built from these declarations."""

import os
import runpy

from lib import *

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The two menus (the shell places them; the home screen's button_1 and button_2 open them).
MENU_1 = "Scene_MAin1"
MENU_2 = "Scene_MAin2"

# How a menu button enters its scene: the playhead plays on from local frame 1, or stands there.
PLAY = "play"
STOP = "stop"

# A menu holds this many buttons in one row; four fit at full size, five or six smaller.
MENU_CAPACITY = 6


class ContentError(Exception):
    """A declaration that cannot be built; the message says which activity and what to change."""


class Scene:
    """A scene of the root timeline: its name, its frame count and, if the scene's own file does not say it, the
    frames whose entry action code binds and its labels."""

    def __init__(self, name, frames, actions=None, labels=None):
        self.name, self.frames, self.actions, self.labels = name, frames, actions, labels

    def manifest_entry(self):
        entry = {"name": self.name, "frames": self.frames}
        if self.actions:
            entry["actions"] = list(self.actions)
        if self.labels:
            entry["labels"] = dict(self.labels)
        return entry


class Menu:
    """A menu screen: its scene, the name of its back button's handler, and whether it has the close button."""

    def __init__(self, scene, back_handler, close=False):
        self.scene, self.back_handler, self.close = scene, back_handler, close


class MenuEntry:
    """A button on a menu that opens one of the activity's scenes.

    menu: MENU_1 or MENU_2. button: the button's instance name on that menu (unique there). handler: the name of
    its click handler. opens: the scene it jumps to (local frame 1), or a pair (scene in the Arabic-Indic style,
    scene in the Western style). playback: PLAY or STOP. symbol: the name of the button's symbol. art: the
    symbol, a two-state button (menu_button below). caption: the message key of the text under it."""

    def __init__(self, menu, button, handler, opens, playback, symbol, art, caption):
        self.menu, self.button, self.handler, self.playback = menu, button, handler, playback
        self.opens = (opens, opens) if isinstance(opens, str) else tuple(opens)
        self.symbol, self.art, self.caption = symbol, art, caption


class Activity:
    """order: the activity's place; its scenes follow those of every activity with a lower order in the timeline,
    and its buttons stand to the right of theirs on a menu. scenes: its Scenes in timeline order. content: the file
    name of its content generator in its folder, which writes assets/<folder>.json (None: no file of its own).
    menu: its MenuEntries. messages: {key: (Arabic, English)} for the texts its content and captions use.
    menus: the Menus it places (the shell's)."""

    def __init__(self, order, scenes, content=None, menu=(), messages=None, menus=()):
        self.order, self.scenes, self.content = order, list(scenes), content
        self.menu, self.messages, self.menus = list(menu), dict(messages or {}), list(menus)
        self.folder = None
        self.name = None

    @property
    def content_file(self):
        """The file its generator writes, relative to assets/."""
        return self.name + ".json"


# ---- finding the activities ------------------------------------------------------------------

_extra_folders = []
_found = None


def add_folders(folders):
    """Adds activity folders from outside the repository (a test's tiny activity) to those found in it."""
    global _found
    _extra_folders.extend(os.path.abspath(f) for f in folders)
    _found = None


def _folders():
    inside = [os.path.join(ROOT, name) for name in sorted(os.listdir(ROOT))
              if not name.startswith(".") and os.path.isfile(os.path.join(ROOT, name, "activity.py"))]
    return inside + _extra_folders


def _load(folder):
    declared = runpy.run_path(os.path.join(folder, "activity.py")).get("ACTIVITY")
    name = os.path.basename(folder.rstrip(os.sep))
    if not isinstance(declared, Activity):
        raise ContentError("%s/activity.py must set ACTIVITY to an Activity(...)" % name)
    declared.folder, declared.name = folder, name
    if declared.content and not os.path.isfile(os.path.join(folder, declared.content)):
        raise ContentError("%s: its content generator %s is not in its folder" % (name, declared.content))
    return declared


def all_activities():
    """Every activity, in their order (the shell first)."""
    global _found
    if _found is None:
        found = sorted((_load(f) for f in _folders()), key=lambda a: a.order)
        _check(found)
        _found = found
    return _found


def _check(found):
    names, orders, scenes, menus, buttons = {}, {}, {}, {}, {}
    for a in found:
        if a.name in names:
            raise ContentError("two activities are named %s (%s and %s); if yours copies the example of tests/app/stars, give it a name, "
                               "scenes and buttons of its own" % (a.name, names[a.name], a.folder))
        names[a.name] = a.folder
        if a.order in orders:
            raise ContentError("%s and %s have the same order %s; give %s a number no other activity has" % (orders[a.order], a.name, a.order, a.name))
        orders[a.order] = a.name
        for s in a.scenes:
            if s.name in scenes:
                raise ContentError("the scene %s is declared by both %s and %s" % (s.name, scenes[s.name], a.name))
            scenes[s.name] = a.name
        for m in a.menus:
            menus[m.scene] = m
    for a in found:
        own = {s.name for s in a.scenes}
        for e in a.menu:
            if e.menu not in menus:
                raise ContentError("%s: its button %s is for %s, which is not a menu (MENU_1 or MENU_2)" % (a.name, e.button, e.menu))
            if e.playback not in (PLAY, STOP):
                raise ContentError("%s: the button %s needs playback PLAY or STOP" % (a.name, e.button))
            for scene in e.opens:
                if scene not in own:
                    raise ContentError("%s: the button %s opens %s, which %s does not declare among its scenes" % (a.name, e.button, scene, a.name))
            if e.button in ("button_back", "button_x") or (e.menu, e.button) in buttons:
                raise ContentError("%s: the button name %s is taken on %s" % (a.name, e.button, e.menu))
            buttons[(e.menu, e.button)] = a.name
            if not isinstance(e.caption, str):
                raise ContentError("%s: the caption of %s must be a message key (a text)" % (a.name, e.button))
    for scene in menus:
        count = sum(1 for (menu, _button) in buttons if menu == scene)
        if count > MENU_CAPACITY:
            raise ContentError("%s has %d buttons; it holds %d: put the new button on the other menu" % (scene, count, MENU_CAPACITY))


def menus():
    """Every menu, in the order of the activities that place them."""
    return [m for a in all_activities() for m in a.menus]


def menu_entries(menu):
    """The buttons of a menu, left to right: by their activity's order, then in the order each declares them."""
    return [e for a in all_activities() for e in a.menu if e.menu == menu]


def scenes():
    """The root timeline's scenes in order."""
    return [s for a in all_activities() for s in a.scenes]


# ---- the look of a menu button ---------------------------------------------------------------

def label(value, box, size, colour="#FFFFFF", outline=None, frames=None):
    child = {"text": text(value, box, size, colour, outline or "#00000066")}
    if frames:
        child["from"], child["to"] = frames
    child["mouse"] = False
    return child


def menu_button(colour, pictures, arabic_label, western_label, radius=72, label_size=40, label_y=26):
    """A two-state round button: the same picture, its numerals in each numeral style (frame 1 Arabic-Indic,
    frame 2 Western; the menus show the frame of the style in use)."""
    box = [-radius + 8, label_y - 26, 2 * radius - 16, 52]
    return {"frames": 2, "stops": [1, 2], "art": round_button_art(radius, colour) + pictures,
            "children": [label(arabic_label, box, label_size, frames=(1, 1)), label(western_label, box, label_size, frames=(2, 2))]}


# Little pictures for the buttons, drawn around (cx, cy) at scale s.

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
