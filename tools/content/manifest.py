"""Generates assets/manifest.json: the stage, the root timeline's scenes (those every activity declares, in the
activities' order), the message catalogues and the content files to include."""

import json
import os

import activities
import messages
import lib

STAGE = {"width": 800, "height": 480, "fps": 30, "background": "#8ED6FF"}

# The files of the generators in tools/content/ and tools/make_sounds.sh, around those of the activities: the
# sounds first, the exit panel and the grown-ups' gate and settings (drawn over every screen) last.
BEFORE = ["sounds.json"]
AFTER = ["exitpanel.json", "gate.json"]


def main():
    found = activities.all_activities()
    include = BEFORE + [a.content_file for a in found if a.content] + AFTER
    catalogues = ["messages/%s.json" % language for language, _direction, _column in messages.CATALOGUES]

    def dump(value):
        return json.dumps(value, ensure_ascii=False)
    # One scene a line, so that a new activity shows as a line or two more.
    lines = ["{", ' "stage": %s,' % dump(STAGE), ' "scenes": [']
    entries = [s.manifest_entry() for s in activities.scenes()]
    lines += ["  %s%s" % (dump(e), "," if k + 1 < len(entries) else "") for k, e in enumerate(entries)]
    lines += [" ],", ' "messages": %s,' % dump(catalogues), ' "include": %s' % dump(include), "}"]
    with open(os.path.join(lib.ASSETS, "manifest.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
