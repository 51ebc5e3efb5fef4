"""A tiny activity for tests/app/ModuleTest.cpp, made the way CONTRIBUTING.md says: one screen with a star to tap,
opened from menu 1. Its order is higher than any of the app's, so its button stays at the right end of the row
whatever activities the app gains."""

from activities import MENU_1, PLAY, Activity, MenuEntry, Scene, menu_button
from lib import star

ACTIVITY = Activity(
    order=1000,
    scenes=[Scene("Scene_Stars", 1, actions=[1])],
    menu=[MenuEntry(MENU_1, button="button_stars", handler="fl_Stars", opens="Scene_Stars", playback=PLAY,
                    symbol="stars_MenuButton", art=menu_button("#FF70A6", [star(0, -30, 22, "#FFD23F", stroke="#F4A300", width=3)], "٧", "7"),
                    caption="menu.stars")],
    messages={"menu.stars": ("النجوم", "Stars")},
    content="content.py")
