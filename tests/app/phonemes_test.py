#!/usr/bin/env python3
"""What espeak-ng says for every number word of the sound generator: each entry of NUMBER_WORDS (Arabic) and
ENGLISH_WORDS (English) in tools/make_sounds.sh is given to espeak-ng exactly as the generator gives it (its
phonemes in [[...]] where it has them, else its spelling), and espeak-ng's phoneme output (-x) must be the form in
the table below: the right vowels, and the stress (') on the right syllable (ith-NAAN, tha-LAA-thah, SIT-tah,
SAB-ʕah, ʕish-ROON; thir-TEEN).

Usage: phonemes_test.py MAKE_SOUNDS_SH. Exit status 0 passed, 1 failed, 77 skipped (no espeak-ng).
"""

import re
import shutil
import subprocess
import sys

ARABIC = {
    1: "w'a:Hid", 2: "?iTn'a:n", 3: "Tal'a:Tah", 4: "?'aRbaA,ah", 5: "X'amsah", 6: "s'it:ah", 7: "s'abAah",
    8: "Tam'a:ni:,ah", 9: "t'isAah", 10: "A'aSaR,ah", 11: "?'aHad,a A'aSaR", 12: "?'iTna: A'aSaR",
    13: "Tal'a:Tat,a A'aSaR", 14: "?'aRbaAat,a A'aSaR", 15: "X'amsat,a A'aSaR", 16: "s'it:at,a A'aSaR",
    17: "s'abAat,a A'aSaR", 18: "Tam'a:ni:at,a A'aSaR", 19: "t'isAat,a A'aSaR", 20: "AiSR'u:n",
}
ENGLISH = {
    1: "w'0n", 2: "t'u:", 3: "Tr'i:", 4: "f'o@", 5: "f'aIv", 6: "s'Iks", 7: "s'Ev@n", 8: "'eIt", 9: "n'aIn",
    10: "t'En", 11: "I2l'Ev@n", 12: "tw'Elv", 13: "T,3:t'i:n", 14: "f,o@t'i:n", 15: "f,Ift'i:n", 16: "s,Ikst'i:n",
    17: "s,Ev@nt'i:n", 18: ",eIt'i:n", 19: "n,aInt'i:n", 20: "tw'Enti",
}


def table(script, name):
    """The entries of a bash array in the script, index 0 first."""
    body = re.search(r"^%s=\((.*?)^\)" % name, script, re.S | re.M)
    if not body:
        sys.exit(f"FAIL: no {name} in the generator")
    lines = [re.sub(r"#.*", "", line) for line in body.group(1).splitlines()]
    return re.findall(r'"([^"]*)"', "\n".join(lines))


def setting(script, name):
    found = re.search(r"^readonly %s=\$\{%s:-([^}]*)\}" % (name, name), script, re.M)
    if not found:
        sys.exit(f"FAIL: no {name} in the generator")
    return found.group(1)


def spoken(voice, text):
    out = subprocess.run(["espeak-ng", "-v", voice, "-q", "-x", "--", text], check=True, capture_output=True, text=True)
    return " ".join(out.stdout.split())


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not shutil.which("espeak-ng"):
        print("SKIP: espeak-ng is not installed (Debian package: espeak-ng)")
        return 77
    with open(sys.argv[1], encoding="utf-8") as f:
        script = f.read()
    problems = []
    arabic = table(script, "NUMBER_WORDS")
    english = table(script, "ENGLISH_WORDS")
    for words, expected, voice, language, fields in ((arabic, ARABIC, setting(script, "VOICE"), "ar", 3),
                                                      (english, ENGLISH, setting(script, "ENGLISH_VOICE"), "en", 2)):
        if len(words) != 21:
            problems.append(f"{language}: {len(words)} entries, not 21 (0 .. 20)")
            continue
        for n in range(1, 21):
            parts = words[n].split("|")
            # Arabic: word|spelling[|phonemes]; English: word[|phonemes].
            given = parts[fields - 1] if len(parts) >= fields else parts[-1]
            text = f"[[{given}]]" if len(parts) >= fields else given
            said = spoken(voice, text)
            mark = "ok" if said == expected[n] else "WRONG"
            print(f"{language} {n:2}: {words[n]:40} -> {said:24} {mark}")
            if said != expected[n]:
                problems.append(f"{language} {n}: espeak-ng says {said!r} for {text!r}, expected {expected[n]!r}")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
