"""The rocket game: scene Scene_9, opened from menu 1."""

from activities import MENU_1, PLAY, Activity, MenuEntry, Scene, menu_button, rocket

ACTIVITY = Activity(
    order=50,
    scenes=[Scene("Scene_9", 100)],
    menu=[MenuEntry(MENU_1, button="button_9", handler="fl_Rocket", opens="Scene_9", playback=PLAY,
                    symbol="sh_M1Rocket", art=menu_button("#8338EC", rocket(0, -30, 0.8), "٤ ؟ ٦", "4 ? 6", label_size=34),
                    caption="menu.rocket")],
    messages={"menu.rocket": ("الصاروخ", "Rocket")},
    content="content.py")
