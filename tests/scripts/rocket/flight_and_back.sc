# The rocket game: back during a flight takes the spear off and the next visit starts clean; a second tap
# cannot launch a second spear, and a tap on the numeral in the filled gap does nothing.
tick 5
tap button_1
tick
tap button_9
tick
tap Answer
tick 10
expect get speaOut = true
expect obj $spear ~ visible=true onstage=true .*
sounds
tap button_back_9
expect frame = Scene_MAin1 1 -
expect sounds = double_down_click
expect obj $spear ~ .* onstage=false .*
expect added = 
tick 20

# the next visit: a new spear, not on screen, nothing flying
tap button_9
tick
expect frame = Scene_9 1 -
expect get speaOut = false
expect obj $spear ~ .* onstage=false .* rotation=0 .*
expect obj Answer ~ visible=true .*
sounds
tap Answer
expect sounds = SPEAR_Sound
tick 4
expect added ~ .*Spear
until get speaOut = false 200

# the numeral now sits in the gap; tapping it launches nothing
sounds
tap Answer
tick 30
expect sounds = 
expect get speaOut = false
expect obj $spear ~ .* onstage=false .*
expect added ~ (?!.*Spear).*

# next arms it again
tap button_next
sounds
tap Answer
expect sounds = SPEAR_Sound
expect get speaOut = true
