"""Shapes: one screen with three shapes to tap away, opened from menu 2."""

from activities import MENU_2, PLAY, Activity, MenuEntry, Scene, menu_button
from lib import circle, poly, rect

ACTIVITY = Activity(
    order=60,
    scenes=[Scene("Scene_Shapes", 1, actions=[1])],
    menu=[MenuEntry(MENU_2, button="button_shapes", handler="fl_Shapes", opens="Scene_Shapes", playback=PLAY,
                    symbol="shapes_MenuButton",
                    art=menu_button("#FF924C", [circle(-30, -30, 14, "#FFD23F"), rect(-8, -44, 26, 26, "#3BCEAC"),
                                                poly([[34, -44], [48, -18], [20, -18]], "#8338EC")], "٣", "3"),
                    caption="menu.shapes")],
    messages={"menu.shapes": ("الأشكال", "Shapes"), "shapes.title": ("المس الأشكال", "Tap the shapes")},
    content="content.py")
