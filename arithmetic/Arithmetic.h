// Arithmetic: the answer-choice engine, the sticker album, the fixed and the random series.
#pragma once

#include "arithmetic/Rules.h"
#include "engine/DisplayObject.h"

#include <string>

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

    // For screens that answer with their own handler on `Answer` (the rocket game): attaches fl_no_1..3 and
    // then fl_removesticker_1..3 to no_1..no_3, and detaches them again.
    void wire_wrong_choices();
    void detach_choices();

    // Counting a picture (pointer-down on G1..G10).
    void fl_Graf_Add(DisplayObject& picture);

    // The random exercises' operand draws.
    void GETrakamP1();
    void GETrakamP2();
    void GETRAKAMP1();
    void GETRAKAMP2();

    // Whether a sticker flight is under way (its tick registered).
    bool sticker_flight_running() const;
    bool answer_flight_running() const;

    // The scale of `Answer` in the choice row and once landed.
    static constexpr double row_scale = 0.45;
    static constexpr double landed_scale = 0.6;
    // Below these distances a flight snaps onto its target.
    static constexpr double answer_arrival = 1;
    static constexpr double sticker_arrival = 2;
    static constexpr int album_places = 10;
    static constexpr int sticker_classes = 24;

private:
    void set_up(Operation);
    void Picture_Move();
    void enterFrameHandler();
    void mouseHandler();
    void Picture_Move_ST();
    void EnterFrameHandler();
    void MouseHandler();
    void take_back(DisplayObject& choice);

    // The fixed series ("Scene_2", "Scene_3").
    void fixed_entry(Operation);
    void fixed_exercise(Operation, int local_frame);
    void fixed_next();
    void fixed_skip();
    // The random exercises ("Scene_4", "Scene_5").
    void random_entry(Operation);
    void random_next(Operation);
    void draw_operands(Operation);
    void leave_to_menu();

    AppRoot& m_root;
};

}
