"""Generates assets/shapes.json: the screen of Scene_Shapes, its title, three shapes and the way back."""

from lib import *

S = "Scene_Shapes"
SYMBOLS = {"shapes_Title": {"text": text(Message("shapes.title"), [-220, -30, 440, 60], 40, outline="#2A3A8F")},
           "shapes_Circle": {"art": [circle(0, 0, 70, "#FFD23F", stroke="#F4A300", width=6)]},
           "shapes_Square": {"art": [rect(-65, -65, 130, 130, "#3BCEAC", radius=10, stroke="#1F8A73", width=6)]},
           "shapes_Triangle": {"art": [poly([[0, -75], [80, 65], [-80, 65]], "#8338EC", stroke="#5A1FAF", width=6)]}}
PLACEMENTS = [placement(S, None, "sh_Sky"),
              placement(S, "title", "shapes_Title", x=400, y=60),
              placement(S, "shape_circle", "shapes_Circle", x=190, y=270, button=True),
              placement(S, "shape_square", "shapes_Square", x=400, y=270, button=True),
              placement(S, "shape_triangle", "shapes_Triangle", x=610, y=270, button=True),
              placement(S, "button_back", "sh_BackButton", x=52, y=44, button=True)]

write_json("shapes.json", {"symbols": SYMBOLS, "placements": PLACEMENTS})
