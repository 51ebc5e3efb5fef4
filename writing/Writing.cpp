// The writing board: frame actions, pens with their sparkles, strokes drawn under the finger, erase,
// next / previous in the root's frame order, and back to menu 1.
#include "writing/Writing.h"
#include "engine/Shape.h"
#include "shell/AppRoot.h"

#include <array>

namespace sc::app {

namespace {

constexpr int numerals = 11; // 0 .. 10, local frame n + 1 shows n
constexpr char const* scenes[] = { "Scene_6", "Scene_7" };
// A pen grown by code carries this run-time field, so a pen made fresh on a new frame can be told apart.
constexpr char const* enlarged_field = "enlarged";

std::array<Writing::Pen, 6> const pens { {
    { "fl_MouseOverHandler", 0x0B5FF0, &AppRoot::sound_d },
    { "fl_MouseOverHandler_2", 0xE713E4, &AppRoot::sound_e },
    { "fl_MouseOverHandler_3", 0xE71313, &AppRoot::sound_f },
    { "fl_MouseOverHandler_4", 0xE94011, &AppRoot::sound_d },
    { "fl_MouseOverHandler_5", 0x2B9809, &AppRoot::sound_e },
    { "fl_MouseOverHandler_6", 0xF0D30B, &AppRoot::sound_f },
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

Writing::Writing(AppRoot& root)
    : m_root(root)
{
}

void Writing::install()
{
    for (auto const* scene : scenes) {
        std::string name = scene;
        for (int n = 0; n < numerals; ++n)
            m_root.bind_action(name, n + 1, [this, name, n] { frame_entry(name, n); });
    }
}

void Writing::frame_entry(std::string const& scene, int numeral)
{
    auto& root = m_root;
    bool first = numeral == 0;
    if (first)
        root.The_Scene = scene;
    root.Later = numeral;
    AppRoot::on(root.obj("NEXT_S"), EventType::Click, "fl_NEXT_S", [this] { fl_NEXT_S(); });
    AppRoot::on(root.obj("Prev_S"), EventType::Click, "fl_Prev_S", [this] { fl_Prev_S(); });
    AppRoot::on(root.obj("button_back_6"), EventType::Click, "fl_button_back_6", [this] { fl_button_back_6(); });
    F_ArabicEnglishArrow_Writ();
    AppRoot::on(root.obj("btnErase"), EventType::Click, "eraseClicked", [this] { eraseClicked(); });
    for (int p = 1; p <= 6; ++p)
        AppRoot::on(root.obj(pen_name(p)), EventType::PointerDown, pen(p).handler, [this, p] { choose_pen(p); });
    auto& board = root.obj("board");
    AppRoot::on_event(board, EventType::PointerDown, "startPencilTool", [this](Event& e) { startPencilTool(e); });
    AppRoot::on(board, EventType::PointerUp, "stopPencilTool", [this] { stopPencilTool(); });
    AppRoot::on(board, EventType::PointerLeave, "boardOut", [this] { boardOut(); });
    AppRoot::on(root.obj("btnErase"), EventType::Click, "eraseClicked1", [this] { eraseClicked1(); });
    if (first)
        root.AdMob_setVisibility_F();
    show_chosen_pen();
}

void Writing::F_ArabicEnglishArrow_Writ()
{
    auto& root = m_root;
    auto& next = AppRoot::clip_in(root.obj("NEXT_S"), "Sayılar");
    auto& prev = AppRoot::clip_in(root.obj("Prev_S"), "Sayılar");
    if (root.En_OR_Ar) {
        next.go_to(root.Later + 1, Playback::Stop);
        prev.go_to(root.Later - 1, Playback::Stop);
    } else {
        next.go_to(root.Later + 101, Playback::Stop);
        prev.go_to(root.Later + 99, Playback::Stop);
    }
}

void Writing::choose_pen(int p)
{
    auto& root = m_root;
    root.currentColor = pen(p).colour;
    root.clip("star_" + std::to_string(p)).play();
    (root.*pen(p).cue)();
    if (root.pen_ >= 1 && root.pen_ <= 6)
        resize_pen(root.obj(pen_name(root.pen_)), -1);
    root.pen_ = p;
    resize_pen(root.obj(pen_name(p)), +1);
}

// The chosen pen lives in the shared state; pens that a frame places fresh (a new visit, the other
// scene) start at their own size, so the chosen one is drawn enlarged again.
void Writing::show_chosen_pen()
{
    auto& root = m_root;
    if (root.pen_ < 1 || root.pen_ > 6)
        return;
    auto& chosen = root.obj(pen_name(root.pen_));
    if (!chosen.has_field(enlarged_field))
        resize_pen(chosen, +1);
}

void Writing::startPencilTool(Event& e)
{
    auto& root = m_root;
    auto& board = root.obj("board");
    if (board.kind() != ObjectKind::Clip && board.kind() != ObjectKind::Container)
        return;
    auto stroke = Shape::create();
    static_cast<Container&>(board).add_child(stroke);
    root.BoxArray.push_back(stroke);
    root.pencilDraw = stroke;
    // The board sits at the root's origin, unscaled: the pointer's position goes into the stroke as it is.
    stroke->move_to(board.global_to_local(e.stage_point));
    stroke->line_style(stroke_width, root.currentColor, 1.0, LineCap::Round, LineJoin::Round);
    AppRoot::on_event(board, EventType::PointerMove, "drawPencilTool", [this](Event& ev) { drawPencilTool(ev); });
}

void Writing::drawPencilTool(Event& e)
{
    auto& stroke = m_root.pencilDraw;
    if (!stroke || !stroke->parent())
        return;
    stroke->line_to(stroke->parent()->global_to_local(e.stage_point));
}

void Writing::stopPencilTool() { AppRoot::off(m_root.obj("board"), EventType::PointerMove, "drawPencilTool"); }

void Writing::boardOut() { AppRoot::off(m_root.obj("board"), EventType::PointerMove, "drawPencilTool"); }

void Writing::clear_board_surface()
{
    auto& surface = AppRoot::obj_in(m_root.obj("board"), "surface");
    if (surface.kind() == ObjectKind::Shape)
        static_cast<Shape&>(surface).clear();
}

void Writing::clear_strokes()
{
    for (auto& stroke : m_root.BoxArray)
        if (stroke && stroke->on_stage())
            stroke->clear();
    m_root.BoxArray.clear();
}

void Writing::eraseClicked()
{
    clear_board_surface();
    m_root.sound_ERASER();
}

void Writing::eraseClicked1() { clear_strokes(); }

void Writing::fl_NEXT_S()
{
    m_root.stop_all_sounds();
    clear_strokes();
    m_root.next_frame();
}

void Writing::fl_Prev_S()
{
    m_root.stop_all_sounds();
    clear_strokes();
    m_root.prev_frame();
}

void Writing::fl_button_back_6()
{
    clear_board_surface();
    m_root.go_to_scene_frame("Scene_MAin1", 1, Playback::Stop);
    m_root.sound_double_down_click();
}

// The home screen's action once also prepared a scratch-to-reveal cover that no screen shows or uses;
// this app does not build it, so there is no state to set up.
void Writing::set_up_scratch_reveal() { }

}
