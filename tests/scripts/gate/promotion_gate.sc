# A tap on a promotion or on the developer page meets the grown-ups' gate: nothing opens until the four digits
# its task names in words have been tapped in order; cancel leaves the panel exactly as it was.
tick 3
tap button_x
tick 10                                        # the promotions' texts and pictures have arrived
expect obj ExitClipe ~ visible=true .*
expect frame = Scene_MAin 1 EXitPanel
tap image1Ax
expect get gate_showing = true
expect opened =
expect children grownUpsGate ~ .*gate_cancel:gt_Cancel gate_key_0:gt_Key.* gate_key_9:gt_Key.*gate_task:.*
expect get gate_task ~ [0-9],[0-9],[0-9],[0-9]
expect texts ~ .*المس الأرقام بالترتيب: .+، ثم .+، ثم .+، ثم .+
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
# Three of the four digits, then cancel: nothing opens, and the next gate asks anew from the start.
tap image1Ax
tap $gate_next
tap $gate_next
tap $gate_next
expect get gate_tapped = 3
expect opened =
tap gate_cancel
expect opened =
tap image1Ax
expect get gate_tapped = 0
# The four digits in order: the gate goes and the slot's link opens.
tap $gate_next
tap $gate_next
tap $gate_next
expect opened =
tap $gate_next
expect get gate_showing = false
expect opened = https://play.google.com/store/apps/details?id=com.starcount.seafriends
expect obj ExitClipe ~ visible=true .*
# The developer page meets the gate as well; the back key cancels it like its cancel.
tap ourApps1
expect get gate_showing = true
key back
expect get gate_showing = false
expect obj ExitClipe ~ visible=true .*
expect opened =
tick 30                                        # the panel's pause between two opens
tap ourApps1
tap $gate_next
tap $gate_next
tap $gate_next
tap $gate_next
expect opened = https://play.google.com/store/apps/developer?id=starcount-dev
