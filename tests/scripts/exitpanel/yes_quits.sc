# "Yes" on the exit panel ends the app at once: the script ends at that line.
tick 3
tap button_x
expect quitted = false
tap ExitClipe/button_yes
expect frame = reached only when the app did not quit
