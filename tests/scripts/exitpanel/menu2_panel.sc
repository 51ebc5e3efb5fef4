# The exit panel over menu 2: the variant whose "no" shows the banner again, as menu 2 shows it.
tick 4
tap button_2
tick 2
expect frame = Scene_MAin2 1 EXitPanel
expect class ExitClipe = Symbol3copy16_108
expect banner = shown
tap button_x
expect obj ExitClipe ~ visible=true .*
expect banner = hidden
tap ExitClipe/button_No
expect obj ExitClipe ~ visible=false .*
expect banner = shown
key back
expect obj ExitClipe ~ visible=true .*
expect banner = hidden
tap ExitClipe/button_No
expect banner = shown
expect quitted = false
