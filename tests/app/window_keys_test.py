#!/usr/bin/env python3
"""The real window played with a keyboard and with one switch, on its own clock, with real key presses (xdotool):

- before any key the window shows what it always showed; Tab draws the ring exactly where the headless driver draws
  it, Tab and Return open menu 1, a quiet pause, Shift+Tab, a resize to a phone held upright while the ring shows,
  Escape (the back key) and the exit panel's "yes" chosen with the keys end the app by themselves;
- with the grown-ups' scan step at one second the ring walks the home screen on its own, about a second a place,
  while the main thread sleeps between the steps, and Space (the switch) opens what the ring is on.

Usage: window_keys_test.py STARCOUNT_EXECUTABLE
Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xdotool or openbox).
Environment: WINDOW_TEST_KEEP=1 keeps the pictures.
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
SCALE = 1.25  # the 1000 x 600 window shows the 800 x 480 stage at 1.25

exe = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else sys.exit("usage: window_keys_test.py STARCOUNT_EXECUTABLE")
window_checks.under_xvfb("1280x900x24")

work = tempfile.mkdtemp(prefix="window_keys_test.")
started = time.monotonic()
app = None
window = None


class Failed(Exception):
    pass


def note(text):
    print(f"{time.monotonic() - started:6.1f} s  {text}", flush=True)


def headless(lines, data=None):
    command = [exe, "--headless", "--ads", "none", "--scale", str(SCALE)]
    if data:
        command += ["--data-dir", data]
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work, timeout=120)
    if result.returncode != 0:
        raise Failed(f"headless: {result.stdout[-400:]}")
    return result.stdout.splitlines()


def store(folder, values):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Rapor0.json"), "w") as f:
        json.dump(values, f)


def start(data):
    global app, window
    env = {k: v for k, v in os.environ.items() if k not in ("STARCOUNT_PROMO_BASE", "STARCOUNT_DATA_DIR", "STARCOUNT_FULLSCREEN")}
    env.update(HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), SDL_AUDIODRIVER="dummy", STARCOUNT_REPORT_FIRST_FRAME="1")
    log = open(os.path.join(work, "app.log"), "w")
    app = subprocess.Popen([exe, "--debug", "--windowed", "--data-dir", data, "--capture", os.path.join(work, "capture.png")],
                           stdout=log, stderr=subprocess.STDOUT, env=env)
    wait_for("first frame", lambda: "first frame shown" in open(os.path.join(work, "app.log"), errors="replace").read())
    found = xdo("search", "--onlyvisible", "--name", "^starcount$").split()
    if not found:
        raise Failed("no window named starcount")
    window = found[0]
    xdo("windowsize", "--sync", window, 1000, 600)
    time.sleep(0.3)


def wait_for(what, test, limit=10.0):
    deadline = time.monotonic() + limit
    while not test():
        if app.poll() is not None:
            raise Failed(f"the app ended (status {app.returncode}) while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failed(f"no {what} after {limit} s")
        time.sleep(0.05)


def key(*names):
    if app.poll() is not None:
        raise Failed(f"the app ended before the keys {names}")
    xdo("windowfocus", "--sync", window)
    for name in names:
        xdo("key", "--window", window, name)
        time.sleep(0.08)
    note("keys " + " ".join(names))


pictures = window_checks.WindowPictures(work, wait_for, os.path.join(work, "app.log"))


def capture(name):
    return pictures.take(window, name)


def expect_screen(name, reference):
    picture = capture(name)
    if not pictures.same(picture, reference):
        raise Failed(f"the window does not show {os.path.basename(reference)} ({picture})")
    note(f"the window shows {os.path.basename(reference)}")


def sleeps():
    with open(f"/proc/{app.pid}/task/{app.pid}/status") as f:
        return int(re.search(r"voluntary_ctxt_switches:\s+(\d+)", f.read()).group(1))


def keyboard():
    data = os.path.join(work, "keys")
    store(data, {"ArEn": "Arabic"})
    # The home screen's places read right to left in Arabic: the close button, the settings, menu 2, menu 1.
    headless(["tick", "screenshot home.png", "key tab", "screenshot home_ring.png", "key tab", "key tab", "key tab",
              "key enter", "tick", "screenshot menu1.png", "key tab", "screenshot menu1_ring.png"])
    start(data)
    expect_screen("home before any key", os.path.join(work, "home.png"))
    key("Tab")
    expect_screen("home with the ring", os.path.join(work, "home_ring.png"))
    key("Tab", "Tab", "Tab", "Return")
    time.sleep(0.6)
    expect_screen("menu 1", os.path.join(work, "menu1.png"))
    time.sleep(2.5)  # a child looks
    key("Tab")
    expect_screen("menu 1 with the ring", os.path.join(work, "menu1_ring.png"))
    # Upright on a phone: the ring stays with its place through the resize, and the keys still work.
    xdo("windowsize", "--sync", window, 360, 640)
    key("shift+Tab", "Tab")
    time.sleep(0.3)
    xdo("windowsize", "--sync", window, 1000, 600)
    time.sleep(0.3)
    expect_screen("menu 1 with the ring after the resize", os.path.join(work, "menu1_ring.png"))
    # Back home with the ring on menu 1's way back, then the back key and the exit panel's yes by keys alone.
    order = headless(["tick 3", "tap button_x", "tick 10", "key tab", "get focus_order"])[-1].split(",")
    if "ExitClipe/button_yes" not in order:
        raise Failed(f"the exit panel's yes is not a place of the ring: {order}")
    back = headless(["tick", "tap button_1", "tick", "get focus_order"])[-1].split(",").index("button_back")
    key("Escape")  # menu 1 keeps the back key to itself; the ring is where it was
    key(*(["Tab"] * back), "Return")
    time.sleep(0.6)
    expect_screen("home again", os.path.join(work, "home.png"))
    key("Escape")
    time.sleep(1.0)
    key(*(["Tab"] * (order.index("ExitClipe/button_yes") + 1)), "Return")
    try:
        status = app.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failed("the exit panel's yes, chosen with the keys, did not end the app")
    if status != 0:
        raise Failed(f"the app ended with status {status}")
    note("the exit panel's yes by the keys ended the app")


def ring_marks(reference, plain):
    """Where the picture with the ring differs from the one without: the ring's pixels, a few hundred of them."""
    _, _, with_ring = window_checks.read_png(reference)
    marks = []
    for y, (a, b) in enumerate(zip(with_ring, plain)):
        for i in range(0, len(a), 3):
            if max(abs(a[i + c] - b[i + c]) for c in range(3)) > 80:
                marks.append((y, i, a[i:i + 3]))
    return marks[:: max(1, len(marks) // 300)]


def ring_on(picture, marks):
    """The place whose ring the picture shows, or None."""
    _, _, rows = window_checks.read_png(picture)
    for place, points in marks.items():
        near = sum(1 for y, i, rgb in points if max(abs(rows[y][i + c] - rgb[c]) for c in range(3)) <= 24)
        if points and near >= 0.9 * len(points):
            return place
    return None


def switch():
    data = os.path.join(work, "scan")
    store(data, {"ArEn": "Arabic", "Scan": "1"})
    marks = {}
    for screen, route in (("home", []), ("menu1", ["tap button_1", "tick"])):
        plain = window_checks.read_png(os.path.join(work, f"{screen}.png"))[2]
        marks[screen] = {}
        for place in headless(["tick 3", *route, "get focus_order"], data)[-1].split(","):
            path = os.path.join(work, f"scan_{screen}_{place}.png")
            headless(["tick 3", *route, f"until get focus = {place} 400", f"screenshot {path}"], data)
            marks[screen][place] = ring_marks(path, plain)
    places = list(marks["home"])

    start(data)
    # The ring walks on its own: each place of the home screen in turn, a step every 30 ticks of the game clock, which
    # follows the wall clock. The captures say at which tick they were taken, so a slow capture (a busy machine)
    # only sees fewer of the steps.
    seen = []
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and (len(seen) < 4 or seen[-1][1] - seen[0][1] < 5 * 30):
        picture = capture("scan")
        taken = pictures.tick
        place = ring_on(picture, marks["home"])
        if place:
            seen.append((place, taken, time.monotonic()))
            note(f"the ring is on {place} at tick {taken}")
    if len({p for p, _, _ in seen}) < 3 or seen[-1][1] - seen[0][1] < 5 * 30:
        raise Failed(f"the ring did not walk the home screen on its own: {seen}")
    for (a, ta, _), (b, tb, _) in zip(seen, seen[1:]):
        steps = (places.index(b) - places.index(a)) % len(places)
        # The ticks between two pictures hold that many steps, give or take where in its second each was taken.
        if not (tb - ta) // 30 - 1 <= steps <= (tb - ta) // 30 + 1 and (tb - ta) < 30 * (len(places) - 1):
            raise Failed(f"from {a} at tick {ta} to {b} at tick {tb}: {steps} steps")
    ticks = seen[-1][1] - seen[0][1]
    seconds = seen[-1][2] - seen[0][2]
    note(f"{ticks} ticks in {seconds:.2f} s")
    if abs(ticks / 30 - seconds) > 0.7:
        raise Failed(f"the game clock ran {ticks} ticks in {seconds:.2f} s of the wall clock")
    # Between the steps the window sleeps: a loop running 30 ticks a second would wake about 90 times in 3 s.
    time.sleep(1.0)  # past the sound device's idle close after the start-up sounds
    before = sleeps()
    time.sleep(3)
    woken = sleeps() - before
    note(f"the main thread slept {woken} times in 3 s of scanning")
    if woken > 30:
        raise Failed(f"the scanning window woke {woken} times in 3 s")
    # The switch, with a step of 3 s so that a busy machine's slow capture and key leave the ring where it was seen:
    # Space as soon as the ring has come to menu 1's button (seen elsewhere on the picture before), and the scan
    # goes on on menu 1.
    app.terminate()
    app.wait(timeout=5)
    store(data, {"ArEn": "Arabic", "Scan": "3"})
    start(data)
    deadline = time.monotonic() + 25
    before, now = None, None
    while not (now == "button_1" and before not in (None, "button_1")):
        if time.monotonic() > deadline:
            raise Failed("the ring never came to menu 1's button")
        before, now = now, ring_on(capture("waiting for menu 1's button"), marks["home"])
    key("space")
    deadline = time.monotonic() + 5
    while ring_on(capture("after the switch"), marks["menu1"]) is None:
        if time.monotonic() > deadline:
            raise Failed("the switch did not open menu 1, or the scan stopped there")
    note("the switch opened menu 1, and the scan goes on there")
    app.terminate()
    app.wait(timeout=5)


def main():
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    try:
        keyboard()
        switch()
        print("PASS: the window played with real keys, and with one switch on its own clock")
        return 0
    except Failed as e:
        print(f"FAIL: {e}")
        print(open(os.path.join(work, "app.log"), errors="replace").read()[-3000:] if os.path.exists(os.path.join(work, "app.log")) else "")
        print(f"--- kept in {work}")
        return 1
    finally:
        if app and app.poll() is None:
            app.kill()
        wm.kill()


if __name__ == "__main__":
    status = main()
    if status == 0 and not os.environ.get("WINDOW_TEST_KEEP"):
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)
