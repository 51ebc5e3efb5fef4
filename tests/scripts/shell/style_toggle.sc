# The numeral-style toggle: first launch is Arabic-Indic; two toggles return to it; the store follows.
tick
expect get En_OR_Ar = true
expect obj Englsh_Num ~ .*frame=1
expect obj button_1 ~ .*frame=1
expect store =
sounds
tap Englsh_Num
expect sounds = double_down_click
expect get En_OR_Ar = false
expect obj Englsh_Num ~ .*frame=2
expect obj button_2 ~ .*frame=2
expect store = ArEn=English
tap button_1
expect obj button_9 ~ .*frame=2
tap button_6
expect frame = Scene_7 1 -
tap button_back_6
tap button_back
expect obj Englsh_Num ~ .*frame=2
tap Englsh_Num
expect get En_OR_Ar = true
expect store = ArEn=Arabic
tap button_1
tap button_6
expect frame = Scene_6 1 -
