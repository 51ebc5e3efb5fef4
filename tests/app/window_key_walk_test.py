#!/usr/bin/env python3
"""Every screen of the real window played with real key presses only (xdotool), on the window's own clock, following
the walk that the page's test follows too (tests/keys/walk.json): the menus, the number board, a lesson counted and
its colouring page painted, the writing board drawn with the arrows, the quiz, the rocket and the exercises
answered, the gate, the settings, the progress page and the exit panel, whose "yes" ends the app; in Arabic, and the
ring's order in English. The window is read, never driven: each F12 writes a picture and logs the frame and the
fields the walk reads (--capture-fields).

Usage: window_key_walk_test.py STARCOUNT_EXECUTABLE
Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xdotool or openbox).
Environment: WINDOW_TEST_KEEP=1 keeps the log and the pictures.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import window_checks  # noqa: E402
from window_checks import xdo  # noqa: E402
WALK = json.load(open(os.path.join(HERE, "..", "keys", "walk.json")))
# The app's key names as xdotool types them.
KEYS = {"tab": "Tab", "shift+tab": "shift+Tab", "enter": "Return", "space": "space", "left": "Left", "right": "Right",
        "up": "Up", "down": "Down", "back": "Escape"}

exe = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else sys.exit("usage: window_key_walk_test.py STARCOUNT_EXECUTABLE")
window_checks.under_xvfb("1280x900x24")

work = tempfile.mkdtemp(prefix="window_key_walk_test.")
started = time.monotonic()


class Failed(Exception):
    pass


def note(text):
    print(f"{time.monotonic() - started:6.1f} s  {text}", flush=True)


class Window:
    """The app in a real window, pressed with real keys and read through its captures' log lines."""

    def __init__(self, name, store):
        data = os.path.join(work, name)
        os.makedirs(data)
        with open(os.path.join(data, "Rapor0.json"), "w") as f:
            json.dump(store, f)
        self.log_path = os.path.join(work, f"{name}.log")
        self.picture = os.path.join(work, f"{name}.png")
        env = {k: v for k, v in os.environ.items() if k not in ("STARCOUNT_PROMO_BASE", "STARCOUNT_DATA_DIR", "STARCOUNT_FULLSCREEN")}
        env.update(HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), SDL_AUDIODRIVER="dummy", STARCOUNT_REPORT_FIRST_FRAME="1")
        self.app = subprocess.Popen([exe, "--debug", "--windowed", "--ads", "none", "--data-dir", data, "--capture", self.picture,
                                     "--capture-fields", " ".join(WALK["fields"])],
                                    stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT, env=env)
        self.captures = 0
        self.wait_for("the first frame", lambda: "first frame shown" in self.log())
        found = xdo("search", "--onlyvisible", "--name", "^starcount$").split()
        if not found:
            raise Failed("no window named starcount")
        self.window = found[0]
        xdo("windowsize", "--sync", self.window, 1000, 600)
        xdo("windowfocus", "--sync", self.window)
        time.sleep(0.3)

    def log(self):
        return open(self.log_path, errors="replace").read()

    def wait_for(self, what, test, limit=10.0):
        deadline = time.monotonic() + limit
        while not test():
            if self.app.poll() is not None:
                raise Failed(f"the app ended (status {self.app.returncode}) while waiting for {what}")
            if time.monotonic() > deadline:
                raise Failed(f"no {what} after {limit} s")
            time.sleep(0.02)

    def press(self, name):
        if self.app.poll() is not None:
            raise Failed(f"the app ended before the key {name}")
        xdo("key", "--window", self.window, KEYS[name])

    def state(self):
        """The frame line and the walk's fields, as the window has them after the keys pressed so far."""
        xdo("key", "--window", self.window, "F12")
        self.captures += 1
        lines = []

        def written():
            lines[:] = [l for l in self.log().splitlines() if l.startswith("capture: wrote") or " capture: wrote " in l]
            return len(lines) >= self.captures
        self.wait_for("capture", written, 5)
        fields = {}
        for part in lines[self.captures - 1].split("; ")[1:]:
            name, _, value = part.partition("=")
            fields[name] = value
        return fields

    def ended(self, limit):
        try:
            status = self.app.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            return False
        # The window went with the key still down, and xdotool, finding no window for its release, leaves the key
        # held for the next window, which then takes its first press for a repeat.
        xdo("keyup", "Return")
        return status == 0

    def close(self):
        if self.app.poll() is None:
            self.app.kill()
            self.app.wait()


def matches(state, until):
    return all(re.fullmatch(value, state.get(name, "!")) for name, value in until.items())


def walk(app, name):
    """Plays the walk's steps on `app` (press(key), state(), ended(limit)); raises Failed at the first that fails."""
    def on(place, focus):
        return re.fullmatch(f"(.*/)?(?:{place})", focus) is not None

    def tab_to(place, limit=20.0):
        deadline = time.monotonic() + limit
        while True:
            now = app.state()
            places = now["focus_order"].split(",")
            if on(place, now["focus"]):
                return
            if any(on(place, p) for p in places):
                for _ in range(len(places) + 1):
                    app.press("tab")
                    now = app.state()
                    if on(place, now["focus"]):
                        return
            if time.monotonic() > deadline:
                raise Failed(f"the ring never came to {place}; on {now['focus']} of {now['focus_order']} ({now['frame']})")
            time.sleep(0.1)

    for number, step in enumerate(WALK["walks"][name]["steps"], 1):
        what = f"{name} step {number} {json.dumps(step)}"
        if "pause" in step:
            time.sleep(step["pause"])
        for key in step.get("keys", []):
            app.press(key)
        if "tab" in step:
            tab_to(step["tab"])
        if "press" in step:
            tab_to(step["press"])
            app.press("enter")
        for _ in range(step.get("gate", 0)):
            tapped = app.state().get("gate_next_key", "-")
            if tapped == "-":
                raise Failed(f"{what}: the gate asks for no key")
            tab_to(tapped)
            app.press("enter")
        if step.get("ends"):
            if not app.ended(5):
                raise Failed(f"{what}: the app did not end")
            note(f"{what}: the app ended")
            return
        until = step.get("until", {})
        deadline = time.monotonic() + 15
        now = app.state()
        while not matches(now, until):
            if time.monotonic() > deadline:
                raise Failed(f"{what}: not reached; the app shows {now}")
            time.sleep(0.1)
            now = app.state()
        note(f"{name} step {number}: {now['frame']}, the ring on {now['focus']}")


def main():
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    app = None
    try:
        for name in os.environ.get("KEY_WALKS", "arabic english").split():
            app = Window(name, WALK["walks"][name]["store"])
            walk(app, name)
            app.close()
        print("PASS: every screen of the window played with real keys only")
        return 0
    except Failed as e:
        print(f"FAIL: {e}")
        if app:
            print(app.log()[-3000:])
        print(f"--- kept in {work}")
        return 1
    finally:
        if app:
            app.close()
        wm.kill()


if __name__ == "__main__":
    status = main()
    if status == 0 and not os.environ.get("WINDOW_TEST_KEEP"):
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)
