// The answer-choice engine: setting up an exercise, the choices, the flight of the right answer, the reward.
#include "arithmetic/Arithmetic.h"
#include "engine/Stage.h"
#include "numbers/Numbers.h"
#include "shell/AppRoot.h"

#include <cmath>

namespace sc::app {

namespace {

bool boxes_overlap(DisplayObject const& a, DisplayObject const& b) { return a.stage_bounds().intersects(b.stage_bounds()); }

double distance(DisplayObject const& a, DisplayObject const& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

std::string numbered(char const* stem, int n) { return stem + std::to_string(n); }

}

Arithmetic::Arithmetic(AppRoot& root)
    : m_root(root)
{
}

void Arithmetic::MainAddition() { set_up(Operation::Addition); }
void Arithmetic::MainSubtraction() { set_up(Operation::Subtraction); }

void Arithmetic::set_up(Operation op)
{
    RandomSource random = [this] { return m_root.random(); };
    // The four slots in a new order (Max1).
    m_root.palce_Array.assign(choice_slots.begin(), choice_slots.end());
    shuffle_by_swaps(m_root.palce_Array, random);

    auto& answer = m_root.obj("Answer");
    auto& no_1 = m_root.obj("no_1");
    auto& no_2 = m_root.obj("no_2");
    auto& no_3 = m_root.obj("no_3");
    answer.set_x(m_root.palce_Array[0]);
    answer.set_y(no_1.y());
    no_1.set_x(m_root.palce_Array[1]);
    no_2.set_x(m_root.palce_Array[2]);
    no_3.set_x(m_root.palce_Array[3]);

    m_root.answer = result_of(op, m_root.rakamP1, m_root.rakamP2);
    m_root.show_number(m_root.obj("Rakamlar_1"), m_root.rakamP1);
    m_root.show_number(m_root.obj("Rakamlar_2"), m_root.rakamP2);
    m_root.show_number(answer, m_root.answer);

    // GETno1, GETno2, GETno3.
    std::vector<int> drawn;
    int* fields[] = { &m_root.no1, &m_root.no2, &m_root.no3 };
    DisplayObject* shown_on[] = { &no_1, &no_2, &no_3 };
    for (int k = 0; k < 3; ++k) {
        *fields[k] = draw_distractor(op, m_root.rakamP1, m_root.rakamP2, m_root.answer, drawn, random);
        drawn.push_back(*fields[k]);
        m_root.show_number(*shown_on[k], *fields[k]);
    }
}

void Arithmetic::F_scaleXY() { m_root.obj("Answer").set_scale(row_scale); }

void Arithmetic::fl_no(int) { m_root.Sound_No(); }

void Arithmetic::wire_choices()
{
    for (int n = 1; n <= 3; ++n)
        AppRoot::on(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_no_", n), [this, n] { fl_no(n); });
    AppRoot::on(m_root.obj("Answer"), EventType::Click, "flAnswer", [this] { flAnswer(); });
    for (int n = 1; n <= 3; ++n)
        AppRoot::on_event(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_removesticker_", n), [this](Event& e) {
            if (e.current_target)
                take_back(*e.current_target);
        });
}

void Arithmetic::wire_wrong_choices()
{
    for (int n = 1; n <= 3; ++n)
        AppRoot::on(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_no_", n), [this, n] { fl_no(n); });
    for (int n = 1; n <= 3; ++n)
        AppRoot::on_event(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_removesticker_", n), [this](Event& e) {
            if (e.current_target)
                take_back(*e.current_target);
        });
}

void Arithmetic::detach_choices()
{
    for (int n = 1; n <= 3; ++n) {
        auto& choice = m_root.obj(numbered("no_", n));
        AppRoot::off(choice, EventType::Click, numbered("fl_no_", n));
        AppRoot::off(choice, EventType::Click, numbered("fl_removesticker_", n));
    }
}

void Arithmetic::fl_Graf_Add(DisplayObject& picture)
{
    // A picture that was never counted has no flag yet, which counts as not yet counted.
    if (auto active = value_as_bool(picture.field("Active")); active && !*active)
        return;
    m_root.Count_Add_shapes += 1;
    picture.set_field("Active", false);
    AppRoot::obj_in(picture, "GB").set_alpha(0.2);
    m_root.show_number(AppRoot::obj_in(picture, "GN"), m_root.Count_Add_shapes);
    m_root.play_number_voice(m_root.Count_Add_shapes);
}

void Arithmetic::flAnswer()
{
    Picture_Move();
    m_root.obj("Target").set_visible(false);
    detach_choices();
    AppRoot::off(m_root.obj("Answer"), EventType::Click, "flAnswer");
}

void Arithmetic::Picture_Move()
{
    if (boxes_overlap(m_root.obj("Answer"), m_root.obj("Target")))
        return;
    m_root.add_tick("enterFrameHandler", [this] { enterFrameHandler(); });
    if (auto* stage = Stage::current())
        stage->add_listener(EventType::Click, "mouseHandler", [this](Event&) { mouseHandler(); });
}

void Arithmetic::mouseHandler()
{
    auto& target = m_root.obj("Target");
    m_root._destinationX = static_cast<int>(target.x());
    m_root._destinationY = static_cast<int>(target.y());
    m_root.sound_OK();
}

void Arithmetic::enterFrameHandler()
{
    auto& answer = m_root.obj("Answer");
    auto& target = m_root.obj("Target");
    double speed = m_root.AnswerSpeed > 0 ? m_root.AnswerSpeed : 5;
    answer.set_x(answer.x() + (m_root._destinationX - answer.x()) / speed * 2);
    answer.set_y(answer.y() + (m_root._destinationY - answer.y()) / speed / 2);
    m_root.D = distance(answer, target);
    if (boxes_overlap(answer, target)) {
        if (auto* stage = Stage::current())
            stage->remove_listener(EventType::Click, "mouseHandler");
    }
    // The steering point is the target's position cut to whole numbers; a target off whole coordinates
    // could keep it 1 or more away for ever, so reaching the steering point ends the flight as well.
    bool settled = std::abs(m_root._destinationX - answer.x()) < 0.01 && std::abs(m_root._destinationY - answer.y()) < 0.01;
    if (m_root.D < answer_arrival || settled) {
        answer.set_position(target.position());
        answer.set_scale(landed_scale);
        m_root.remove_tick("enterFrameHandler");
        F_The_Anser_True();
    }
}

void Arithmetic::detach_flight()
{
    m_root.remove_tick("enterFrameHandler");
    if (auto* stage = Stage::current())
        stage->remove_listener(EventType::Click, "mouseHandler");
}

bool Arithmetic::answer_flight_running() const
{
    auto* stage = Stage::current();
    return stage && stage->has_tick(&m_root, "enterFrameHandler");
}

void Arithmetic::F_The_Anser_True()
{
    m_root.numbers().add_star_burst(m_root.obj("Answer").position());
    m_root.sound_EndNumber();
    m_root.obj("button_next").set_visible(true);
    if (m_root.Sticker_index < sticker_classes)
        m_root.numbers().drop_gift();
}

}
