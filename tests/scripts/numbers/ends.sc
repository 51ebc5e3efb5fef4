# The ends of the run: next on 20 and previous on 1 bring the board back, from lessons and from pages.
tick
tap button_1
tick
tap button_1
until frame = Scene_1 1 THE_Main_NUMBERS

# Lesson 1: previous (shown after the reward) leads to the board; its numeral shows the board sign.
tap Arabic_Board/Number_1
until frame = Scene_1 74 NUMBER_1
expect obj button_previous/Sayılar ~ .* frame=123
until obj Symbol35_293 ~ .* frame=18
tap Symbol35_293/G1
until obj button_previous ~ visible=true .*
tap button_previous
expect get The_Number = 0
expect exists $container = true
expect obj $container ~ visible=true onstage=false .*
until frame = Scene_1 1 THE_Main_NUMBERS

# Lesson 20, counted in a quick run: only the last voice plays to its end and rewards.
tap Arabic_Board/Number_20
until frame = Scene_1 529 NUMBER_20
expect obj button_next/Sayılar ~ .* frame=21
until obj Symbol124_446 ~ .* frame=63
sounds
tap Symbol124_446/G1
tap Symbol124_446/G2
tap Symbol124_446/G3
tap Symbol124_446/G4
tap Symbol124_446/G5
tap Symbol124_446/G6
tap Symbol124_446/G7
tap Symbol124_446/G8
tap Symbol124_446/G9
tap Symbol124_446/G10
tap Symbol124_446/G11
tap Symbol124_446/G12
tap Symbol124_446/G13
tap Symbol124_446/G14
tap Symbol124_446/G15
tap Symbol124_446/G16
tap Symbol124_446/G17
tap Symbol124_446/G18
tap Symbol124_446/G19
tap Symbol124_446/G20
expect get Count_the_shapes = 20
expect sounds = _1 _2 _3 _4 _5 _6 _7 _8 _9 _10 _11 _12 _13 _14 _15 _16 _17 _18 _19 _20
until obj button_next ~ visible=true .*
tap @Gift
expect frame = Scene_1 940 Gift_20
tap button_next
expect get The_Number = 21
until frame = Scene_1 1 THE_Main_NUMBERS

# Back from a colouring page also returns to the board.
tap Arabic_Board/Number_2
until frame = Scene_1 97 NUMBER_2
until obj Symbol100_321 ~ .* frame=23
tap Symbol100_321/G2
tap Symbol100_321/G1
until obj button_next ~ visible=true .*
tap @Gift
expect frame = Scene_1 581 Gift_2
tap palette_0
tap button_back_2
expect get particleArray =
until frame = Scene_1 1 THE_Main_NUMBERS
# The star burst of the last reward plays out and takes itself off; nothing else is left on top.
tick 60
expect added =
