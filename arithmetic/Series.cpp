// The fixed series ("Scene_2" additions, "Scene_3" subtractions) and the random exercises ("Scene_4", "Scene_5").
#include "arithmetic/Arithmetic.h"
#include "shell/AppRoot.h"

namespace sc::app {

namespace {

// The names that differ between the two fixed series, so that one set of methods can serve both;
// exercises is how many frames the random pick in fixed_entry ranges over.
struct FixedNames {
    char const* scene;
    char const* skip_object;
    char const* skip_handler;
    char const* back_handler;
    char const* next_handler;
    int exercises;
};

FixedNames fixed_names(Operation op)
{
    if (op == Operation::Addition)
        return { "Scene_2", "movieClip_2", "fl_ClickToGoToNextFrame_2", "fl_button_back_2", "fl_Game_A_1", 45 };
    return { "Scene_3", "movieClip_3", "fl_ClickToGoToNextFrame_3", "fl_button_back_22", "fl_Game_A_22", 55 };
}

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

// Shown in place of another exercise once Exercise_counter reaches its limit, which is 10 in
// fixed_entry and 9 in random_next.
constexpr int closing_frame = 100;
// The subtraction 5 - 5 keeps the answer at the scale the previous screen left it.
constexpr int keeps_answer_scale = 46;

}

// Frame 1 of each scene gets its entry action, and in the fixed series each table row's frame gets
// an exercise action as well. Moving to such a frame is what starts an exercise; no method here
// calls fixed_exercise directly.
void Arithmetic::install()
{
    for (auto op : { Operation::Addition, Operation::Subtraction }) {
        auto names = fixed_names(op);
        m_root.bind_action(names.scene, 1, [this, op] { fixed_entry(op); });
        for (auto const& row : op == Operation::Addition ? addition_table() : subtraction_table())
            m_root.bind_action(names.scene, row.frame, [this, op, frame = row.frame] { fixed_exercise(op, frame); });
        m_root.bind_action(random_names(op).scene, 1, [this, op] { random_entry(op); });
    }
}

// ---- the fixed series ---------------------------------------------------------------------------

void Arithmetic::fixed_entry(Operation op)
{
    auto names = fixed_names(op);
    AppRoot::on(m_root.obj(names.skip_object), EventType::Click, names.skip_handler, [this] { fixed_skip(); });
    m_root.The_Scene = names.scene;
    // random_entry tests the same flag, so whichever activity is entered first while it is 0 sets
    // up the stickers, and later entries skip that as long as it stays 1.
    if (m_root.first_frame == 0) {
        f_Stickers();
        m_root.first_frame = 1;
    }
    wire_choices();
    m_root.stop();
    // Exercises begin on local frame 2, after the entry frame: 45 additions give frames 2 to 46
    // and 55 subtractions 2 to 56, all below the closing frame.
    m_root.Exercise_number = 2 + random_below([this] { return m_root.random(); }, names.exercises);
    m_root.obj("button_next").set_visible(false);
    // Each entry through frame 1 counts one exercise. From a counter of 0, ten entries show
    // exercises and the eleventh goes to the closing frame, leaving the counter at 10.
    if (m_root.Exercise_counter != 10) {
        m_root.Exercise_counter += 1;
        m_root.go_to_local(m_root.Exercise_number, Playback::Stop);
    } else {
        m_root.go_to_local(closing_frame, Playback::Stop);
    }
    AppRoot::on(m_root.obj("button_back_2"), EventType::Click, names.back_handler, [this] { leave_to_menu(); });
    AppRoot::on(m_root.obj("button_next"), EventType::Click, names.next_handler, [this] { fixed_next(); });
    m_root.AdMob_setVisibility_F();
}

void Arithmetic::fixed_exercise(Operation op, int local_frame)
{
    auto const* row = exercise_row(op, local_frame);
    if (!row)
        return;
    wire_choices();
    m_root.rakamP1 = row->operand1;
    m_root.rakamP2 = row->operand2;
    m_root.Count_Add_shapes = 0;
    set_up(op);
    if (!(op == Operation::Subtraction && local_frame == keeps_answer_scale))
        F_scaleXY();
    m_root.stop();
    m_root.Max_Number_Add = result_of(op, row->operand1, row->operand2);
    // The objects G1 up to the result take the press: 3 + 4 wires G1 to G7, and a result of 0
    // wires none. The loop counter is a field of the root, so it keeps its last value, here 8,
    // after the loop.
    for (m_root.TiAdd = 1; m_root.TiAdd <= m_root.Max_Number_Add; ++m_root.TiAdd)
        AppRoot::on_event(m_root.obj("G" + std::to_string(m_root.TiAdd)), EventType::PointerDown, "fl_Graf_Add", [this](Event& e) {
            if (e.current_target)
                fl_Graf_Add(*e.current_target);
        });
}

// Chooses no exercise itself: frame 1 is bound to fixed_entry, which counts and draws the next
// one. The old exercise's flight, container and shape count are cleared before the jump.
void Arithmetic::fixed_next()
{
    detach_flight();
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.Count_Add_shapes = 0;
    m_root.sound_double_down_click();
    m_root.go_to_local(1, Playback::Stop);
}

void Arithmetic::fixed_skip()
{
    // Keeps the number in step with next_frame, which moves one frame on without passing through
    // frame 1, so a skip does not add to Exercise_counter.
    m_root.Exercise_number += 1;
    detach_flight();
    m_root.Count_Add_shapes = 0;
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.next_frame();
}

void Arithmetic::leave_to_menu()
{
    detach_flight();
    AppRoot::remove_if_shown(m_root.container.get());
    remove_stickers();
    m_root.go_to_scene_frame("Scene_MAin2", 1, Playback::Stop);
    m_root.sound_double_down_click();
}

// ---- the random exercises -----------------------------------------------------------------------

void Arithmetic::GETrakamP1() { m_root.rakamP1 = draw_addition_operand1([this] { return m_root.random(); }); }
// Reads rakamP1, so GETrakamP1 must have run for the same exercise; with an older first operand
// the sum could pass 19.
void Arithmetic::GETrakamP2() { m_root.rakamP2 = draw_addition_operand2(m_root.rakamP1, [this] { return m_root.random(); }); }
void Arithmetic::GETRAKAMP1() { m_root.rakamP1 = draw_subtraction_operand1([this] { return m_root.random(); }); }
void Arithmetic::GETRAKAMP2() { m_root.rakamP2 = draw_subtraction_operand2(m_root.rakamP1, [this] { return m_root.random(); }); }

void Arithmetic::draw_operands(Operation op)
{
    if (op == Operation::Addition) {
        GETrakamP1();
        GETrakamP2();
    } else {
        GETRAKAMP1();
        GETRAKAMP2();
    }
}

void Arithmetic::random_entry(Operation op)
{
    auto names = random_names(op);
    auto arm = [&] {
        if (m_root.first_frame == 0) {
            f_Stickers();
            m_root.first_frame = 1;
        }
    };
    auto hide_next = [&] { m_root.obj("button_next").set_visible(false); };
    auto attach_controls = [&] {
        AppRoot::on(m_root.obj("button_next"), EventType::Click, names.next_handler, [this, op] { random_next(op); });
        AppRoot::on(m_root.obj(names.back_object), EventType::Click, names.back_handler, [this] { leave_to_menu(); });
    };
    // The branches take the same steps in different orders, but in both the operands are drawn
    // before MainAddition or MainSubtraction runs.
    if (op == Operation::Addition) {
        arm();
        hide_next();
        attach_controls();
        m_root.The_Scene = names.scene;
        draw_operands(op);
        wire_choices();
        MainAddition();
        F_scaleXY();
    } else {
        arm();
        m_root.The_Scene = names.scene;
        draw_operands(op);
        MainSubtraction();
        wire_choices();
        F_scaleXY();
        hide_next();
        attach_controls();
    }
    m_root.AdMob_setVisibility_F();
}

void Arithmetic::random_next(Operation op)
{
    m_root.obj("button_next").set_visible(false);
    detach_flight();
    AppRoot::remove_if_shown(m_root.container.get());
    // random_entry shows the first exercise without counting it, so from a counter of 0 nine more
    // follow here, ten in all, and the next press goes to the closing frame.
    if (m_root.Exercise_counter != 9) {
        m_root.Exercise_counter += 1;
        F_scaleXY();
        draw_operands(op);
        set_up(op);
        m_root.sound_double_down_click();
        wire_choices();
    } else {
        m_root.go_to_local(closing_frame, Playback::Stop);
    }
}

}
