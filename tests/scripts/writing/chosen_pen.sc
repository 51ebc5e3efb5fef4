# The chosen pen shows by more than its colour and size: a tick sits on it and moves with the choice, stays on it
# from numeral to numeral and on a new visit, and none shows before the first choice.
tick
tap button_1
tick
tap button_6
tick
expect frame = Scene_6 1 -
expect obj pen_mark ~ visible=false .*
tap pen_4
expect obj pen_mark ~ visible=true onstage=true x=84 y=294 .*
tap pen_1
expect obj pen_4 ~ .*scaleX=1 scaleY=1 .*
expect obj pen_mark ~ visible=true onstage=true x=84 y=126 .*
tap NEXT_S
tap NEXT_S
expect frame = Scene_6 3 -
expect obj pen_mark ~ visible=true onstage=true x=84 y=126 .*
tap button_back_6
expect frame = Scene_MAin1 1 -
tap button_6
tick
expect frame = Scene_6 1 -
expect obj pen_1 ~ .*scaleX=1.2 scaleY=1.25.*
expect obj pen_mark ~ visible=true onstage=true x=84 y=126 .*
# home resets the pens: none is chosen, and no tick shows
tap button_back_6
tap button_back
tick
tap button_1
tick
tap button_6
tick
expect get pen_ = 0
expect obj pen_mark ~ visible=false .*
