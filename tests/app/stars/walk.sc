# Menu 1's new button opens the star screen, which hides the banner; two taps on the star count two.
tick
tap button_1
tick 5
expect banner = shown
tap button_stars
expect frame = Scene_Stars 1 -
expect get The_Scene = Scene_Stars
expect playing = false
expect banner = hidden
tap star
tap star
expect get stars_tapped = 2
tap button_back
expect frame = Scene_MAin1 1 -
