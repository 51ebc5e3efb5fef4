"""Runs every content generator, so that assets/ can be rebuilt from tools/content/ in one step."""

import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
for name in sorted(os.listdir(HERE)):
    if name.endswith(".py") and name not in ("lib.py", "make_all.py"):
        runpy.run_path(os.path.join(HERE, name), run_name="__main__")
