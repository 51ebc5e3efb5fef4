#!/usr/bin/env python3
"""Checks for the window tests, in the standard library only: PNG comparison with a per-channel tolerance and a
count of allowed outlier pixels (writing a difference image on failure), uniform letterbox bands, and the peak of
raw audio samples.

  window_checks.py compare ACTUAL EXPECTED [--offset X,Y] [--exclude X0,Y0,X1,Y1 ...] [--tolerance T]
                   [--max-outliers N] [--diff FILE]
      EXPECTED must match ACTUAL's pixels from (X, Y) on; excluded rectangles are in EXPECTED's pixels.
  window_checks.py band IMAGE X0,Y0,X1,Y1 [--tolerance T]
      every pixel of the rectangle has one colour (within T per channel); prints it as #RRGGBB.
  window_checks.py peak RAW --format "16-bit signed little-endian" [--skip BYTES] [--limit BYTES]
      prints the largest absolute sample value from BYTES on (up to --limit), as a fraction of full scale.
Exit status: 0 when the check holds, 1 when it does not, 2 for unreadable input.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib


def under_xvfb(screen, tools=("xvfb-run", "xdotool", "openbox")):
    """Runs the calling test script again under an X server of its own (xvfb-run, a screen of `screen`, e.g.
    "1280x900x24") unless it already runs under one; exits 77 (skipped) when a tool it needs is missing."""
    for tool in tools:
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (Debian packages: xvfb xauth xdotool openbox)")
            sys.exit(77)
    if not os.environ.get("WINDOW_TEST_DISPLAY_READY"):
        env = dict(os.environ, WINDOW_TEST_DISPLAY_READY="1")
        os.execvpe("xvfb-run", ["xvfb-run", "-a", "-s", f"-screen 0 {screen}", sys.executable, *sys.argv], env)


def xdo(*args):
    """xdotool with these arguments; what it printed, stripped."""
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.strip()


class WindowPictures:
    """The app's own pictures of its window: F12 makes it write its --capture file (WORK/capture.png), kept here
    numbered in the order taken. `wait_for(what, test, limit)` is the test's own wait, which fails if the app ends.
    With the app's log (--debug), `tick` is the tick the last picture was taken at, from the log line the app writes
    after the picture."""

    def __init__(self, work, wait_for, log=None):
        self.work, self.wait_for, self.log, self.taken, self.tick = work, wait_for, log, 0, None

    def captures_logged(self):
        with open(self.log, errors="replace") as f:
            return re.findall(r"capture: wrote .* at tick (\d+)", f.read())

    def take(self, window, name):
        self.taken += 1
        target = os.path.join(self.work, "capture.png")
        if os.path.exists(target):
            os.remove(target)
        logged = len(self.captures_logged()) if self.log else 0
        xdo("windowfocus", "--sync", window)
        xdo("key", "--window", window, "F12")
        self.wait_for(f"picture {name} from F12", lambda: os.path.exists(target) and os.path.getsize(target) > 0, 5)
        if self.log:
            self.wait_for(f"the log line of picture {name}", lambda: len(self.captures_logged()) > logged, 5)
            self.tick = int(self.captures_logged()[-1])
        else:
            time.sleep(0.05)
        path = os.path.join(self.work, f"{self.taken:02d}_{name}.png")
        os.replace(target, path)
        return path

    @staticmethod
    def same(actual, expected):
        """The window's picture shows the headless one (the same size: a window with no letterbox), writing a
        difference image beside it when it does not."""
        return compare(argparse.Namespace(actual=actual, expected=expected, offset=[0, 0], exclude=[], tolerance=8,
                                          max_outliers=40, diff=actual + ".diff.png")) == 0


class PngError(Exception):
    pass


def read_png(path):
    """Returns (width, height, rows), each row RGB bytes; reads 8-bit grey, RGB, grey+alpha and RGBA files."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos, header, idat = 8, None, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise PngError(f"{path}: only 8-bit, non-interlaced grey or RGB(A) PNG files are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise PngError(f"{path}: image data too short")
    rows, previous = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = unfilter(raw[start], raw[start + 1:start + 1 + stride], previous, channels)
        previous = line
        rows.append(to_rgb(line, channels))
    return width, height, rows


def to_rgb(line, channels):
    if channels == 3:
        return bytes(line)
    rgb = bytearray(len(line) // channels * 3)
    if channels == 4:
        for c in range(3):
            rgb[c::3] = line[c::4]
    else:
        for c in range(3):
            rgb[c::3] = line[0::channels]
    return bytes(rgb)


def add_bytes(x, y, high, low):
    """Adds two rows held as integers byte by byte, modulo 256, with no carry between bytes."""
    return ((x & low) + (y & low)) ^ ((x ^ y) & high)


def unfilter(kind, line, previous, bpp):
    """Undoes one row's PNG filter; None, Sub and Up work on whole rows at once, Average and Paeth byte by byte."""
    n = len(line)
    if kind == 0:
        return bytes(line)
    if kind in (1, 2):
        high = int.from_bytes(b"\x80" * n, "little")
        low = high - (high >> 7)  # 0x7f in every byte
        full = (1 << (8 * n)) - 1
        x = int.from_bytes(line, "little")
        if kind == 2:
            x = add_bytes(x, int.from_bytes(previous, "little"), high, low)
        else:
            shift = bpp
            while shift < n:  # a running sum over every bpp-th byte, in doubling steps
                x = add_bytes(x, (x << (8 * shift)) & full, high, low)
                shift *= 2
        return x.to_bytes(n, "little")
    out = bytearray(line)
    if kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + previous[i]) >> 1)) & 0xFF
        return bytes(out)
    if kind == 4:
        for i in range(min(bpp, n)):
            out[i] = (out[i] + previous[i]) & 0xFF
        for i in range(bpp, n):
            a, b, c = out[i - bpp], previous[i], previous[i - bpp]
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
            if pa <= pb and pa <= pc:
                out[i] = (out[i] + a) & 0xFF
            elif pb <= pc:
                out[i] = (out[i] + b) & 0xFF
            else:
                out[i] = (out[i] + c) & 0xFF
        return bytes(out)
    raise PngError(f"unknown PNG filter {kind}")


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def pair(text, count):
    values = [int(round(float(v))) for v in text.split(",")]
    if len(values) != count:
        raise argparse.ArgumentTypeError(f"expected {count} numbers separated by commas: {text}")
    return values


