"""Balloons: one screen with three balloons to pop, opened from menu 2."""

from activities import MENU_2, PLAY, Activity, MenuEntry, Scene, menu_button
from lib import circle

ACTIVITY = Activity(
    order=60,
    scenes=[Scene("Scene_Balloons", 1, actions=[1])],
    menu=[MenuEntry(MENU_2, button="button_balloons", handler="fl_Balloons", opens="Scene_Balloons", playback=PLAY,
                    symbol="balloons_MenuButton",
                    art=menu_button("#7BD389", [circle(0, -30, 20, "#FF595E")], "٨", "8"),
                    caption="menu.balloons")],
    messages={"menu.balloons": ("البالونات", "Balloons")},
    content="content.py")
