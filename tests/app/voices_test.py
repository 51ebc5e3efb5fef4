#!/usr/bin/env python3
"""The number voices _1 .. _20: each is in the sound table and on disk, lasts 0.4 to 2 s (and as long as the table
says, which timings of the headless driver rely on), carries most of its energy in the speech band, rises and
falls like spoken syllables rather than holding a steady tone, and no two are the same recording. They are as
loud as the answer cues (RMS within 2 dB of OK and Sound_no) with headroom left (peak at most -1 dBFS), start
speaking within 30 ms and stop within 60 ms of their ends, open and close on a fade rather than a click, and speak
at the raised pitch of speech to a small child (median of the voiced frames 200 .. 340 Hz).

The English voices of the English interface (the "languages" of each number's entry) pass the same checks, except
that they may end in silence: each lasts exactly as long as the Arabic voice of its number, whose length the table
gives, and its loudness is measured on the word alone.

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
CUES = ("OK", "Sound_no")
LEVEL_TOLERANCE_DB = 2.0
MAX_PEAK_DB = -1.0
MAX_LEAD_S = 0.030
MAX_TAIL_S = 0.060
EDGE_S = 0.001        # the first and last millisecond ...
MAX_EDGE_DB = -30.0   # ... stay this far below the voice's peak (a fade of a few ms, not a step) ...
MAX_FIRST_DB = -40.0  # ... and the very first and last samples are all but silent
PITCH_HZ = (200, 340)


def samples(path, *effects):
    """The file as mono floats at RATE, after the given sox effects."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(RATE), "-", *effects],
                         check=True, capture_output=True).stdout
    count = len(raw) // 2
    return [s / 32768.0 for s in struct.unpack(f"<{count}h", raw[:2 * count])]


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def db(value):
    return 20 * math.log10(value) if value > 0 else -200.0


