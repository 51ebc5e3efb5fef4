# The writing board in both numeral styles: pens, a stroke, erase, next and previous through 0 .. 10, back.
tick
tap button_1
tick
tap button_6
tick
expect frame = Scene_6 1 -
expect get The_Scene = Scene_6
expect get Later = 0
expect get pen_ = 0
sounds

# a first pen, then a second: the first shrinks back, the second grows
tap pen_3
expect sounds = FWF
expect get currentColor ~ .E71313
expect obj pen_3 ~ .*scaleX=1.2 scaleY=1.25.*
tap pen_5
expect sounds = e
expect get pen_ = 5
expect obj pen_3 ~ .*scaleX=1 scaleY=1 .*
expect obj pen_5 ~ .*scaleX=1.2 scaleY=1.25.*
expect playing = false

# a stroke, then another that leaves the board
down 300,150
move 340,200
move 380,260
up 380,260
down 420,160
move 460,220
move pen_1
up pen_1
expect get BoxArray = Shape,Shape
expect children board ~ .*surface:.* -:Shape -:Shape

# erase: its cue, and every stroke gone
tap btnErase
expect sounds = ERASER
expect get BoxArray =

# next through 1 .. 10 and back down to 0, with no cue
tap NEXT_S
expect frame = Scene_6 2 -
expect get Later = 1
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
expect frame = Scene_6 11 -
expect get Later = 10
expect obj NEXT_S ~ visible=false.*
tap Prev_S
expect frame = Scene_6 10 -
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
expect frame = Scene_6 1 -
expect get Later = 0
expect obj Prev_S ~ visible=false.*
expect sounds =

# back to menu 1 with the click cue
tap button_back_6
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click

# the Western board: home, switch the style, menu 1, the board
tap button_back
tick
tap Englsh_Num
tick
tap button_1
tick
tap button_6
tick
expect frame = Scene_7 1 -
expect get The_Scene = Scene_7
expect get pen_ = 0
expect text NEXT_S/Sayılar = 1
sounds
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
tap NEXT_S
expect frame = Scene_7 11 -
expect get Later = 10
expect text Prev_S/Sayılar = 9
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
tap Prev_S
expect frame = Scene_7 1 -
expect sounds =
tap button_back_6
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
