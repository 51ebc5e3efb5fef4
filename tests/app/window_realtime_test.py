#!/usr/bin/env python3
"""The real window used as a child uses it, on its own clock: every screen walked with real pauses (several longer
than the sound device's idle close, so that the next tap reopens it), random taps with random pauses, a resize and
a full-screen toggle while a screen animates, the window unmapped and shown again, the pointer leaving the window
and coming back, and at the end the exit panel's "yes": the app ends by itself with status 0.

The sound goes to SDL's disk driver, a real device that closes and opens again as the app's does: its file starts
anew at every open, so the test sees the close and hears the tap that reopens it.

Usage: window_realtime_test.py STARCOUNT_EXECUTABLE
Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xdotool or openbox).
Environment: REALTIME_SEED picks the random taps (printed on every run); WINDOW_TEST_KEEP=1 keeps the pictures.
"""

import os
import random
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

SCALE = 1.25          # the 1000 x 600 window shows the 800 x 480 stage at 1.25
SCREEN = (1280, 800)  # room around the window for the pointer to leave it
# Longer than the mixer's idle close (1 s running, then 3 s paused) after the last sound ended.
DEVICE_CLOSES = 4.5

exe = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else sys.exit("usage: window_realtime_test.py STARCOUNT_EXECUTABLE")

window_checks.under_xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24")

work = tempfile.mkdtemp(prefix="window_realtime_test.")
seed = int(os.environ.get("REALTIME_SEED", random.randrange(1 << 30)))
rng = random.Random(seed)
print(f"random taps from seed {seed} (REALTIME_SEED={seed} repeats them)")
app = None
wm = None
log_path = os.path.join(work, "app.log")
started = time.monotonic()


class Failed(Exception):
    pass


def note(text):
    print(f"{time.monotonic() - started:6.1f} s  {text}", flush=True)


def alive():
    return app is not None and app.poll() is None


def check_alive(what):
    if not alive():
        raise Failed(f"the app ended (status {app.returncode}) {what}")


def pause(seconds, what=""):
    """A child's pause: the app runs on its own clock meanwhile, and must still be there at the end."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        check_alive(f"during a pause of {seconds:.1f} s {what}")
        time.sleep(min(0.1, max(0.0, end - time.monotonic())))
    check_alive(f"after a pause of {seconds:.1f} s {what}")


# --- where the buttons are, and what the screens look like, from the headless driver ----------------------------
def headless(lines, name="headless"):
    result = subprocess.run([exe, "--headless", "--ads", "none", "--scale", str(SCALE)], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, cwd=work, timeout=120)
    if result.returncode != 0 or "ERROR" in result.stdout:
        raise Failed(f"headless {name}: {result.stdout[-400:]}")
    return result.stdout.splitlines()


def position(route, name):
    """The stage point of a top-level button after the route's taps (buttons are drawn around that point)."""
    out = headless(["tick"] + [f"tap {r}\ntick" for r in route] + [f"obj {name}"], name)
    m = re.search(r" x=([-0-9.]+) y=([-0-9.]+) ", out[-1])
    if not m:
        raise Failed(f"no position of {name}: {out[-1]}")
    return float(m.group(1)), float(m.group(2))


def start_app():
    global app
    env = {k: v for k, v in os.environ.items() if k not in ("STARCOUNT_PROMO_BASE", "STARCOUNT_DATA_DIR", "STARCOUNT_FULLSCREEN")}
    env.update(HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(work, "audio.raw"), STARCOUNT_REPORT_FIRST_FRAME="1")
    app = subprocess.Popen([exe, "--debug", "--windowed", "--data-dir", os.path.join(work, "data"),
                            "--capture", os.path.join(work, "capture.png")], stdout=open(log_path, "w"),
                           stderr=subprocess.STDOUT, env=env)


def log_text():
    with open(log_path, errors="replace") as f:
        return f.read()