def compare(args):
    aw, ah, actual = read_png(args.actual)
    ew, eh, expected = read_png(args.expected)
    ox, oy = args.offset
    if ox < 0 or oy < 0 or ox + ew > aw or oy + eh > ah:
        print(f"compare: {args.expected} ({ew}x{eh}) at {ox},{oy} does not fit in {args.actual} ({aw}x{ah})")
        return 1
    outliers, worst = 0, 0
    diff_rows = []
    for y in range(eh):
        arow, erow = actual[oy + y][3 * ox:3 * (ox + ew)], expected[y]
        # The difference image shows the expected picture darkened, outliers in red and excluded areas in blue.
        diff = bytearray(c // 3 for c in erow) if args.diff else None
        cut = [(x0, x1) for x0, y0, x1, y1 in args.exclude if y0 <= y < y1]
        for x0, x1 in cut:
            x0, x1 = max(0, x0), min(ew, x1)
            if x1 > x0:
                arow = arow[:3 * x0] + erow[3 * x0:3 * x1] + arow[3 * x1:]
                if diff is not None:
                    diff[3 * x0:3 * x1] = b"\x00\x00\x60" * (x1 - x0)
        if arow != erow:
            for i in range(0, 3 * ew, 3):
                d = max(abs(arow[i] - erow[i]), abs(arow[i + 1] - erow[i + 1]), abs(arow[i + 2] - erow[i + 2]))
                worst = max(worst, d)
                if d > args.tolerance:
                    outliers += 1
                    if diff is not None:
                        diff[i:i + 3] = b"\xff\x00\x00"
        if diff is not None:
            diff_rows.append(bytes(diff))
    ok = outliers <= args.max_outliers
    print(f"compare: {args.actual} {'matches' if ok else 'DIFFERS FROM'} {args.expected}: {outliers} pixels off by more "
          f"than {args.tolerance} (allowed {args.max_outliers}), largest difference {worst}")
    if not ok and args.diff:
        write_png(args.diff, ew, eh, diff_rows)
        print(f"compare: difference image (red: outliers, blue: excluded) in {args.diff}")
    return 0 if ok else 1


def band(args):
    width, height, rows = read_png(args.image)
    x0, y0, x1, y1 = args.rect
    if not (0 <= x0 < x1 <= width and 0 <= y0 < y1 <= height):
        print(f"band: {x0},{y0},{x1},{y1} is not inside {args.image} ({width}x{height})")
        return 1
    first = rows[y0][3 * x0:3 * x0 + 3]
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = rows[y][3 * x:3 * x + 3]
            if max(abs(p[i] - first[i]) for i in range(3)) > args.tolerance:
                print(f"band: {args.image} pixel {x},{y} is #{p.hex()}, not #{first.hex()}")
                return 1
    print("#" + first.hex())
    return 0


def peak(args):
    words = args.format.split()
    try:
        bits = int(words[0].split("-")[0])
        kind, order = words[1], words[2]
    except (IndexError, ValueError):
        print(f"peak: unknown sample format {args.format!r}")
        return 2
    codes = {(16, "signed"): "h", (16, "unsigned"): "H", (32, "signed"): "i", (32, "float"): "f", (8, "signed"): "b", (8, "unsigned"): "B"}
    code = codes.get((bits, kind))
    if code is None:
        print(f"peak: unsupported sample format {args.format!r}")
        return 2
    with open(args.raw, "rb") as f:
        f.seek(args.skip)
        data = f.read() if args.limit is None else f.read(max(0, args.limit - args.skip))
    size = bits // 8
    data = data[:len(data) - len(data) % size]
    samples = struct.unpack(("<" if order == "little-endian" else ">") + code * (len(data) // size), data)
    if code == "f":
        top = max((abs(s) for s in samples), default=0.0)
    else:
        middle = 0 if kind == "signed" else 1 << (bits - 1)
        top = max((abs(s - middle) for s in samples), default=0) / float(1 << (bits - 1))
    print(f"{top:.4f}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("compare")
    c.add_argument("actual")
    c.add_argument("expected")
    c.add_argument("--offset", type=lambda t: pair(t, 2), default=[0, 0])
    c.add_argument("--exclude", type=lambda t: pair(t, 4), action="append", default=[])
    c.add_argument("--tolerance", type=int, default=8)
    c.add_argument("--max-outliers", type=int, default=50)
    c.add_argument("--diff")
    b = sub.add_parser("band")
    b.add_argument("image")
    b.add_argument("rect", type=lambda t: pair(t, 4))
    b.add_argument("--tolerance", type=int, default=0)
    p = sub.add_parser("peak")
    p.add_argument("raw")
    p.add_argument("--format", required=True)
    p.add_argument("--skip", type=int, default=0)
    p.add_argument("--limit", type=int)
    args = parser.parse_args()
    try:
        return {"compare": compare, "band": band, "peak": peak}[args.command](args)
    except (OSError, PngError, zlib.error) as e:
        print(f"{args.command}: {e}")
        return 2


if __name__ == "__main__":
    sys.exit(main())
