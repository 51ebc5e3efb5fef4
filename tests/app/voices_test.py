#!/usr/bin/env python3
"""The number voices _1 .. _20: each is in the sound table and on disk, lasts 0.4 to 2 s (and as long as the table
says, which timings of the headless driver rely on), carries most of its energy in the speech band, rises and
falls like spoken syllables rather than holding a steady tone, and no two are the same recording.

Usage: voices_test.py ASSETS_DIR. Decodes the OGG files with sox. Exit status 0 passed, 1 failed, 77 skipped
(no sox).
"""

import hashlib
import json
import math
import os
import shutil
import struct
import subprocess
import sys

RATE = 16000
WINDOW = RATE // 50  # 20 ms


def samples(path, *effects):
    """The file as mono floats at RATE, after the given sox effects."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(RATE), "-", *effects],
                         check=True, capture_output=True).stdout
    count = len(raw) // 2
    return [s / 32768.0 for s in struct.unpack(f"<{count}h", raw[:2 * count])]


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def check_voice(name, entry, assets):
    problems = []
    path = os.path.join(assets, entry.get("file", ""))
    if not os.path.isfile(path):
        return [f"{name}: no file {path}"]
    full = samples(path)
    duration = len(full) / RATE
    if not 0.4 <= duration <= 2.0:
        problems.append(f"{name}: lasts {duration:.3f} s, not 0.4 .. 2 s")
    if abs(duration - entry.get("duration", -1)) > 0.05:
        problems.append(f"{name}: the table says {entry.get('duration')} s, the file lasts {duration:.3f} s")
    speech = samples(path, "sinc", "300-3400")
    total, band = rms(full), rms(speech)
    if band < 0.03:
        problems.append(f"{name}: too quiet in the speech band (RMS {band:.4f})")
    elif band < 0.4 * total:
        problems.append(f"{name}: most of its energy lies outside 300 .. 3400 Hz (RMS {band:.4f} of {total:.4f})")
    # Syllables: the loudness of 20 ms windows swings widely, and a good share of windows is clearly voiced.
    frames = [rms(speech[i:i + WINDOW]) for i in range(0, len(speech) - WINDOW + 1, WINDOW)]
    if frames:
        loudest = max(frames)
        voiced = sum(1 for f in frames if f > loudest * 0.1) / len(frames)
        mean = sum(frames) / len(frames)
        spread = math.sqrt(sum((f - mean) ** 2 for f in frames) / len(frames)) / mean if mean > 0 else 0
        if voiced < 0.3:
            problems.append(f"{name}: only {voiced:.0%} of it is voiced")
        if spread < 0.3:
            problems.append(f"{name}: its loudness hardly changes (spread {spread:.2f}), unlike speech")
        print(f"{name}: {duration:.3f} s, speech-band RMS {band:.3f} of {total:.3f}, voiced {voiced:.0%}, spread {spread:.2f}")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not shutil.which("sox"):
        print("SKIP: sox is not installed (Debian packages: sox libsox-fmt-all)")
        return 77
    assets = sys.argv[1]
    with open(os.path.join(assets, "sounds.json"), encoding="utf-8") as f:
        table = json.load(f).get("sounds", {})
    problems, digests = [], {}
    for n in range(1, 21):
        name = f"_{n}"
        if name not in table:
            problems.append(f"{name}: not in sounds.json")
            continue
        try:
            problems += check_voice(name, table[name], assets)
        except subprocess.CalledProcessError as e:
            problems.append(f"{name}: sox could not decode it: {e.stderr.decode(errors='replace').strip()}")
            continue
        path = os.path.join(assets, table[name]["file"])
        if os.path.isfile(path):
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if digest in digests:
                problems.append(f"{name}: the same file as {digests[digest]}")
            digests[digest] = name
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
