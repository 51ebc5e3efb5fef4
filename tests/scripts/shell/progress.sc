# The grown-ups' progress page, from the settings behind the gate: a lesson counted to the end and a sum answered
# after a wrong choice show on it; start afresh asks a second time, and the back key steps out of the question,
# then the page, then the settings.
tick
expect progress ~ lessons=- colouring=- .* fixed_addition=0/0/0 .*
tap button_1
tick
tap button_1
until frame = Scene_1 1 THE_Main_NUMBERS
tap Arabic_Board/Number_1
until frame = Scene_1 74 NUMBER_1
until obj Symbol35_293 ~ .* frame=18
tap Symbol35_293/G1
until sounds ~ .*ta_([2-9]|10).*
expect progress ~ lessons=1 colouring=- twice=0 unfinished=0 days=1 .*
tap button_back_2
until frame = Scene_1 1 THE_Main_NUMBERS
tap button_back
tick
tap button_back
tick 5
tap button_2
tick
tap button_2
tick
tap no_1
tap Answer
tap 400,246
until obj button_next ~ visible=true.*
expect progress ~ .* fixed_addition=1/0/1\[[0-9]+\+[0-9]+:2\] .*
tap button_back_2
tick 5
tap button_back
tick 5
tap button_settings
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
tap set_progress
expect get progress_showing = true
expect obj pg_lesson_1 ~ .* frame=1
expect obj pg_lesson_2 ~ .* frame=2
expect obj pg_colour_1 ~ .* frame=2
expect obj pg_first_fixed_addition ~ visible=false .*
expect obj pg_after_fixed_addition ~ visible=true .* scaleX=1.7 .*
tap pg_afresh
expect get progress_confirm_showing = true
key back
expect get progress_confirm_showing = false
tap pg_afresh
tap pg_forget
expect get progress_confirm_showing = false
expect progress ~ lessons=- colouring=- .* fixed_addition=0/0/0 .*
expect obj pg_lesson_1 ~ .* frame=2
key back
expect get progress_showing = false
expect get settings_showing = true
key back
expect get settings_showing = false
expect frame = Scene_MAin 1 EXitPanel
