# options: --ads none
# With no advertising service every banner call writes its debug line and nothing else changes.
tick
tap button_1
tick 10
expect banner = none
expect log ~ .*no ad present to change visibility of!.*
expect ad state = interstitial=none requests=0 childDirected=false underAgeOfConsent=false
