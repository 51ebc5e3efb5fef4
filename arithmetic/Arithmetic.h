// Arithmetic: the answer-choice engine, the sticker album, the fixed and the random series.
#pragma once

namespace sc::app {

class AppRoot;

class Arithmetic {
public:
    explicit Arithmetic(AppRoot&);
    // Binds the entry actions of "Scene_2" to "Scene_5".
    void install();

    // The answer-choice engine, also used by the counting quiz and the rocket game.
    void MainAddition();
    void MainSubtraction();
    void F_scaleXY();
    void fl_no(int n);     // fl_no_1 .. fl_no_3
    void flAnswer();
    void F_The_Anser_True();
    // Attaches fl_no_1..3 and flAnswer, then the album's fl_removesticker_1..3, to the current frame's choices.
    void wire_choices();
    // Detaches enterFrameHandler and mouseHandler if attached.
    void detach_flight();

    // The sticker album.
    void f_Stickers();              // arms the album
    void F_Stickers();              // a gift tap in an exercise scene
    void fl_removesticker(int n);   // fl_removesticker_1 .. 3
    void remove_stickers();         // takes every sticker of STICKERS_ARRAY off the screen and empties it

private:
    AppRoot& m_root;
};

}
