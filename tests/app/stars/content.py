"""Generates assets/stars.json: the screen of Scene_Stars, a big star and the way back."""

from lib import *

S = "Scene_Stars"
SYMBOLS = {"stars_Star": {"art": [star(0, 0, 90, "#FFD23F", stroke="#F4A300", width=6)]}}
PLACEMENTS = [placement(S, None, "sh_Sky"),
              placement(S, "star", "stars_Star", x=400, y=240, button=True),
              placement(S, "button_back", "sh_BackButton", x=52, y=44, button=True)]

write_json("stars.json", {"symbols": SYMBOLS, "placements": PLACEMENTS})
