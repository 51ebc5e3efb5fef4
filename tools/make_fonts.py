#!/usr/bin/env python3
# Makes the subsets of the text faces in assets/fonts/ (Andika for Latin and digits, Noto Sans Arabic for Arabic
# script and the Arabic-Indic digits) with their OFL licence files, from the Debian packages.
#
# Run from anywhere:  tools/make_fonts.py
# It needs fonts-sil-andika, fonts-noto-core and fonttools (pyftsubset) installed; its output is committed,
# so the app and its tests need none of them. Run it again when the content starts using new characters.
#
# Each subset keeps every character the content (assets/**/*.json) and the test fixtures use, Latin-1, the
# whole basic Arabic block U+0600-U+06FF, the Arabic presentation forms, and all layout features (the joining
# forms and marks HarfBuzz shapes Arabic with are reached through them).
#
# One glyph is redrawn: the Arabic-Indic zero (U+0660, and U+06F0 made of it), which the face draws as a small
# diamond a fifth of the height of the other digits. A child reads it beside them, as an operand or an answer,
# so it becomes the larger round dot of children's books, centred on the digits' middle height.
import json
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "fonts"

ANDIKA = pathlib.Path("/usr/share/fonts/truetype/andika")
NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
FACES = [ANDIKA / name for name in ("Andika-Regular.ttf", "Andika-Bold.ttf", "Andika-Italic.ttf", "Andika-BoldItalic.ttf")]
FACES += [NOTO / name for name in ("NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf")]
LICENCES = {
    "Andika-OFL.txt": [pathlib.Path("/usr/share/doc/fonts-sil-andika/copyright")],
    "NotoSansArabic-OFL.txt": [pathlib.Path("/usr/share/doc/fonts-noto-core/copyright")],
}

RANGES = [
    (0x20, 0x7E),      # Basic Latin
    (0xA0, 0xFF),      # Latin-1
    (0x0600, 0x06FF),  # Arabic
    (0xFB50, 0xFDFF),  # Arabic presentation forms A
    (0xFE70, 0xFEFF),  # Arabic presentation forms B
    (0x2010, 0x2027),  # dashes, quotes, ellipsis
    (0x200B, 0x200F),  # zero-width joiners and direction marks
    (0x2212, 0x2212),  # minus
    (0x25CC, 0x25CC),  # dotted circle (a mark with nothing to sit on)
]


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def used_characters():
    found = set()
    for folder in (ROOT / "assets", ROOT / "tests"):
        for path in sorted(folder.rglob("*.json")):
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError):
                continue
            for s in strings_of(data):
                found.update(ord(c) for c in s if ord(c) >= 0x20)
    return found


# The zero's dot, in font units (1000 to the em), per face: its diameter, and the space on each side of it.
ZERO_DOT = {"NotoSansArabic-Regular.ttf": (340, 85), "NotoSansArabic-Bold.ttf": (390, 85)}
ZERO_CENTRE_Y = 340  # half the height of the digit one


def round_zero(path, diameter, side):
    """Redraws U+0660 as a filled round dot (eight quadratic arcs) and gives it the advance the dot needs."""
    import math
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont

    font = TTFont(str(path), recalcTimestamp=False)
    name = font.getBestCmap()[0x0660]
    glyphs = font.getGlyphSet()
    pen = TTGlyphPen(glyphs)
    r = diameter / 2
    cx, cy = side + r, ZERO_CENTRE_Y
    steps = 8
    # Clockwise (TrueType's outer contours): from the top, towards the right.
    angle = lambda k: math.pi / 2 - 2 * math.pi * k / steps
    point = lambda a, radius: (round(cx + radius * math.cos(a)), round(cy + radius * math.sin(a)))
    pen.moveTo(point(angle(0), r))
    for k in range(steps):
        middle = (angle(k) + angle(k + 1)) / 2
        pen.qCurveTo(point(middle, r / math.cos(math.pi / steps)), point(angle(k + 1), r))
    pen.closePath()
    glyph = pen.glyph()
    font["glyf"][name] = glyph
    glyph.recalcBounds(font["glyf"])
    font["hmtx"][name] = (round(diameter + 2 * side), glyph.xMin)
    font.save(str(path))


def main():
    if not shutil.which("pyftsubset"):
        sys.exit("make_fonts: pyftsubset not found (apt-get install fonttools)")
    missing = [str(f) for f in FACES if not f.is_file()]
    if missing:
        sys.exit("make_fonts: missing " + ", ".join(missing) + " (apt-get install fonts-sil-andika fonts-noto-core)")
    codepoints = used_characters()
    for first, last in RANGES:
        codepoints.update(range(first, last + 1))
    unicodes = ",".join(f"U+{c:04X}" for c in sorted(codepoints))
    OUT.mkdir(parents=True, exist_ok=True)
    for face in FACES:
        target = OUT / face.name
        subprocess.run(["pyftsubset", str(face), f"--unicodes={unicodes}", f"--output-file={target}", "--layout-features=*",
                        "--name-IDs=*", "--name-legacy", "--name-languages=*", "--notdef-glyph", "--notdef-outline"], check=True)
        if face.name in ZERO_DOT:
            round_zero(target, *ZERO_DOT[face.name])
        print(f"{target.relative_to(ROOT)}: {target.stat().st_size} bytes (from {face.stat().st_size})")
    for name, sources in LICENCES.items():
        source = next((s for s in sources if s.is_file()), None)
        if not source:
            sys.exit(f"make_fonts: no licence file for {name}")
        shutil.copyfile(source, OUT / name)


if __name__ == "__main__":
    main()
