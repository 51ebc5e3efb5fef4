"""The shell: the start-up frame, the home screen and the two menus, which show the buttons the other activities
declare."""

from activities import MENU_1, MENU_2, Activity, Menu, Scene

ACTIVITY = Activity(
    order=0,
    scenes=[Scene("Start", 1, actions=[1]),
            Scene("Scene_MAin", 46, actions=[1], labels={"EXitPanel": 1}),
            Scene(MENU_1, 1, actions=[1]),
            Scene(MENU_2, 1, actions=[1], labels={"EXitPanel": 1})],
    menus=[Menu(MENU_1, back_handler="fl_button_back_M1"),
           Menu(MENU_2, back_handler="fl_button_back_M2", close=True)],
    content="content.py")
