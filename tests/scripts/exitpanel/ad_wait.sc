# The ad-wait clip on a closing screen of a series. With no advert loaded yet it asks for one and rests on
# "EXitPanelWait"; with one loaded it hides the banner, shows the advert (sounds stopped) and shows the banner again.
tick
expect ad state = interstitial=loading requests=1 childDirected=true underAgeOfConsent=true
go Scene_2 100
expect class waitPanelS = SymbolWitePcopy2_106
tick
expect obj waitPanelS ~ .* frame=50
expect get ReadyAdOk = 0
expect ad state = interstitial=loading requests=2 childDirected=true underAgeOfConsent=true
tick 30
expect obj waitPanelS ~ .* frame=50
expect ad state ~ interstitial=loaded .*

go Scene_3 100
expect banner = shown
tick
expect obj waitPanelS ~ .* frame=2
expect banner = hidden
expect get ReadyAdOk = 0
tick 15
expect ad state ~ interstitial=loaded .*
tick
expect obj waitPanelS ~ .* frame=18
expect ad state = interstitial=showing requests=2 childDirected=true underAgeOfConsent=true
tick 30
expect obj waitPanelS ~ .* frame=48
expect banner = shown
tick 5
expect obj waitPanelS ~ .* frame=48

# Closing the advert asks for the next one at once.
ad dismiss
tick
expect ad state = interstitial=loading requests=3 childDirected=true underAgeOfConsent=true
