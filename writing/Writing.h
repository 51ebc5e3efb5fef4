// The writing board of "Scene_6" (Arabic-Indic numerals) and "Scene_7" (Western digits).
#pragma once

#include "engine/Events.h"

#include <cstdint>
#include <string>

namespace sc::app {

class AppRoot;

class Writing {
public:
    explicit Writing(AppRoot&);
    void install();
    // The home screen's set-up of the scratch-reveal state.
    void set_up_scratch_reveal();

    // Frame action of local frame n + 1 of "Scene_6" or "Scene_7" (the numeral n).
    void frame_entry(std::string const& scene, int numeral);
    void F_ArabicEnglishArrow_Writ();

    // A pointer down on pen_1 .. pen_6 (fl_MouseOverHandler, fl_MouseOverHandler_2 .. _6).
    void choose_pen(int pen);

    // The board.
    void startPencilTool(Event&);
    void drawPencilTool(Event&);
    void stopPencilTool();
    void boardOut();

    void eraseClicked();
    void eraseClicked1();
    void fl_NEXT_S();
    void fl_Prev_S();
    void fl_button_back_6();

    // The six pens: handler name, ink colour, cue.
    struct Pen {
        char const* handler;
        uint32_t colour;
        void (AppRoot::*cue)();
    };
    static Pen const& pen(int number); // 1..6

    static constexpr double stroke_width = 18;
    static constexpr double pen_grow_x = 0.2;
    static constexpr double pen_grow_y = 0.25;

private:
    void clear_strokes();
    void clear_board_surface();
    void show_chosen_pen();

    AppRoot& m_root;
};

}
