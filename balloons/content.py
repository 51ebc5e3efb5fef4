"""Generates assets/balloons.json: the screen of Scene_Balloons, three balloons to pop and the way back."""

from lib import *

S = "Scene_Balloons"


def balloon(colour):
    return {"art": [path("M 0 40 Q 4 60 -2 80", stroke="#6B6B6B", width=3),
                    ellipse(0, 0, 44, 54, colour, stroke=darker(colour), width=4),
                    ellipse(-14, -20, 9, 14, "#FFFFFF", alpha=0.55)]}


SYMBOLS = {"balloons_Red": balloon("#FF595E"),
           "balloons_Yellow": balloon("#FFCA3A"),
           "balloons_Blue": balloon("#1982C4")}
PLACEMENTS = [placement(S, None, "sh_Sky"),
              placement(S, "balloon_1", "balloons_Red", x=220, y=220, button=True),
              placement(S, "balloon_2", "balloons_Yellow", x=400, y=200, button=True),
              placement(S, "balloon_3", "balloons_Blue", x=580, y=230, button=True),
              placement(S, "button_back", "sh_BackButton", x=52, y=44, button=True)]

write_json("balloons.json", {"symbols": SYMBOLS, "placements": PLACEMENTS})
