# Keys only, as on a computer with no touch screen: Tab moves the ring over the home screen right to left (the
# interface is Arabic), Enter opens menu 1 and the number board, the ring finds the number 3, the lesson's pictures
# are counted with Space, and the back key keeps its rule.
tick 3
expect get focus = -
expect added =
key enter
expect frame = Scene_MAin 1 EXitPanel
key tab
expect get focus = button_x
expect added = FocusRing
key tab
key tab
key tab
expect get focus = button_1
key enter
tick 5
expect frame = Scene_MAin1 1 -
expect get focus = -
key tab
expect get focus = button_back
key tab
key tab
key tab
key tab
expect get focus = button_1
key space
until frame = Scene_1 1 THE_Main_NUMBERS
key tab
key tab
key tab
key tab
expect get focus = Arabic_Board/Number_3
key enter
until frame = Scene_1 121 NUMBER_3
until obj Symbol108_326 ~ .* frame=22
# The pictures, right to left after the way back: each Space counts the one in the ring.
expect get focus_order = button_back_2,Counting/G3,Counting/G2,Counting/G1
key tab
key tab
key space
expect get Count_the_shapes = 1
tick 30
key left
key space
tick 30
key left
key space
expect get Count_the_shapes = 3
until obj button_next ~ visible=true .*
# The gift that the praise throws up is a place too, once it has landed, and the arrows that appear; Shift+Tab goes
# back to the way back, which returns to the board.
tick 120
expect get focus_order = button_back_2,Counting/G3,Counting/G2,Counting/G1,Container/Gift,button_next,button_previous
key tab
expect get focus = Container/Gift
key shift+tab
key shift+tab
key shift+tab
key shift+tab
expect get focus = button_back_2
key enter
until frame = Scene_1 1 THE_Main_NUMBERS
# The back key on a menu does nothing; on the home screen it opens the leave panel, whose "no" closes it again.
key tab
key enter
expect frame = Scene_MAin1 1 -
key back
expect frame = Scene_MAin1 1 -
key tab
key enter
tick 5
expect frame = Scene_MAin 1 EXitPanel
key back
tick 10
expect obj ExitClipe ~ visible=true .*
key tab
expect get focus = ExitClipe/button_No
key enter
expect obj ExitClipe ~ visible=false .*
expect quitted = false
