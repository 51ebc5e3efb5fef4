// The fixed series ("Scene_2" additions, "Scene_3" subtractions) and the random exercises ("Scene_4", "Scene_5").
#include "arithmetic/Arithmetic.h"

namespace sc::app {

namespace {

// Drives the exercises of four scenes, with the operands, counters and scene name kept on m_root.
// In the fixed series frame 1 is a dispatcher: it draws a frame number and jumps there, that
// frame's action loads its row of the table, and the next button returns to frame 1 for another
// draw. The random exercises stay on one frame and redraw their operands in place. Both kinds hand
// the answer screen to m_choice, go to the same closing frame number, and leave through
// leave_to_menu, which also clears the album.
struct FixedNames {
    char const* scene;
    char const* skip_object;
    char const* skip_handler;
    char const* back_handler;
    char const* next_handler;
};

FixedNames fixed_names(Operation op)
{
    if (op == Operation::Addition)
        return { "Scene_2", "movieClip_2", "fl_ClickToGoToNextFrame_2", "fl_button_back_2", "fl_Game_A_1" };
    return { "Scene_3", "movieClip_3", "fl_ClickToGoToNextFrame_3", "fl_button_back_22", "fl_Game_A_22" };
}

// The random scenes each have their own back button, while both fixed scenes use button_back_2;
// hence the back_object here and none in FixedNames.
struct RandomNames {
    char const* scene;
    char const* back_object;
    char const* back_handler;
    char const* next_handler;
};

RandomNames random_names(Operation op)
{
    if (op == Operation::Addition)
        return { "Scene_4", "button_back_4", "fl_button_back_4", "fl_Game_A_4" };
    return { "Scene_5", "button_back_5", "fl_button_back_5", "fl_Game_A_5" };
}

// The subtraction 5 - 5 keeps the answer at the scale the previous screen left it.
constexpr int keeps_answer_scale = 46;

}

Arithmetic::Arithmetic(AppRoot& root, AnswerChoice& choice, StickerAlbum& album, Adverts& adverts)
    : m_root(root)
    , m_choice(choice)
    , m_album(album)
    , m_adverts(adverts)
    , m_addition_draws(root)
    , m_subtraction_draws(root)
{
}

void Arithmetic::install(AppRoot& root)
{
    m_addition = exercise_rows(root.table("addition_table"));
    m_subtraction = exercise_rows(root.table("subtraction_table"));
    // The closing screen of all four lies on the same local frame.
    m_closing_frame = table_int(root.table("arithmetic_closing_frame"), 0, 0);
    for (auto op : { Operation::Addition, Operation::Subtraction }) {
        auto names = fixed_names(op);
        root.bind_action(names.scene, 1, [this, op] { fixed_entry(op); });
        // One action per table row; the frame is captured by value, so the action does not hold on
        // to the loop's row.
        for (auto const& row : rows(op))
            root.bind_action(names.scene, row.frame, [this, op, frame = row.frame] { fixed_exercise(op, frame); });
        root.bind_action(random_names(op).scene, 1, [this, op] { random_entry(op); });
    }
    root.fields().add("Max_Number_Add", Max_Number_Add);
}

// fixed_entry runs again for each new exercise, so without this guard the album would be
// reshuffled and its index set back to 0 between exercises. first_frame is shared by all four
// scenes: whichever is entered first arms the album.
void Arithmetic::arm_album()
{
    if (m_root.first_frame == 0) {
        m_album.order().f_Stickers();
        m_root.first_frame = 1;
    }
}

// ---- the fixed series ---------------------------------------------------------------------------

void Arithmetic::fixed_entry(Operation op)
{
    auto& root = m_root;
    auto names = fixed_names(op);
    require_child(root, names.skip_object).add_listener(EventType::Click, names.skip_handler, [this](Event&) { fixed_skip(); });
    root.The_Scene = names.scene;
    arm_album();
    m_choice.wire_choices();
    root.stop();
    // The offset of 2 keeps the draw clear of frame 1, which is this entry itself. The number is
    // drawn before the counter is tested, so the closing round uses up a random value too.
    root.Exercise_number = 2 + random_below([this] { return m_root.random(); }, static_cast<int>(rows(op).size()));
    require_child(root, "button_next").set_visible(false);
    // The counter is raised on entry: starting from 0, ten entries show an exercise and bring it
    // to 10, and the eleventh goes to the closing screen. The test is for exactly 10, so the
    // counter must not start above that.
    if (root.Exercise_counter != 10) {
        root.Exercise_counter += 1;
        root.go_to_local(root.Exercise_number, Playback::Stop);
    } else {
        root.go_to_local(m_closing_frame, Playback::Stop);
    }
    require_child(root, "button_back_2").add_listener(EventType::Click, names.back_handler, [this](Event&) { leave_to_menu(); });
    require_child(root, "button_next").add_listener(EventType::Click, names.next_handler, [this](Event&) { fixed_next(); });
    m_adverts.AdMob_setVisibility_F();
}

void Arithmetic::fixed_exercise(Operation op, int local_frame)
{
    auto& root = m_root;
    auto const* row = exercise_row(rows(op), local_frame);
    if (!row)
        return;
    m_choice.wire_choices();
    root.rakamP1 = row->operand1;
    root.rakamP2 = row->operand2;
    root.Count_Add_shapes = 0;
    m_choice.set_up(op);
    if (!(op == Operation::Subtraction && local_frame == keeps_answer_scale))
        m_choice.F_scaleXY();
    root.stop();
    Max_Number_Add = result_of(op, row->operand1, row->operand2);
    // Only the shapes that make up the result react to a press: 3 + 4 wires G1 to G7, while 5 - 5
    // gives 0 and wires none. All share one handler, which tells them apart by current_target.
    for (int k = 1; k <= Max_Number_Add; ++k)
        require_child(root, "G" + std::to_string(k)).add_listener(EventType::PointerDown, "fl_Graf_Add", [this](Event& e) {
            if (e.current_target)
                m_choice.fl_Graf_Add(*e.current_target);
        });
}

void Arithmetic::fixed_next()
{
    m_choice.detach_flight();
    remove_if_shown(m_root.container.get());
    m_root.Count_Add_shapes = 0;
    m_root.cues().sound_double_down_click();
    m_root.go_to_local(1, Playback::Stop);
}

// Unlike fixed_next, this steps straight to the following frame without passing through frame 1,
// so nothing is drawn and Exercise_counter does not rise: a skipped exercise is not counted among
// the ten.
void Arithmetic::fixed_skip()
{
    m_root.Exercise_number += 1;
    m_choice.detach_flight();
    m_root.Count_Add_shapes = 0;
    remove_if_shown(m_root.container.get());
    m_root.next_frame();
}

// Shared by the fixed and the random screens. It leaves first_frame alone, so the album is emptied
// here but not armed anew by this method.
void Arithmetic::leave_to_menu()
{
    m_choice.detach_flight();
    remove_if_shown(m_root.container.get());
    m_album.remove_stickers();
    m_root.go_to_scene("Scene_MAin2", 1, Playback::Stop);
    m_root.cues().sound_double_down_click();
}

// ---- the random exercises -----------------------------------------------------------------------

void AdditionDraws::GETrakamP1() { m_root.rakamP1 = draw_addition_operand1([this] { return m_root.random(); }); }
void AdditionDraws::GETrakamP2() { m_root.rakamP2 = draw_addition_operand2(m_root.rakamP1, [this] { return m_root.random(); }); }
void SubtractionDraws::GETRAKAMP1() { m_root.rakamP1 = draw_subtraction_operand1([this] { return m_root.random(); }); }
void SubtractionDraws::GETRAKAMP2() { m_root.rakamP2 = draw_subtraction_operand2(m_root.rakamP1, [this] { return m_root.random(); }); }

// The first operand must be drawn before the second, because the second draw takes rakamP1 as an
// input; the other way round it would use the previous exercise's value.
void Arithmetic::draw_operands(Operation op)
{
    if (op == Operation::Addition) {
        m_addition_draws.GETrakamP1();
        m_addition_draws.GETrakamP2();
    } else {
        m_subtraction_draws.GETRAKAMP1();
        m_subtraction_draws.GETRAKAMP2();
    }
}

void Arithmetic::random_entry(Operation op)
{
    auto names = random_names(op);
    auto hide_next = [&] { require_child(m_root, "button_next").set_visible(false); };
    // Both helpers capture by reference and are called only inside this method. The click handlers
    // outlive it, so they capture just this and op by value.
    auto attach_controls = [&] {
        require_child(m_root, "button_next").add_listener(EventType::Click, names.next_handler, [this, op](Event&) { random_next(op); });
        require_child(m_root, names.back_object).add_listener(EventType::Click, names.back_handler, [this](Event&) { leave_to_menu(); });
    };
    // The two screens do the same work in a different order.
    if (op == Operation::Addition) {
        arm_album();
        hide_next();
        attach_controls();
        m_root.The_Scene = names.scene;
        draw_operands(op);
        m_choice.wire_choices();
        m_choice.MainAddition();
        m_choice.F_scaleXY();
    } else {
        arm_album();
        m_root.The_Scene = names.scene;
        draw_operands(op);
        m_choice.MainSubtraction();
        m_choice.wire_choices();
        m_choice.F_scaleXY();
        hide_next();
        attach_controls();
    }
    m_adverts.AdMob_setVisibility_F();
}

void Arithmetic::random_next(Operation op)
{
    require_child(m_root, "button_next").set_visible(false);
    m_choice.detach_flight();
    remove_if_shown(m_root.container.get());
    // The limit is 9 here and 10 in fixed_entry because random_entry shows its first exercise
    // without counting it: from 0, nine presses bring nine more exercises, ten in all, and the
    // tenth press goes to the closing screen.
    if (m_root.Exercise_counter != 9) {
        m_root.Exercise_counter += 1;
        m_choice.F_scaleXY();
        draw_operands(op);
        m_choice.set_up(op);
        m_root.cues().sound_double_down_click();
        m_choice.wire_choices();
    } else {
        m_root.go_to_local(m_closing_frame, Playback::Stop);
    }
}

}
