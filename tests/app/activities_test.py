#!/usr/bin/env python3
"""Activity declarations the content generators refuse, each with a message that says what to change, and the
menu row that five or six buttons share.

Each case is a small activity folder (an activity.py and a content.py) given to tools/content/make_all.py with
--activity, written into a temporary folder.

Usage: activities_test.py SOURCE_ROOT
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = sys.argv[1]

CONTENT = '''from lib import *
write_json("{name}.json", {{"placements": [placement("Scene_{name}", None, "sh_Sky")]}})
'''


def declaration(name, order=2000, caption='"menu.%s"', messages='{"menu.%s": ("نجمة", "Star")}', opens=None, button=None, menu="MENU_1",
                more_buttons=0):
    entries = []
    for k in range(1 + more_buttons):
        entries.append('MenuEntry(%s, button=%r, handler="fl_%s_%d", opens=%r, playback=PLAY, symbol="%s_Button_%d", '
                       'art=menu_button("#FF70A6", [], "٧", "7"), caption=%s)'
                       % (menu, button or "button_%s_%d" % (name, k), name, k, opens or "Scene_" + name, name, k, caption.replace("%s", name)))
    return ('from activities import *\n'
            'ACTIVITY = Activity(order=%d, scenes=[Scene("Scene_%s", 1)], menu=[%s], messages=%s, content="content.py")\n'
            % (order, name, ", ".join(entries), messages.replace("%s", name)))


# The buttons the app's own activities put on menu 1 (the committed content says).
with open(os.path.join(ROOT, "assets", "shell.json"), encoding="utf-8") as f:
    ON_MENU_1 = sum(1 for row in json.load(f)["tables"]["menu_entries"] if row[0] == "Scene_MAin1")

# (what is wrong, the declaration, a part of the message)
REFUSED = [
    ("a caption that is a text, not a message key", declaration("a", caption='"Stars"'), "is not a message key"),
    ("a message with its English text only", declaration("b", messages='{"menu.%s": "Star"}'), "in Arabic and in English"),
    ("a button that opens another activity's scene", declaration("c", opens="Scene_9"), "does not declare"),
    ("the order of an existing activity", declaration("d", order=50), "the same order 50"),
    ("a button name menu 1 uses already", declaration("e", button="button_9"), "is taken on Scene_MAin1"),
    ("a menu that does not exist", declaration("f", menu='"Scene_MAin3"'), "is not a menu"),
    ("a seventh button on menu 1", declaration("g", more_buttons=6 - ON_MENU_1), "it holds 6"),
]


def generate(folder_name, text):
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, folder_name)
        os.makedirs(folder)
        with open(os.path.join(folder, "activity.py"), "w", encoding="utf-8") as f:
            f.write(text)
        with open(os.path.join(folder, "content.py"), "w", encoding="utf-8") as f:
            f.write(CONTENT.format(name=folder_name))
        out = os.path.join(tmp, "assets")
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools/content/make_all.py"), "--assets", out, "--activity", folder],
                             capture_output=True, text=True)
        shell = None
        if run.returncode == 0:
            with open(os.path.join(out, "shell.json"), encoding="utf-8") as f:
                shell = json.load(f)
        return run, shell


failures = []
for what, text, expected in REFUSED:
    name = text.split('Scene("Scene_')[1].split('"')[0]
    run, _ = generate(name, text)
    if run.returncode == 0 or expected not in run.stderr or "Traceback" in run.stderr:
        failures.append("%s: exit %d, %r" % (what, run.returncode, run.stderr.strip()[-300:]))

# Six buttons on menu 1 share the row, 120 apart and two thirds of their size, the new ones at its right end.
if ON_MENU_1 < 6:
    run, shell = generate("h", declaration("h", more_buttons=5 - ON_MENU_1))
    if run.returncode != 0:
        failures.append("six buttons on menu 1: %s" % run.stderr.strip())
    else:
        buttons = [p for p in shell["placements"] if p["scene"] == "Scene_MAin1" and p.get("name", "").startswith("button_") and p["name"] != "button_back"]
        row = [(p["x"], p["y"], p.get("scale")) for p in buttons]
        expected = [(x, 220, 0.67) for x in (100, 220, 340, 460, 580, 700)]
        new = [p["name"] for p in buttons[ON_MENU_1:]]
        if row != expected or new != ["button_h_%d" % k for k in range(6 - ON_MENU_1)]:
            failures.append("six buttons on menu 1 stand at %s (the new ones %s), not %s" % (row, new, expected))

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
