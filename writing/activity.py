"""The writing board: Scene_6 in Arabic-Indic numerals, Scene_7 in Western digits; menu 1's button opens the one
of the numeral style in use."""

from activities import MENU_1, STOP, Activity, MenuEntry, Scene, menu_button, pencil

ACTIVITY = Activity(
    order=30,
    scenes=[Scene("Scene_6", 11), Scene("Scene_7", 11)],
    menu=[MenuEntry(MENU_1, button="button_6", handler="fl_writ_A", opens=("Scene_6", "Scene_7"), playback=STOP,
                    symbol="sh_M1Write", art=menu_button("#FF9F1C", pencil(0, -30, 0.9), "٥", "5", label_size=44),
                    caption="menu.write")],
    messages={"menu.write": ("الكتابة", "Write")},
    content="content.py")
