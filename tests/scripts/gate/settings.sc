# The gear on the home screen opens the grown-ups' settings behind the gate. Each switch is stored beside the
# numeral style at once; sounds that are off still play their length, silently, so every rule runs as before.
tick 3
tap button_settings
expect get gate_showing = true
expect get settings_showing = false
# The gate covers the screen: a tap on the style switch beneath it does nothing.
tap 400,392
expect get En_OR_Ar = true
expect get gate_showing = true
tap gate_cancel
expect get settings_showing = false
expect frame = Scene_MAin 1 EXitPanel
tap button_settings
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
expect get settings_showing = true
expect get settings_effects = true
expect get settings_volume = 10
expect store =
# Sound effects off: the click of the switch still starts, at no loudness.
tap set_effects
expect get settings_effects = false
expect sounds = double_down_click
expect soundlevels = double_down_click=0
expect store = ArEn=Arabic Gate=on Sounds=off Voices=on Volume=10
# Voices off, the volume down to 7, full screen asked of the host.
tap set_voices
tap set_volume_down
tap set_volume_down
tap set_volume_down
expect obj set_volume_level ~ .* frame=8
tap set_volume_up
tap set_volume_down
expect get settings_volume = 7
expect fullscreen = none
tap set_fullscreen
expect fullscreen = on
expect store = ArEn=Arabic FullScreen=on Gate=on Sounds=off Voices=off Volume=7
# The calm mode and the switch scan: kept while chosen, no key once off again.
expect get settings_calm = false
expect get settings_scan_ms = 0
tap set_calm_on
tap set_scan_1
expect get settings_calm = true
expect get settings_scan_ms = 1000
expect obj set_scan_1 ~ .* frame=1
expect obj set_scan_off ~ .* frame=2
expect store = ArEn=Arabic Calm=on FullScreen=on Gate=on Scan=1 Sounds=off Voices=off Volume=7
tap set_calm_off
tap set_scan_off
expect get settings_calm = false
expect get settings_scan_ms = 0
expect store = ArEn=Arabic FullScreen=on Gate=on Sounds=off Voices=off Volume=7
tap set_close
expect get settings_showing = false
expect exists grownUpsSettings = false
expect frame = Scene_MAin 1 EXitPanel
# The levels apply at the cues, to every activity: effects and voices silent, yet started and timed as before.
expect sounds ~ .*
tap Englsh_Num
expect sounds = double_down_click
expect soundlevels = double_down_click=0
expect store = ArEn=English FullScreen=on Gate=on Sounds=off Voices=off Volume=7
tap Englsh_Num
expect store = ArEn=Arabic FullScreen=on Gate=on Sounds=off Voices=off Volume=7
tap button_1
tick
tap button_1
until frame = Scene_1 1 THE_Main_NUMBERS
tap Arabic_Board/Number_3
until frame = Scene_1 121 NUMBER_3
until obj Symbol108_326 ~ .* frame=22
tap Symbol108_326/G1
expect soundlevels = _1=0
# The gate off: the gear opens the settings at once; the next home entry reads it from the store.
tap button_back_2
until frame = Scene_1 1 THE_Main_NUMBERS
tap button_back
expect frame = Scene_MAin1 1 -
tap button_back
tick
tap button_settings
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
tap set_gate
expect get settings_gate = false
tap set_close
tap button_settings
expect get gate_showing = false
expect get settings_showing = true
