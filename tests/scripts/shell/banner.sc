# The banner: hidden at start-up and on home, handed over and shown, shown on menus, hidden on activities.
expect banner = none
expect log =  no ad present to change visibility of! | loadInterstitial
tick
expect banner = none
tick 3
# handed over after the home screen hid it: it shows until the next hide
expect banner = shown
tap button_1
expect banner = shown
tap button_6
expect banner = hidden
tap button_back_6
expect banner = shown
tap button_back
expect banner = hidden
tap button_2
expect banner = shown
tap button_4
expect banner = hidden
tap button_back_4
expect banner = shown
expect ad state ~ interstitial=(loading|loaded) requests=1 childDirected=true underAgeOfConsent=true
