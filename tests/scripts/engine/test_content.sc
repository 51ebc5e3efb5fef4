# options: --bare --scale 2 --assets @TESTS@/engine/content
# The runtime on the test content: plays, jumps, spans, clips, tweens, hit tests, clicks and keys, with no app code.
expect frame = Spans 1 Begin
expect playing = true
expect exists b = true
expect exists c = false
expect obj a ~ visible=true onstage=true x=40 y=40 .* frame=1
tick
expect frame = Spans 2 -
# the child clip played its own frame 2 while the root moved
expect obj a ~ .*frame=2
tick
expect frame = Spans 3 Shared
expect exists b = false
expect exists c = true
expect exists d = true
# a jump back to frame 1: what spans both frames stays, what does not is removed or made fresh
go Spans 1
expect playing = false
expect exists b = true
expect exists c = false
expect exists d = false
go Spans Shared play
expect frame = Spans 3 Shared
expect playing = true
tick 3
expect frame = Spans 6 -
expect exists f = false
# the root crosses into the next scene and plays until the scene's stop frame
tick
expect frame = Play 1 Top
until frame = Play 5 - 10
expect playing = false
expect obj mover ~ .*x=100 y=230 .*alpha=0.5 .*
# smooth shapes and numerals in both styles, at twice the stage size
screenshot engine_test_content.png
# a clip with a stop frame stands there; a clip without one loops
expect obj stopper ~ .*frame=3
tick 10
expect obj stopper ~ .*frame=3
# labels are looked up in the current scene only
go Play Shared
expect frame = Play 2 Shared
# the numeral's text track
expect text numeral = 0
# hit tests: the ring's hole is empty, the mouse-disabled cover lets the pointer through
expect exists ring = true
tap under
tap button
tap button/icon
key space
key back
expect quitted = true
