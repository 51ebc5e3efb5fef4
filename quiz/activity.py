"""The counting quiz: scene Scene_8, opened from menu 1."""

from activities import MENU_1, PLAY, Activity, MenuEntry, Scene, apple, menu_button

ACTIVITY = Activity(
    order=40,
    scenes=[Scene("Scene_8", 1037)],
    menu=[MenuEntry(MENU_1, button="button_8", handler="fl_Couting", opens="Scene_8", playback=PLAY, symbol="sh_M1Count",
                    art=menu_button("#3BCEAC", apple(-28, -30, 0.85) + apple(2, -34, 0.85) + apple(32, -28, 0.85), "٣", "3", label_size=44),
                    caption="menu.count")],
    messages={"menu.count": ("العدّ", "Count")},
    content="content.py")
