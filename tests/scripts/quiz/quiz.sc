# A whole counting-quiz series: ten items, each answered, the gift turned into a sticker that glides to
# the shelf, next with no click cue; a wrong tap buzzes and takes the newest sticker back; the eleventh
# visit of the entry frame shows the closing screen, and back returns to menu 1.
tick
tap button_1
tick 10
expect banner = shown
tap button_8
tick
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get The_Scene = Scene_8
expect get first_frame = 1
expect get Sticker_index = 0
expect obj GI_P_1 ~ visible=false.*
expect obj button_next ~ visible=false.*
expect banner = hidden
sounds

# item 1
expect get Exercise_counter = 1
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap no_1
expect sounds = Sound_no
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 1
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 2
expect get Exercise_counter = 2
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 2
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 3
expect get Exercise_counter = 3
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap no_2
expect sounds = Sound_no
tick 60
expect sounds ~ Piano[0-9]+
expect get Sticker_index = 1
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 2
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 4
expect get Exercise_counter = 4
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 3
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 5
expect get Exercise_counter = 5
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 4
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 6
expect get Exercise_counter = 6
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 5
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 7
expect get Exercise_counter = 7
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 6
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 8
expect get Exercise_counter = 8
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 7
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 9
expect get Exercise_counter = 9
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 8
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# item 10
expect get Exercise_counter = 10
expect frame ~ Scene_8 [0-9]+ number_[0-9]+
expect get rakamP1 = 0
expect obj Target ~ visible=true.*
expect obj Answer ~ .*scaleX=0.45 scaleY=0.45.*
tap Answer
expect obj Target ~ visible=false.*
until obj button_next ~ visible=true.*
expect obj Answer ~ visible=true onstage=true x=642 y=212 scaleX=0.6 scaleY=0.6.*
expect sounds ~ OK ta_([2-9]|10)
expect added ~ .*GroupStars.*Container.*
tap @Gift
expect get Sticker_index = 9
expect get sticker ~ GIFT_[0-9]+
tick 60
expect sounds ~ Piano[0-9]+
tap button_next
expect sounds =
expect added ~ .*GIFT.*

# the closing screen, then back to menu 1
expect frame = Scene_8 500 -
expect get Exercise_counter = 10
expect obj button_next ~ visible=false.*
expect exists Answer = false
tap button_back_8
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
expect get STICKERS_ARRAY =
