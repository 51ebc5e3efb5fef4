# The typical path through the numbers activity: board, lesson of 3, counting, reward, gift, colouring page of 3,
# next to the lesson of 4, and the ways back.
tick
tap button_1
tick
tap button_1
until frame = Scene_1 1 THE_Main_NUMBERS
expect obj Arabic_Board/Number_3 ~ visible=true .*
expect obj Arabic_Board/Number_E_3 ~ visible=false .*
sounds

# Tapping 3 plays the outro to the dispatcher, which opens the lesson of 3.
tap Arabic_Board/Number_3
expect get The_Number = 3
expect playing = true
until frame = Scene_1 121 NUMBER_3
expect playing = false
expect obj Rakamlar ~ .* frame=4
expect obj button_next ~ visible=false .*
expect obj button_previous ~ visible=false .*

# The counting clip plays its intro, then arms its three pictures.
until obj Symbol108_326 ~ .* frame=22
expect get Count_the_shapes = 0
tap Symbol108_326/G1
expect get Count_the_shapes = 1
expect obj Symbol108_326/G1/GB ~ .* alpha=0.2 .*
expect obj Symbol108_326/G1/GN ~ .* frame=2
expect sounds = _1
tick 30
tap Symbol108_326/G2
expect obj Symbol108_326/G2/GN ~ .* frame=3
expect sounds = _2
tick 30
tap Symbol108_326/G3
expect obj Symbol108_326/G3/GN ~ .* frame=4
expect sounds = _3
expect added =

# The praise cue follows the end of the third voice: stars, arrows, and a gift thrown up.
until sounds ~ ta_([2-9]|10)
expect added = GroupStars Container
expect obj @GroupStars ~ visible=true onstage=true x=414 y=230 .*
expect obj button_next ~ visible=true .*
expect obj button_previous ~ visible=true .*
expect class $container/#-1 = Gift
tick 60
expect obj @Gift ~ visible=true onstage=true x=355 .*

# The gift opens the colouring page of 3; a region takes the chosen colour.
tap @Gift
expect frame = Scene_1 600 Gift_3
expect exists @Gift = false
tap palette_9
expect get current_color = 9
tap Colo_Book/R4
expect tint Colo_Book/R4 ~ .EC6B39
expect get particleArray = DOT,DOT,DOT,DOT,DOT,DOT,DOT

# Next opens the lesson of 4 and clears the page.
tap button_next
expect get particleArray =
expect added = GroupStars
until frame = Scene_1 145 NUMBER_4
expect obj Rakamlar ~ .* frame=5

# Back returns to the board, and the board's back to menu 1.
tap button_back_2
expect get The_Number = 0
until frame = Scene_1 1 THE_Main_NUMBERS
tap button_back
expect frame = Scene_MAin1 1 -
