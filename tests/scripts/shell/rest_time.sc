# A soft end of play: with 10 minutes set, the time runs out during an exercise; the child answers it, and once
# the praise has played a calm resting screen covers everything. Taps and the back key leave it; only the gate
# from its padlock takes it away, and the time starts again.
tick 3
expect get settings_play_minutes = 0
tap button_settings
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
tap set_play_10
expect get settings_play_minutes = 10
expect store ~ .*PlayTime=10.*
tap set_close
tap button_2
tick
tap button_2
tick
tick 18000
expect get rest_showing = false
expect get rest_played_ticks = 18000
tick 100
expect get rest_showing = false
tap no_1
tick 60
expect get rest_showing = false
tap Answer
tap 400,246
tick 44
expect get rest_showing = false
tick 1
expect get rest_showing = true
tap 400,240
key back
expect get rest_showing = true
tap rest_grown_ups
expect get gate_showing = true
tap gate_cancel
expect get rest_showing = true
tap rest_grown_ups
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
expect get rest_showing = false
expect get rest_played_ticks = 0
