// The writing board: frame actions, pens with their sparkles, strokes drawn under the finger, erase,
// next / previous in the root's frame order, and back to menu 1.
#include "writing/Writing.h"

#include <algorithm>
#include <array>

namespace sc::app {

namespace {

constexpr int numerals = 11; // 0 .. 10, local frame n + 1 shows n
constexpr char const* scenes[] = { "Scene_6", "Scene_7" };
// A pen grown by code carries this run-time field, so a pen made fresh on a new frame can be told apart.
constexpr char const* enlarged_field = "enlarged";

std::array<Writing::Pen, 6> const pens { {
    { "fl_MouseOverHandler", 0x0B5FF0, &Cues::sound_d },
    { "fl_MouseOverHandler_2", 0xE713E4, &Cues::sound_e },
    { "fl_MouseOverHandler_3", 0xE71313, &Cues::sound_f },
    { "fl_MouseOverHandler_4", 0xE94011, &Cues::sound_d },
    { "fl_MouseOverHandler_5", 0x2B9809, &Cues::sound_e },
    { "fl_MouseOverHandler_6", 0xF0D30B, &Cues::sound_f },
} };

std::string pen_name(int p) { return "pen_" + std::to_string(p); }

void resize_pen(DisplayObject& pen, double sign)
{
    pen.set_scale_x(pen.scale_x() + sign * Writing::pen_grow_x);
    pen.set_scale_y(pen.scale_y() + sign * Writing::pen_grow_y);
    pen.set_field(enlarged_field, sign > 0);
}

}

Writing::Pen const& Writing::pen(int number) { return pens.at(static_cast<size_t>(number - 1)); }

Writing::Writing(AppRoot& root, NumeralStyle const& style, Adverts& adverts)
    : m_root(root)
    , m_style(style)
    , m_adverts(adverts)
{
}

void Writing::install(AppRoot& root)
{
    for (auto const* scene : scenes) {
        std::string name = scene;
        for (int n = 0; n < numerals; ++n)
            root.bind_action(name, n + 1, [this, name, n] { frame_entry(name, n); });
    }
    auto& f = root.fields();
    f.add_colour("currentColor", currentColor);
    f.add("pen_", pen_);
    f.add("Later", Later);
    f.add_object("pencilDraw", [this] { return pencilDraw.get(); });
    f.add_reader("BoxArray", [this] { return join_list(BoxArray, [](std::shared_ptr<Shape> const& o) { return object_text(o.get()); }); });
    root.on_home_entry([this] { first_values(); });
}

// The home entry starts the board afresh. (It once also prepared a scratch-to-reveal cover that no screen shows
// or uses; this app does not build it.)
void Writing::first_values()
{
    BoxArray.clear();
    currentColor = 0x0B5FF0;
    pen_ = 0;
    Later = 1;
    pencilDraw = Shape::create();
}

void Writing::frame_entry(std::string const& scene, int numeral)
{
    auto& root = m_root;
    bool first = numeral == 0;
    if (first)
        root.The_Scene = scene;
    Later = numeral;
    require_child(root, "NEXT_S").add_listener(EventType::Click, "fl_NEXT_S", [this](Event&) { fl_NEXT_S(); });
    require_child(root, "Prev_S").add_listener(EventType::Click, "fl_Prev_S", [this](Event&) { fl_Prev_S(); });
    require_child(root, "button_back_6").add_listener(EventType::Click, "fl_button_back_6", [this](Event&) { fl_button_back_6(); });
    F_ArabicEnglishArrow_Writ();
    require_child(root, "btnErase").add_listener(EventType::Click, "eraseClicked", [this](Event&) { eraseClicked(); });
    for (int p = 1; p <= 6; ++p)
        require_child(root, pen_name(p)).add_listener(EventType::PointerDown, pen(p).handler, [this, p](Event&) { choose_pen(p); });
    auto& board = require_child(root, "board");
    board.add_listener(EventType::PointerDown, "startPencilTool", [this](Event& e) { startPencilTool(e); });
    board.add_listener(EventType::PointerUp, "stopPencilTool", [this](Event&) { stopPencilTool(); });
    board.add_listener(EventType::PointerLeave, "boardOut", [this](Event&) { boardOut(); });
    board.add_listener(EventType::Key, "board_key", [this](Event& e) { board_key(e); });
    m_key_pen.reset();
    m_key_pen_down = false;
    require_child(root, "btnErase").add_listener(EventType::Click, "eraseClicked1", [this](Event&) { eraseClicked1(); });
    if (first)
        m_adverts.AdMob_setVisibility_F();
    show_chosen_pen();
}

void Writing::F_ArabicEnglishArrow_Writ()
{
    // An arrow's numeral clip shows the number it leads to one frame before a numeral clip would.
    auto& next = require_clip(require_child(m_root, "NEXT_S"), "Sayılar");
    auto& prev = require_clip(require_child(m_root, "Prev_S"), "Sayılar");
    next.go_to(m_style.frame_for(Later + 1) - 1, Playback::Stop);
    prev.go_to(m_style.frame_for(Later - 1) - 1, Playback::Stop);
}

void Writing::choose_pen(int p)
{
    auto& root = m_root;
    currentColor = pen(p).colour;
    if (m_root.access().calm)
        calm_sparkle(require_child(root, pen_name(p)).position());
    else
        require_clip(root, "star_" + std::to_string(p)).play();
    (m_root.cues().*pen(p).cue)();
    if (pen_ >= 1 && pen_ <= 6)
        resize_pen(require_child(root, pen_name(pen_)), -1);
    pen_ = p;
    resize_pen(require_child(root, pen_name(p)), +1);
    show_pen_mark();
}

// A tick on the chosen pen, so that the choice shows by more than its colour and size.
void Writing::show_pen_mark()
{
    auto& mark = require_child(m_root, "pen_mark");
    if (pen_ < 1 || pen_ > 6) {
        mark.set_visible(false);
        return;
    }
    mark.set_position(require_child(m_root, pen_name(pen_)).position());
    mark.set_visible(true);
}

// The calm mode's sparkle: a few slow stars over the pen, which take themselves off when they have faded.
void Writing::calm_sparkle(Point at)
{
    auto sparkle = m_root.create("wr_CalmSparkle");
    sparkle->set_mouse_enabled(false);
    remove_if_shown(m_calm_sparkle.lock().get());
    m_calm_sparkle = sparkle;
    m_root.add_on_top(sparkle, at);
}

// The chosen pen outlives the frame; pens that a frame places fresh (a new visit, the other
// scene) start at their own size, so the chosen one is drawn enlarged again.
void Writing::show_chosen_pen()
{
    auto& root = m_root;
    if (pen_ < 1 || pen_ > 6)
        return;
    auto& chosen = require_child(root, pen_name(pen_));
    if (!chosen.has_field(enlarged_field))
        resize_pen(chosen, +1);
    show_pen_mark();
}

void Writing::startPencilTool(Event& e)
{
    auto& root = m_root;
    auto& board = require_child(root, "board");
    if (board.kind() != ObjectKind::Clip && board.kind() != ObjectKind::Container)
        return;
    auto stroke = Shape::create();
    static_cast<Container&>(board).add_child(stroke);
    BoxArray.push_back(stroke);
    pencilDraw = stroke;
    // The board sits at the root's origin, unscaled: the pointer's position goes into the stroke as it is.
    stroke->move_to(board.global_to_local(e.stage_point));
    stroke->line_style(stroke_width, currentColor, 1.0, LineCap::Round, LineJoin::Round);
    board.add_listener(EventType::PointerMove, "drawPencilTool", [this](Event& ev) { drawPencilTool(ev); });
}

void Writing::drawPencilTool(Event& e)
{
    auto& stroke = pencilDraw;
    if (!stroke || !stroke->parent())
        return;
    stroke->line_to(stroke->parent()->global_to_local(e.stage_point));
}

void Writing::stopPencilTool() { require_child(m_root, "board").remove_listener(EventType::PointerMove, "drawPencilTool"); }

void Writing::boardOut() { require_child(m_root, "board").remove_listener(EventType::PointerMove, "drawPencilTool"); }

void Writing::board_key(Event& e)
{
    auto& board = require_child(m_root, "board");
    Rect const area = board.stage_bounds();
    if (e.key == "enter" || e.key == "space") {
        e.consumed = true;
        if (m_key_pen_down) {
            m_key_pen_down = false;
            stopPencilTool();
            return;
        }
        if (!m_key_pen)
            m_key_pen = Point { (area.min_x + area.max_x) / 2, (area.min_y + area.max_y) / 2 };
        Event down;
        down.type = EventType::PointerDown;
        down.target = &board;
        down.stage_point = *m_key_pen;
        startPencilTool(down);
        // A dot shows where the pen stands.
        if (pencilDraw && pencilDraw->parent())
            pencilDraw->line_to(pencilDraw->parent()->global_to_local(*m_key_pen));
        m_key_pen_down = true;
        return;
    }
    if (!m_key_pen_down || !m_key_pen)
        return;
    Point step {};
    if (e.key == "left")
        step.x = -key_pen_step;
    else if (e.key == "right")
        step.x = key_pen_step;
    else if (e.key == "up")
        step.y = -key_pen_step;
    else if (e.key == "down")
        step.y = key_pen_step;
    else {
        // Any other key (Tab to the next place) lifts the pen first.
        m_key_pen_down = false;
        stopPencilTool();
        return;
    }
    e.consumed = true;
    m_key_pen = Point { std::clamp(m_key_pen->x + step.x, area.min_x, area.max_x), std::clamp(m_key_pen->y + step.y, area.min_y, area.max_y) };
    Event move;
    move.type = EventType::PointerMove;
    move.target = &board;
    move.stage_point = *m_key_pen;
    drawPencilTool(move);
}

void Writing::clear_board_surface()
{
    auto& surface = require_child(require_child(m_root, "board"), "surface");
    if (surface.kind() == ObjectKind::Shape)
        static_cast<Shape&>(surface).clear();
}

void Writing::clear_strokes()
{
    for (auto& stroke : BoxArray)
        if (stroke && stroke->on_stage())
            stroke->clear();
    BoxArray.clear();
}

void Writing::eraseClicked()
{
    clear_board_surface();
    m_root.cues().sound_ERASER();
}

void Writing::eraseClicked1() { clear_strokes(); }

void Writing::fl_NEXT_S()
{
    m_root.cues().stop_all_sounds();
    clear_strokes();
    m_root.next_frame();
}

void Writing::fl_Prev_S()
{
    m_root.cues().stop_all_sounds();
    clear_strokes();
    m_root.prev_frame();
}

void Writing::fl_button_back_6()
{
    clear_board_surface();
    // A calm sparkle still fading stays with the board.
    remove_if_shown(m_calm_sparkle.lock().get());
    m_root.go_to_scene("Scene_MAin1", 1, Playback::Stop);
    m_root.cues().sound_double_down_click();
}

}
