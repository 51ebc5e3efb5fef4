// The writing board of "Scene_6" (Arabic-Indic numerals) and "Scene_7" (Western digits).
#pragma once

#include "adverts/Adverts.h"
#include "engine/Shape.h"
#include "numerals/NumeralStyle.h"
#include "spine/AppRoot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sc::app {

class Writing final : public Module {
public:
    Writing(AppRoot&, NumeralStyle const&, Adverts&);
    // Binds the frame actions of "Scene_6" and "Scene_7", the fields and their first values on every home entry.
    void install(AppRoot&) override;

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
    // A key while the focus ring is on the board: Enter or Space puts the keys' pen down where it stands (the
    // board's middle at first) and lifts it again; while it is down the arrows draw with it.
    void board_key(Event&);
    static constexpr double key_pen_step = 16;

    void eraseClicked();
    void eraseClicked1();
    void fl_NEXT_S();
    void fl_Prev_S();
    void fl_button_back_6();

    // The six pens: handler name, ink colour, cue.
    struct Pen {
        char const* handler;
        uint32_t colour;
        void (Cues::*cue)();
    };
    static Pen const& pen(int number); // 1..6

    static constexpr double stroke_width = 18;
    static constexpr double pen_grow_x = 0.2;
    static constexpr double pen_grow_y = 0.25;

    // The board's own fields.
    std::vector<std::shared_ptr<Shape>> BoxArray;
    uint32_t currentColor { 0 };
    int pen_ { 0 };
    int Later { 0 };
    std::shared_ptr<Shape> pencilDraw;

private:
    void calm_sparkle(Point at);
    void first_values();
    void clear_strokes();
    void clear_board_surface();
    void show_chosen_pen();
    void show_pen_mark();

    std::optional<Point> m_key_pen;
    bool m_key_pen_down { false };

    AppRoot& m_root;
    NumeralStyle const& m_style;
    Adverts& m_adverts;
    std::weak_ptr<DisplayObject> m_calm_sparkle;
};

}
