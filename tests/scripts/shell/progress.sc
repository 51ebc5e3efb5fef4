# The grown-ups' progress page, from the settings behind the gate: a sum answered after a wrong choice shows on
# it; start afresh asks a second time, and the back key steps out of the question, then the page, then the settings.
tick
expect progress ~ lessons=- colouring=- .* fixed_addition=0/0/0 .*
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
expect obj pg_lesson_1 ~ .* frame=2
expect obj pg_colour_1 ~ .* frame=2
expect text pg_tries_rocket =
expect obj pg_first_fixed_addition ~ visible=false .*
expect obj pg_after_fixed_addition ~ visible=true .* scaleX=1.7 .*
tap pg_afresh
expect get progress_confirm_showing = true
key back
expect get progress_confirm_showing = false
tap pg_afresh
tap pg_forget
expect get progress_confirm_showing = false
expect progress ~ lessons=- colouring=- twice=0 unfinished=0 days=0 minutes=0 fixed_addition=0/0/0 .*
expect obj pg_after_fixed_addition ~ visible=false .*
key back
expect get progress_showing = false
expect get settings_showing = true
key back
expect get settings_showing = false
expect frame = Scene_MAin 1 EXitPanel
