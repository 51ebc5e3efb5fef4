# The home entry and both menu entries reset the series state.
tick
expect get Exercise_counter = 0
expect get first_frame = 0
set Exercise_counter 7
set first_frame 1
set Exercise_number 12
tap button_1
expect get Exercise_counter = 0
expect get first_frame = 0
expect get Exercise_number = 0
set Exercise_counter 4
set first_frame 1
set Exercise_number 3
set The_Scene Scene_4
tap button_back
expect get Exercise_counter = 0
expect get first_frame = 0
# the home entry leaves Exercise_number alone and sets The_Scene
expect get Exercise_number = 3
expect get The_Scene = Main
tap button_2
expect get Exercise_number = 0
set The_Scene Scene_9
tap button_back
tap button_2
# menus leave The_Scene as it was
expect get The_Scene = Main
