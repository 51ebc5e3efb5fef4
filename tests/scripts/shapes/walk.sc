# Menu 2's shapes button opens the shapes screen without the banner; each shape goes away when tapped, the last
# with the end sound; back returns to menu 2, and the screen comes back whole on the next visit.
tick
tap button_2
tick 5
expect frame = Scene_MAin2 1 EXitPanel
expect banner = shown
tap button_shapes
expect frame = Scene_Shapes 1 -
expect get The_Scene = Scene_Shapes
expect playing = false
expect banner = hidden
sounds
tap shape_circle
tap shape_square
expect get shapes_tapped = 2
expect get shapes_cleared = 0
tap shape_triangle
expect get shapes_tapped = 3
expect get shapes_cleared = 1
screenshot shapes_cleared.png
tap button_back
expect frame = Scene_MAin2 1 EXitPanel
tick 5
expect banner = shown
tap button_shapes
tap shape_triangle
expect get shapes_tapped = 4
tap button_back
tap button_back
expect frame = Scene_MAin 1 EXitPanel
