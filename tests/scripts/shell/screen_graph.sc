# Every move of the screen graph from the home screen and back, with the click cue and the banner calls.
expect frame = Start 1 -
tick
expect frame = Scene_MAin 1 EXitPanel
expect playing = false
expect get The_Scene = Main
expect banner = none
log
sounds

# Home -> menu 1 -> home
tap button_1
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
tick
expect frame = Scene_MAin1 1 -
expect playing = false
tap button_back
expect frame = Scene_MAin 1 EXitPanel
expect sounds = double_down_click

# Home -> menu 2 -> home
tap button_2
expect frame = Scene_MAin2 1 EXitPanel
expect sounds = double_down_click
tap button_back
expect frame = Scene_MAin 1 EXitPanel
expect sounds = double_down_click

# Menu 1's four activities and back to menu 1
tap button_1
tap button_1
expect frame ~ Scene_1 1 .*
expect sounds = double_down_click double_down_click
tick 3
tap button_back
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
tap button_6
expect frame = Scene_6 1 -
expect get The_Scene = Scene_6
tap button_back_6
expect frame = Scene_MAin1 1 -
tap button_8
expect frame ~ Scene_8 .*
expect get The_Scene = Scene_8
tap button_back_8
expect frame = Scene_MAin1 1 -
tap button_9
expect frame = Scene_9 1 -
expect get The_Scene = Scene_9
tap button_back_9
expect frame = Scene_MAin1 1 -
sounds
tap button_back

# Menu 2's four activities and back to menu 2
tap button_2
tap button_2
expect frame ~ Scene_2 .*
expect get The_Scene = Scene_2
tap button_back_2
expect frame = Scene_MAin2 1 EXitPanel
tap button_3
expect frame ~ Scene_3 .*
expect get The_Scene = Scene_3
tap button_back_2
expect frame = Scene_MAin2 1 EXitPanel
tap button_4
expect frame = Scene_4 1 -
expect get The_Scene = Scene_4
tap button_back_4
expect frame = Scene_MAin2 1 EXitPanel
tap button_5
expect frame = Scene_5 1 -
expect get The_Scene = Scene_5
tap button_back_5
expect frame = Scene_MAin2 1 EXitPanel
tap button_back
expect frame = Scene_MAin 1 EXitPanel
