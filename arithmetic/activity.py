"""The fixed addition and subtraction series (Scene_2, Scene_3) and random addition and subtraction (Scene_4,
Scene_5), all four opened from menu 2."""

from activities import MENU_2, PLAY, STOP, Activity, MenuEntry, Scene, dice, menu_button
from lib import circle, path

PLUS = path("M-7 -32 L7 -32 M0 -39 L0 -25", stroke="#FFFFFF", width=5, cap="round")
MINUS = path("M-7 -32 L7 -32", stroke="#FFFFFF", width=5, cap="round")

ACTIVITY = Activity(
    order=20,
    scenes=[Scene("Scene_2", 260), Scene("Scene_3", 260), Scene("Scene_4", 106), Scene("Scene_5", 106)],
    menu=[MenuEntry(MENU_2, button="button_2", handler="fl_Addition", opens="Scene_2", playback=PLAY, symbol="sh_M2Add",
                    art=menu_button("#FF5A5F", [circle(-26, -32, 12, fill="#FFD23F"), circle(26, -32, 12, fill="#FFD23F"), PLUS], "١+٢", "1+2", label_size=38),
                    caption="menu.add"),
          MenuEntry(MENU_2, button="button_3", handler="fl_Subtraction", opens="Scene_3", playback=PLAY, symbol="sh_M2Sub",
                    art=menu_button("#3A86FF", [circle(-26, -32, 12, fill="#3BCEAC"), circle(26, -32, 12, fill="#3BCEAC", alpha=0.35), MINUS], "٣−١", "3−1", label_size=38),
                    caption="menu.take_away"),
          MenuEntry(MENU_2, button="button_4", handler="fl_Addition2", opens="Scene_4", playback=STOP, symbol="sh_M2RandomAdd",
                    art=menu_button("#FF9F1C", dice(-22, -30, 0.9) + dice(22, -30, 0.9, 3), "؟+؟", "?+?", label_size=38),
                    caption="menu.surprise_add"),
          MenuEntry(MENU_2, button="button_5", handler="fl_Subtraction2", opens="Scene_5", playback=STOP, symbol="sh_M2RandomSub",
                    art=menu_button("#8AC926", dice(-22, -30, 0.9, 3) + dice(22, -30, 0.9), "؟−؟", "?−?", label_size=38),
                    caption="menu.surprise_take_away")],
    messages={"menu.add": ("الجمع", "Add"),
              "menu.take_away": ("الطرح", "Take away"),
              "menu.surprise_add": ("تحدّي الجمع", "Adding\nchallenge"),
              "menu.surprise_take_away": ("تحدّي الطرح", "Take-away\nchallenge")},
    content="content.py")