def wait_for(what, test, limit=10):
    deadline = time.monotonic() + limit
    while not test():
        check_alive(f"while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failed(f"no {what} after {limit} s")
        time.sleep(0.05)


window = None


def find_window():
    global window
    found = xdo("search", "--onlyvisible", "--name", "^starcount$").split()
    window = found[0] if found else None
    return window is not None


def window_size():
    out = xdo("getwindowgeometry", window)
    m = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def to_window(point):
    """Stage point to window pixels, in the letterbox the window's size gives."""
    w, h = window_size()
    scale = min(w / 800, h / 480)
    return int(point[0] * scale + (w - 800 * scale) / 2 + 0.5), int(point[1] * scale + (h - 480 * scale) / 2 + 0.5)


def tap(point, what):
    check_alive(f"before tapping {what}")
    x, y = to_window(point)
    xdo("mousemove", "--window", window, x, y, "click", "1")
    note(f"tap {what}")


pictures = window_checks.WindowPictures(work, wait_for)
same = pictures.same


def capture(name):
    return pictures.take(window, name)


def expect_screen(name, reference):
    picture = capture(name)
    if not same(picture, reference):
        raise Failed(f"the window does not show {os.path.basename(reference)} ({picture})")


def expect_not_screen(name, reference):
    picture = capture(name)
    if same(picture, reference):
        raise Failed(f"the window still shows {os.path.basename(reference)} ({picture}): the tap was not taken")


def audio_size():
    try:
        return os.path.getsize(os.path.join(work, "audio.raw"))
    except OSError:
        return 0


def run():
    global wm
    # Reference pictures of the still screens, and every button the walk taps.
    headless(["tick", "screenshot home.png", "tap button_1", "tick", "screenshot menu1.png", "tap button_back", "tick",
              "tap button_2", "tick", "screenshot menu2.png"], "pictures")
    home, menu1, menu2 = (os.path.join(work, f"{n}.png") for n in ("home", "menu1", "menu2"))
    at = {
        "123": position([], "button_1"), "menu2": position([], "button_2"), "style": position([], "Englsh_Num"),
        "close": position([], "button_x"), "back": position(["button_1"], "button_back"),
    }
    exit_panel = position(["button_x"], "ExitClipe")
    yes_local = headless(["tick", "tap button_x", "tick 3", "obj ExitClipe/button_yes"], "yes")[-1]
    m = re.search(r" x=([-0-9.]+) y=([-0-9.]+) ", yes_local)
    at["yes"] = (exit_panel[0] + float(m.group(1)), exit_panel[1] + float(m.group(2)))
    # Menu 1's and menu 2's activities: the button that opens each and the one that leaves it.
    activities = {
        "menu1": [("button_1", "button_back"), ("button_6", "button_back_6"), ("button_8", "button_back_8"), ("button_9", "button_back_9")],
        "menu2": [("button_2", "button_back_2"), ("button_3", "button_back_2"), ("button_4", "button_back_4"), ("button_5", "button_back_5")],
    }
    menu_button = {"menu1": "button_1", "menu2": "button_2"}
    places = {}
    for menu, pairs in activities.items():
        for opener, back in pairs:
            places[(menu, opener)] = (position([menu_button[menu]], opener), position([menu_button[menu], opener], back))

    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    start_app()
    wait_for("window named starcount", find_window)
    wait_for("first frame", lambda: "first frame shown" in log_text())
    xdo("windowsize", "--sync", window, 1000, 600)
    note("window up")

    # A child looks at the home screen, then taps "123": the device closed meanwhile and opens for the click.
    wait_for("sound output", lambda: audio_size() > 0)
    pause(DEVICE_CLOSES, "on the home screen")
    size = audio_size()
    pause(0.5, "with the device closed")
    if audio_size() != size:
        raise Failed("the sound device did not close after the app's idle time (its output still grows)")
    tap(at["123"], '"123" after the device closed')
    pause(0.6)
    expect_screen("menu1", menu1)
    if audio_size() >= size:
        raise Failed("the tap did not open the sound device again (its file did not start anew)")
    raw = os.path.join(work, "audio.raw")
    peak = subprocess.run([sys.executable, os.path.join(HERE, "window_checks.py"), "peak", raw, "--format",
                           "16-bit signed little-endian"], capture_output=True, text=True).stdout.strip()
    if not peak or float(peak) < 0.1:
        raise Failed(f"the click after the pause was not heard (peak {peak})")
    note(f"the click after the pause was heard (peak {peak})")

    # Every activity of both menus, in and out, with the pauses of a child who watches, some past the idle close.
    for menu, reference in (("menu1", menu1), ("menu2", menu2)):
        if menu == "menu2":
            tap(at["back"], "back home")
            pause(0.6)
            expect_screen("home", home)
            pause(DEVICE_CLOSES, "on the home screen")
            tap(at["menu2"], "menu 2")
            pause(0.6)
            expect_screen("menu2", menu2)
        for index, (opener, back) in enumerate(activities[menu]):
            there, leave = places[(menu, opener)]
            tap(there, f"{menu} {opener}")
            pause(DEVICE_CLOSES if index % 2 == 0 else rng.uniform(0.3, 2.0), f"in {menu} {opener}")
            expect_not_screen(f"{menu}_{opener}", reference)
            tap(leave, f"{back}")
            pause(0.8)
            expect_screen(f"{menu}_after_{opener}", reference)
            if index == 1:
                pause(DEVICE_CLOSES, f"on {menu}")
    tap(at["back"], "back home")
    pause(0.6)
    expect_screen("home_again", home)

    # A grown-up changes the numeral style after a pause (saved at once), opens menu 1's writing board in that style
    # (the Arabic-Indic board is a screen of its own), and changes it back.
    pause(DEVICE_CLOSES, "before the style")
    tap(at["style"], "the numeral style")
    pause(0.8)
    expect_not_screen("style_changed", home)
    tap(at["123"], '"123" in the other style')
    pause(0.8)
    there, leave = places[("menu1", "button_6")]
    tap(there, "the board in the other style")
    pause(rng.uniform(1.0, 2.5), "on the board")
    tap(leave, "back from the board")
    pause(0.8)
    tap(at["back"], "back home")
    pause(DEVICE_CLOSES, "before the style again")
    tap(at["style"], "the numeral style back")
    pause(0.8)
    expect_screen("style_back", home)

    # Into menu 1's first activity, whose numbers animate as it opens: resized and full screen while they move.
    tap(at["123"], '"123"')
    pause(0.6)
    there, leave = places[("menu1", "button_1")]
    tap(there, "the numbers")
    pause(0.2)
    xdo("windowsize", "--sync", window, 640, 520)
    note("resized to 640 x 520 mid-animation")
    pause(0.7)
    xdo("windowfocus", "--sync", window)
    xdo("key", "--window", window, "F11")
    wait_for("full screen", lambda: window_size() == SCREEN, 5)
    note("full screen")
    pause(rng.uniform(0.5, 1.5))
    tap((400, 12), "the sky in full screen")
    pause(0.5)
    xdo("key", "--window", window, "F11")
    wait_for("the window back", lambda: window_size() != SCREEN, 5)
    xdo("windowsize", "--sync", window, 1000, 600)
    note(f"windowed again at {window_size()}")

    # The window hidden (unmapped, as a minimised window is) for longer than the device stays open, then shown.
    xdo("windowunmap", "--sync", window)
    note("window unmapped")
    pause(DEVICE_CLOSES, "unmapped")
    xdo("windowmap", "--sync", window)
    xdo("windowactivate", "--sync", window)
    note("window mapped again")
    pause(0.5)

    # The pointer leaves the window in the middle of a press and comes back.
    x, y = to_window((400, 240))
    xdo("mousemove", "--window", window, x, y, "mousedown", "1")
    xdo("mousemove", "5", "5")
    pause(0.8, "with the pointer outside")
    xdo("mouseup", "1")
    xdo("mousemove", "--window", window, x, y)
    pause(0.3)
    tap(leave, "back from the numbers")
    pause(0.8)
    expect_screen("menu1_after_the_window_games", menu1)

    # Random taps of a child on the colouring screen, with random pauses, some long; its back button is left alone.
    there, leave = places[("menu1", "button_6")]
    tap(there, "the colouring")
    pause(0.8)
    for i in range(24):
        while True:
            point = (rng.uniform(5, 795), rng.uniform(5, 475))
            if abs(point[0] - leave[0]) > 70 or abs(point[1] - leave[1]) > 70:
                break
        tap(point, f"random {i + 1} at {point[0]:.0f},{point[1]:.0f}")
        pause(DEVICE_CLOSES if rng.random() < 0.1 else rng.uniform(0.05, 1.2))
    tap(leave, "back from the colouring")
    pause(0.8)
    expect_screen("menu1_after_the_random_taps", menu1)
    tap(at["back"], "back home")
    pause(rng.uniform(0.5, 2.0))

    # The exit panel's "yes": the app ends by itself, cleanly.
    tap(at["close"], "the exit panel")
    pause(1.0)
    tap(at["yes"], '"yes"')
    try:
        status = app.wait(10)
    except subprocess.TimeoutExpired:
        raise Failed('the app did not end after "yes"')
    if status != 0:
        raise Failed(f"the app ended with status {status}")
    text = log_text()
    if "content:" in text:
        raise Failed("the app wrote content errors: " + " | ".join(l for l in text.splitlines() if "content:" in l))
    note("the app ended by itself with status 0")


failed = False
try:
    run()
except Failed as error:
    failed = True
    print(f"FAIL: {error}")
finally:
    if alive():
        app.kill()
        app.wait()
    if wm is not None:
        wm.kill()
        wm.wait()
    if failed:
        print("--- the app's output (last 40 lines):")
        print("\n".join(log_text().splitlines()[-40:]))
    if failed or os.environ.get("WINDOW_TEST_KEEP"):
        print(f"--- pictures and logs kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
if failed:
    sys.exit(1)
print(f"PASS: every screen walked in real time ({time.monotonic() - started:.0f} s), "
      "the device closed and reopened, resized, full screen, unmapped, pointer out and back, clean quit")
