# The exit panel over the home screen: the close button and the back and menu keys open it, it hides the
# banner and plays its clips; "no" closes it and, on the home screen's variant, leaves the banner hidden.
tick 4                                         # home; the panel's set-up; the banner handed over
expect frame = Scene_MAin 1 EXitPanel
expect class ExitClipe = Symbol3copy27_59
expect obj ExitClipe ~ visible=false .* frame=2
expect banner = shown
expect obj ExitClipe/playHand ~ .* frame=1
tap button_x
expect obj ExitClipe ~ visible=true .*
expect banner = hidden
tick 3
expect obj ExitClipe/playHand ~ .* frame=4

tap ExitClipe/button_No
expect obj ExitClipe ~ visible=false .*
expect banner = hidden
expect obj ExitClipe/playHand ~ .* frame=1
expect obj ExitClipe/boyMovie ~ .* frame=1
tick 3
expect obj ExitClipe/boyMovie ~ .* frame=1     # wound back and stopped

# The back key on a frame labelled EXitPanel opens the panel; both clips start again from their frame 1.
key back
expect obj ExitClipe ~ visible=true .*
expect banner = hidden
tick 3
expect obj ExitClipe/boyMovie ~ .* frame=4
expect obj ExitClipe/playHand ~ .* frame=4
# While it is open the back key does nothing visible, and the app stays.
key back
expect obj ExitClipe ~ visible=true .*
expect quitted = false
tap ExitClipe/button_No

key menu
expect obj ExitClipe ~ visible=true .*
tap ExitClipe/button_No
# Other keys reach the rest of the app unchanged.
key a
key space
expect obj ExitClipe ~ visible=false .*
expect quitted = false

# Menu 1 carries no panel and no EXitPanel label: the back key does nothing, and the app stays.
tap button_1
tick
expect frame = Scene_MAin1 1 -
expect exists ExitClipe = false
key back
key menu
expect frame = Scene_MAin1 1 -
expect quitted = false
