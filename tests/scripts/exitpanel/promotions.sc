# options: --gate off
# The bundled promotions: three links and three pictures, a tap on a slot opens its link, the grown-ups'
# button opens the developer page, and every visit of a screen with a panel fetches them again.
tick 3
expect text ExitClipe/textA1 = https://play.google.com/store/apps/details?id=com.starcount.seafriends
expect text ExitClipe/textA2 = https://play.google.com/store/apps/details?id=com.starcount.balloons
expect text ExitClipe/textA3 = https://play.google.com/store/apps/details?id=com.starcount.littlehouse
expect class ExitClipe/image1Ax = Bitmap
expect class ExitClipe/image2Ax = Bitmap
expect class ExitClipe/image3Ax = Bitmap
expect obj ExitClipe/image1Ax ~ visible=true onstage=true x=-348 y=32 scaleX=0.5 scaleY=0.5 .*
expect obj ExitClipe/infoBox ~ visible=false .*
expect text ExitClipe/infoBox =
expect opened =

tap button_x
tap ExitClipe/image2Ax
expect opened = https://play.google.com/store/apps/details?id=com.starcount.balloons
# Another open less than a second (30 ticks) after the last is ignored.
tap ExitClipe/ourApps1
expect opened =
tick 30
tap ExitClipe/ourApps1
expect opened = https://play.google.com/store/apps/developer?id=starcount-dev
# Each picture opens its own slot.
tick 30
tap ExitClipe/image1Ax
tick 30
tap ExitClipe/image3Ax
expect opened = https://play.google.com/store/apps/details?id=com.starcount.seafriends https://play.google.com/store/apps/details?id=com.starcount.littlehouse
tap ExitClipe/button_No

# Menu 2 and back home: each screen's panel is new and fetches everything again.
tap button_2
tick
expect exists ExitClipe/image1Ax = false
tick
expect class ExitClipe/image1Ax = Bitmap
expect text ExitClipe/textA1 = https://play.google.com/store/apps/details?id=com.starcount.seafriends
tap button_back
tick
expect exists ExitClipe/image3Ax = false
tick
expect class ExitClipe/image3Ax = Bitmap
expect obj ExitClipe/infoBox ~ visible=false .*