def median_pitch(values):
    """Median F0 (Hz) of the clearly voiced 40 ms frames, by normalised autocorrelation at 8 kHz (90 .. 450 Hz)."""
    x = values[::2]
    rate, win, hop = RATE // 2, RATE // 25 // 2, RATE // 50 // 2
    lo, hi = rate // 450, rate // 90
    loudest = max((rms(x[i:i + win]) for i in range(0, max(1, len(x) - win), hop)), default=0)
    found = []
    for start in range(0, len(x) - win - hi, hop):
        frame = x[start:start + win]
        if rms(frame) < loudest * 0.3:
            continue
        energy = sum(v * v for v in frame)
        best, best_lag = 0.0, 0
        for lag in range(lo, hi):
            other = x[start + lag:start + lag + win]
            other_energy = sum(v * v for v in other)
            if other_energy > 0:
                r = sum(a * b for a, b in zip(frame, other)) / math.sqrt(energy * other_energy)
                if r > best:
                    best, best_lag = r, lag
        if best > 0.7:
            found.append(rate / best_lag)
    found.sort()
    return found[len(found) // 2] if found else 0.0


def edges(values, peak):
    """Seconds of silence (below -40 dB of the peak) before the first and after the last sound; the dB below the
    peak of the loudest sample in the first and last EDGE_S, and of the first and last samples."""
    threshold = peak * 10 ** (-40 / 20)
    loud = [i for i, v in enumerate(values) if abs(v) > threshold]
    if not loud:
        return None
    n = int(EDGE_S * RATE)
    first = max(abs(v) for v in values[:n])
    last = max(abs(v) for v in values[-n:])
    ends = max(abs(values[0]), abs(values[-1]))
    return loud[0] / RATE, (len(values) - 1 - loud[-1]) / RATE, db(first) - db(peak), db(last) - db(peak), db(ends) - db(peak)


def check_voice(name, entry, assets, cue_level_db, file=None):
    """`file`: a recording of the entry in another language, padded with silence to the entry's length."""
    problems = []
    padded = file is not None
    path = os.path.join(assets, file or entry.get("file", ""))
    if not os.path.isfile(path):
        return [f"{name}: no file {path}"]
    full = samples(path)
    duration = len(full) / RATE
    if not 0.4 <= duration <= 2.0:
        problems.append(f"{name}: lasts {duration:.3f} s, not 0.4 .. 2 s")
    if abs(duration - entry.get("duration", -1)) > (0.0015 if padded else 0.05):
        problems.append(f"{name}: the table says {entry.get('duration')} s, the file lasts {duration:.3f} s")
    if padded:
        # The word alone: up to its last sound above -40 dB of its peak (plus the 25 ms of its fade).
        loudest = max(abs(v) for v in full)
        end = max(i for i, v in enumerate(full) if abs(v) > loudest * 0.01)
        full = full[:min(len(full), end + int(0.025 * RATE))]
    speech = samples(path, "sinc", "300-3400")[:len(full)]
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
    peak = max(abs(v) for v in full)
    level = db(total)
    if abs(level - cue_level_db) > LEVEL_TOLERANCE_DB:
        problems.append(f"{name}: RMS {level:.1f} dBFS, the cues {cue_level_db:.1f} dBFS")
    if db(peak) > MAX_PEAK_DB:
        problems.append(f"{name}: peak {db(peak):.1f} dBFS, above {MAX_PEAK_DB} dBFS")
    lead, tail, first, last, ends = edges(full, peak)
    if lead > MAX_LEAD_S:
        problems.append(f"{name}: {lead * 1000:.0f} ms of silence before it speaks")
    if tail > MAX_TAIL_S and not padded:
        problems.append(f"{name}: {tail * 1000:.0f} ms of silence after it speaks")
    if first > MAX_EDGE_DB or last > MAX_EDGE_DB or ends > MAX_FIRST_DB:
        problems.append(f"{name}: its first and last millisecond reach {first:.0f} and {last:.0f} dB of its peak, its "
                        f"end samples {ends:.0f} dB (a click)")
    pitch = median_pitch(full)
    if not PITCH_HZ[0] <= pitch <= PITCH_HZ[1]:
        problems.append(f"{name}: median pitch {pitch:.0f} Hz, not {PITCH_HZ[0]} .. {PITCH_HZ[1]} Hz")
    print(f"{name}: {duration:.3f} s, speech-band RMS {band:.3f} of {total:.3f}, voiced {voiced:.0%}, spread {spread:.2f}, "
          f"RMS {level:.1f} dBFS, peak {db(peak):.1f} dBFS, lead {lead * 1000:.0f} ms, tail {tail * 1000:.0f} ms, "
          f"edges {first:.0f}/{last:.0f}/{ends:.0f} dB, pitch {pitch:.0f} Hz")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not shutil.which("sox"):
        print("SKIP: sox is not installed (Debian packages: sox libsox-fmt-all)")
        # CI runs every test: there a missing tool is a failure.
        return 1 if os.environ.get("CI") == "true" else 77
    assets = sys.argv[1]
    with open(os.path.join(assets, "sounds.json"), encoding="utf-8") as f:
        table = json.load(f).get("sounds", {})
    problems, digests = [], {}
    cue_levels = []
    for cue in CUES:
        if cue not in table:
            problems.append(f"{cue}: not in sounds.json")
            continue
        cue_levels.append(db(rms(samples(os.path.join(assets, table[cue]["file"])))))
    if not cue_levels:
        print("FAIL: no cue to compare the voices' level with")
        return 1
    cue_level_db = sum(cue_levels) / len(cue_levels)
    print(f"cues {', '.join(CUES)}: RMS {cue_level_db:.1f} dBFS")
    for n in range(1, 21):
        name = f"_{n}"
        if name not in table:
            problems.append(f"{name}: not in sounds.json")
            continue
        try:
            problems += check_voice(name, table[name], assets, cue_level_db)
        except subprocess.CalledProcessError as e:
            problems.append(f"{name}: sox could not decode it: {e.stderr.decode(errors='replace').strip()}")
            continue
        for language, file in sorted(table[name].get("languages", {}).items()):
            try:
                problems += check_voice(f"{name} ({language})", table[name], assets, cue_level_db, file)
            except subprocess.CalledProcessError as e:
                problems.append(f"{name} ({language}): sox could not decode it: {e.stderr.decode(errors='replace').strip()}")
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
