# A tap on a promotion or on the developer page meets the grown-ups' gate: nothing opens until the button has
# been held for three seconds; letting go empties the ring, and cancel leaves the panel exactly as it was.
tick 3
tap button_x
tick 10                                        # the promotions' texts and pictures have arrived
expect obj ExitClipe ~ visible=true .*
expect frame = Scene_MAin 1 EXitPanel
tap image1Ax
expect get gate_showing = true
expect opened =
expect children grownUpsGate ~ .*gate_hold:gt_HoldButton.*gate_cancel:gt_Cancel.*
# The panel's "yes" beneath the gate cannot be reached.
tap 325,136
expect quitted = false
# Cancel: the gate goes, the panel and the screen stay as they were, nothing opened.
tap gate_cancel
expect get gate_showing = false
expect exists grownUpsGate = false
expect obj ExitClipe ~ visible=true .*
expect frame = Scene_MAin 1 EXitPanel
expect opened =
# A hold that lets go a tick short of three seconds opens nothing, and the ring empties.
tap image1Ax
down gate_hold
tick 45
expect obj gate_ring ~ .* frame=16
tick 44
up gate_hold
expect get gate_held = 0
expect obj gate_ring ~ .* frame=1
tick 30
expect opened =
expect get gate_showing = true
# Sliding off the button is letting go too.
down gate_hold
tick 60
move gate_cancel
tick 40
expect opened =
# Held for three seconds: the gate goes and the slot's link opens.
down gate_hold
tick 89
expect opened =
tick
expect get gate_showing = false
expect opened = https://play.google.com/store/apps/details?id=com.starcount.seafriends
up 400,400
expect obj ExitClipe ~ visible=true .*
# The developer page meets the gate as well; the back key cancels it like its cancel.
tap ourApps1
expect get gate_showing = true
key back
expect get gate_showing = false
expect obj ExitClipe ~ visible=true .*
expect opened =
tap ourApps1
down gate_hold
tick 90
expect opened = https://play.google.com/store/apps/developer?id=starcount-dev
