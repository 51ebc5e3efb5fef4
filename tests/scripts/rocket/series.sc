# The rocket game: a whole series of ten puzzles. Wrong choices buzz and take back a sticker, the spear
# launches from the answer's rocket, steers into the gap and gives the reward; the closing screen follows
# the tenth next, with no cue, and back leads to menu 1.
tick 5
tap button_1
tick
tap button_9
tick
expect frame = Scene_9 1 -
expect playing = false
expect get The_Scene = Scene_9
expect get first_frame = 1
expect get speaOut = false
expect get speed_spear = 5
expect get ease = 20
expect banner = hidden
expect obj $spear ~ .* onstage=false .*
expect obj button_next ~ visible=false .*
sounds

# ---- puzzle 1: a wrong choice with no sticker held only buzzes, and stays armed
expect get Exercise_counter = 0
tap no_2
expect sounds = Sound_no
expect obj no_2 ~ visible=true .*
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 scaleY=0.45 .*
# the right one launches the spear from its rocket, pointing up
tap Answer
expect sounds = SPEAR_Sound
expect get speaOut = true
expect obj Answer ~ visible=false .*
expect obj Rocket_Answer ~ visible=false .*
expect obj no_1 ~ visible=false .*
expect obj $spear ~ visible=true onstage=true .* rotation=-90 .*
tick 3
expect obj $spear ~ .* onstage=true .*
until get speaOut = false 200
# the numeral fills the gap, with stars, praise, next and a gift
expect obj $spear ~ .* onstage=false .*
expect obj Answer ~ visible=true onstage=true .* scaleX=0.6 scaleY=0.6 .*
expect obj Target ~ visible=false .*
expect obj button_next ~ visible=true .*
expect sounds ~ ta_([2-9]|10)
expect exists @GroupStars = true
until exists @Gift = true 30
tick 20
tap @Gift
expect get Sticker_index = 1
tick 90
expect added ~ .*GIFT_\d+.*
sounds
tap button_next
expect sounds = double_down_click
expect frame = Scene_9 1 -
expect obj Target ~ visible=true .*
expect obj button_next ~ visible=false .*
expect exists @Gift = false

# ---- puzzle 2: with a sticker held, a wrong choice takes it back
expect get Exercise_counter = 1
tap no_1
expect sounds = Sound_no
until get Sticker_index = 0 120
expect get STICKERS_ARRAY = 
sounds
tap Answer
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 1
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 3
expect get Exercise_counter = 2
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 2
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 4
expect get Exercise_counter = 3
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 3
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 5
expect get Exercise_counter = 4
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 4
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 6
expect get Exercise_counter = 5
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 5
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 7
expect get Exercise_counter = 6
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 6
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 8
expect get Exercise_counter = 7
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 7
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 9
expect get Exercise_counter = 8
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 8
sounds
tap button_next
expect sounds = double_down_click

# ---- puzzle 10
expect get Exercise_counter = 9
expect obj Answer ~ visible=true onstage=true x=\d+ y=290 scaleX=0.45 .*
tap Answer
expect sounds = SPEAR_Sound
until get speaOut = false 200
expect obj Answer ~ visible=true .* scaleX=0.6 .*
expect obj button_next ~ visible=true .*
until exists @Gift = true 30
tick 20
tap @Gift
tick 90
expect get Sticker_index = 9
sounds
tap button_next

# ---- the closing screen: no cue, the stickers stay on their shelf, and back leads to menu 1
expect frame = Scene_9 100 -
expect sounds = 
expect exists Answer = false
expect exists @Gift = false
expect get Sticker_index = 9
tick 60
expect obj button_back_9 ~ visible=true onstage=true .*
tap button_back_9
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
expect get STICKERS_ARRAY = 
expect added = 
