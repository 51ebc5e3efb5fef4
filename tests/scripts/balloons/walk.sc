# Menu 2's new button opens the balloons, which hides the banner; each balloon pops once.
tick
tap button_2
tick 5
expect frame = Scene_MAin2 1 EXitPanel
expect banner = shown
tap button_balloons
expect frame = Scene_Balloons 1 -
expect get The_Scene = Scene_Balloons
expect playing = false
expect banner = hidden
tap balloon_1
tap balloon_3
expect get balloons_popped = 2
tap balloon_2
expect get balloons_popped = 3
screenshot balloons_popped.png
tap button_back
expect frame = Scene_MAin2 1 EXitPanel
