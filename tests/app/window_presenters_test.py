#!/usr/bin/env python3
"""What the real window shows on the X screen is the picture the app drew, for each way frames reach it: drawn
straight into the window's surface (a 24-bit screen), drawn beside it and copied over (a 16-bit screen, whose
surface cairo cannot draw into) and through SDL's renderer (--gpu). Each is resized as families' screens are: the
desktop window, a phone in portrait and a 2560x1600 tablet; on each, after a quiet pause, F12 writes the picture
and the screen's pixels under the window must match it.

Usage: window_presenters_test.py STARCOUNT_EXECUTABLE
Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run or xdotool; on CI a failure).
With WINDOW_TEST_KEEP=1 the pictures are kept (and their folder named) after a pass too.
"""

import argparse
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import window_checks  # noqa: E402

SCREEN = (2560, 1600)
SIZES = [(1000, 600), (360, 640), (2560, 1600)]
# name, screen depth, options
WAYS = [("window surface", 24, []), ("copied surface", 16, []), ("renderer", 24, ["--gpu"])]

exe = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else sys.exit("usage: window_presenters_test.py STARCOUNT_EXECUTABLE")


def skip(why):
    print(f"SKIP: {why}")
    if os.environ.get("CI") == "true":
        print("FAIL: CI=true and a tool this test needs is missing")
        sys.exit(1)
    sys.exit(77)


class Failed(Exception):
    pass


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def grab(x, y, width, height):
    """The screen's pixels in a rectangle, as rows of RGB bytes (Xlib through ctypes: no other tool is needed)."""
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                               ctypes.c_ulong, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise Failed("cannot open the X display to read the screen")
    try:
        image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise Failed(f"cannot read the screen at {x},{y} {width}x{height}")
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * height)
        rows = []
        for row in range(height):
            line = data[row * im.bytes_per_line:(row + 1) * im.bytes_per_line]
            rgb = bytearray(width * 3)
            if im.bits_per_pixel == 32:  # 0x00RRGGBB words, least significant byte first
                for c in range(3):
                    rgb[c::3] = line[2 - c:4 * width:4]
            elif im.bits_per_pixel == 16:  # RGB565 words: widen each channel back to 8 bits
                words = memoryview(line[:2 * width]).cast("H")
                rgb[0::3] = bytes(((p >> 11) << 3) | (p >> 13) for p in words)
                rgb[1::3] = bytes((((p >> 5) & 63) << 2) | ((p >> 9) & 3) for p in words)
                rgb[2::3] = bytes(((p & 31) << 3) | ((p >> 2) & 7) for p in words)
            else:
                raise Failed(f"a screen of {im.bits_per_pixel} bits a pixel is not read here")
            rows.append(bytes(rgb))
        return rows
    finally:
        xlib.XCloseDisplay(display)


def run_one(name, options, work):
    """Inside the X server made for this way: start the app, resize, capture and compare each size."""
    log_path = os.path.join(work, "app.log")
    capture = os.path.join(work, "capture.png")
    env = {k: v for k, v in os.environ.items() if k not in ("STARCOUNT_FULLSCREEN", "STARCOUNT_GPU", "STARCOUNT_DATA_DIR")}
    env.update(HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               SDL_AUDIODRIVER="dummy", STARCOUNT_REPORT_FIRST_FRAME="1")
    with open(log_path, "w") as log:
        app = subprocess.Popen([exe, "--debug", "--windowed", "--data-dir", os.path.join(work, "data"), "--capture", capture,
                                *options], stdout=log, stderr=subprocess.STDOUT, env=env)
    try:
        deadline = time.monotonic() + 15
        while "first frame shown" not in open(log_path).read():
            if app.poll() is not None or time.monotonic() > deadline:
                raise Failed("the window showed no first frame")
            time.sleep(0.05)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^starcount$"], capture_output=True, text=True)
        window = found.stdout.split()[0] if found.stdout.split() else None
        if not window:
            raise Failed("no window named starcount")
        for width, height in SIZES:
            subprocess.run(["xdotool", "windowsize", window, str(width), str(height)], check=True)
            # With no window manager, the window stays where it is: put it where all of it is on the screen.
            subprocess.run(["xdotool", "windowmove", window, "0", "0"], check=True)
            subprocess.run(["xdotool", "mousemove", "--window", window, "5", "5"], check=True)
            # A quiet pause: the resize is taken and the home screen stands still.
            time.sleep(1.5)
            if os.path.exists(capture):
                os.remove(capture)
            subprocess.run(["xdotool", "windowfocus", window, "key", "F12"], check=True)
            deadline = time.monotonic() + 5
            while not os.path.exists(capture):
                if app.poll() is not None or time.monotonic() > deadline:
                    raise Failed(f"no picture from F12 at {width}x{height}")
                time.sleep(0.05)
            time.sleep(0.3)
            cw, ch, _ = window_checks.read_png(capture)
            if (cw, ch) != (width, height):
                raise Failed(f"the picture is {cw}x{ch} in a window of {width}x{height}")
            shown = os.path.join(work, f"shown_{width}x{height}.png")
            window_checks.write_png(shown, width, height, grab(0, 0, width, height))
            expected = os.path.join(work, f"drawn_{width}x{height}.png")
            os.replace(capture, expected)
            # A 16-bit screen keeps 5 or 6 bits of each channel: 8 levels off at most.
            verdict = window_checks.compare(argparse.Namespace(
                actual=shown, expected=expected, offset=[0, 0], exclude=[], tolerance=8, max_outliers=0,
                diff=os.path.join(work, f"diff_{width}x{height}.png")))
            if verdict != 0:
                raise Failed(f"{name}: the screen does not show the picture drawn at {width}x{height}")
            print(f"{name}: {width}x{height} shown as drawn", flush=True)
        app.terminate()
        if app.wait(10) != 0:
            raise Failed(f"the app exited with status {app.returncode} after a quit request")
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main():
    for tool in ("xvfb-run", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (Debian packages: xvfb xauth xdotool)")
    inner = os.environ.get("WINDOW_PRESENTERS_WAY")
    if inner is not None:
        name, _, options = WAYS[int(inner)]
        try:
            run_one(name, options, os.environ["WINDOW_PRESENTERS_WORK"])
        except Failed as failure:
            print(f"FAIL: {failure}")
            print("--- the app's output:")
            print(open(os.path.join(os.environ["WINDOW_PRESENTERS_WORK"], "app.log")).read())
            return 1
        return 0
    failed = False
    for index, (name, depth, _) in enumerate(WAYS):
        work = tempfile.mkdtemp(prefix="window_presenters_test.")
        env = dict(os.environ, WINDOW_PRESENTERS_WAY=str(index), WINDOW_PRESENTERS_WORK=work)
        status = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN[0]}x{SCREEN[1]}x{depth}", sys.executable,
                                 os.path.abspath(__file__), exe], env=env).returncode
        if status != 0 or os.environ.get("WINDOW_TEST_KEEP"):
            print(f"--- {name}: pictures and logs kept in {work}")
        else:
            shutil.rmtree(work)
        failed = failed or status != 0
    if failed:
        return 1
    print("PASS: the screen shows the picture drawn, through each way of presenting and at each size")
    return 0


sys.exit(main())
