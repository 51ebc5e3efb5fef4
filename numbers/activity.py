"""The number board with its lessons and colouring pages: scene Scene_1, opened from menu 1."""

from activities import MENU_1, PLAY, Activity, MenuEntry, Scene, menu_button
from lib import rect

BOARD_PICTURE = [rect(-44, -52, 88, 44, fill="#FFFFFF", radius=10)] + [
    rect(-40 + 22 * i, -48 + 20 * j, 18, 16, fill=c, radius=4) for i, j, c in (
        (0, 0, "#FF5A5F"), (1, 0, "#FFD23F"), (2, 0, "#3BCEAC"), (3, 0, "#8338EC"),
        (0, 1, "#FF9F1C"), (1, 1, "#3A86FF"), (2, 1, "#FF70A6"), (3, 1, "#8AC926"))]

ACTIVITY = Activity(
    order=10,
    scenes=[Scene("Scene_1", 1514)],
    menu=[MenuEntry(MENU_1, button="button_1", handler="fl_Numbers", opens="Scene_1", playback=PLAY,
                    symbol="sh_M1Board", art=menu_button("#3A86FF", BOARD_PICTURE, "١ ٢ ٣", "1 2 3", label_size=34),
                    caption="menu.numbers")],
    messages={"menu.numbers": ("الأعداد", "Numbers")},
    content="content.py")
