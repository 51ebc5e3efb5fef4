"""Builds the content in one step: the shared generators of tools/content/, then the content generator of every
activity (the folders with an activity.py, see activities.py), in the activities' order.

    python3 tools/content/make_all.py                      # rewrites assets/
    python3 tools/content/make_all.py --assets DIR --activity FOLDER ...
                                                           # writes into DIR, with more activity folders (tests)
"""

import argparse
import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside the activities' sources

import activities  # noqa: E402
import lib  # noqa: E402

HELPERS = ("lib.py", "make_all.py", "activities.py")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", help="the folder to write (default: assets/)")
    parser.add_argument("--activity", action="append", default=[], help="one more activity folder")
    args = parser.parse_args()
    if args.assets:
        lib.ASSETS = os.path.abspath(args.assets)
    activities.add_folders(args.activity)
    try:
        found = activities.all_activities()
        for name in sorted(os.listdir(HERE)):
            if name.endswith(".py") and name not in HELPERS:
                runpy.run_path(os.path.join(HERE, name), run_name="__main__")
        for a in found:
            if a.content:
                written = os.path.join(lib.ASSETS, a.content_file)
                before = os.stat(written).st_mtime_ns if os.path.exists(written) else None
                runpy.run_path(os.path.join(a.folder, a.content), run_name="__main__")
                if not os.path.exists(written) or os.stat(written).st_mtime_ns == before:
                    raise activities.ContentError("%s: its content generator %s must write %s (write_json(%r, ...))" % (a.name, a.content, a.content_file, a.content_file))
    except activities.ContentError as e:
        sys.exit("content: %s" % e)


if __name__ == "__main__":
    main()
