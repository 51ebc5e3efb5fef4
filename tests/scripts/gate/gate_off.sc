# options: --gate off
# With the gate off (as scripts of the plain flows run), the gear opens the settings and a promotion opens its
# link at the first tap; the grown-ups' own switch still reads as stored.
tick 3
tap button_settings
expect get gate_showing = false
expect get settings_showing = true
expect get settings_gate = true
tap set_close
tap button_x
tick 10
tap image2Ax
expect get gate_showing = false
expect opened = https://play.google.com/store/apps/details?id=com.starcount.balloons
