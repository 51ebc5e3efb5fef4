# The chosen crayon shows by more than its colour: a tick sits on it, beside its widening, and moves with the
# choice. A later page starts with no crayon shown chosen, tick included.
tick
tap button_1
tick
tap button_1
until frame = Scene_1 1 THE_Main_NUMBERS
tap Arabic_Board/Number_1
until frame = Scene_1 74 NUMBER_1
until obj Symbol35_293 ~ .* frame=18
tap Symbol35_293/G1
until obj button_next ~ visible=true .*
tap @Gift
expect frame = Scene_1 560 Gift_1
expect obj palette_mark ~ visible=false .*
tap palette_9
expect obj palette_9 ~ .* scaleX=1.2 scaleY=1 .*
expect obj palette_mark ~ visible=true onstage=true x=442 y=432 .*
tap palette_0
expect obj palette_9 ~ .* scaleX=1 scaleY=1 .*
expect obj palette_mark ~ visible=true onstage=true x=64 y=432 .*

# next, the lesson of 2, its gift: the page of 2 shows no choice, though regions take the colour chosen before
tap button_next
until frame = Scene_1 97 NUMBER_2
until obj Symbol100_321 ~ .* frame=23
tap Symbol100_321/G1
tap Symbol100_321/G2
until obj button_next ~ visible=true .*
tap @Gift
expect frame = Scene_1 581 Gift_2
expect get current_color = 0
expect obj palette_mark ~ visible=false .*
expect obj palette_0 ~ .* scaleX=1 scaleY=1 .*
tap palette_16
expect obj palette_mark ~ visible=true onstage=true x=736 y=432 .*
