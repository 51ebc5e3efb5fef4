// The answer-choice exercise: setting up an exercise, the choices, the flight of the right answer, the reward.
#include "choices/AnswerChoice.h"
#include "spine/Calm.h"
#include "spine/Flight.h"
#include "spine/Names.h"
#include "spine/Progress.h"

#include <cmath>

namespace sc::app {

AnswerChoice::AnswerChoice(AppRoot& root, NumeralStyle const& style, Rewards& rewards, StickerAlbum& album)
    : m_root(root)
    , m_style(style)
    , m_rewards(rewards)
    , m_album(album)
{
}

void AnswerChoice::install(AppRoot& root)
{
    m_slots = table_ints(root.table("choice_slots"));
    root.fields().add("AnswerSpeed", AnswerSpeed);
    root.fields().add("_destinationX", _destinationX);
    root.fields().add("_destinationY", _destinationY);
    root.on_home_entry([this] { first_values(); });
}

// The home entry's first values; the steering point starts where the home screen's answer would stand.
void AnswerChoice::first_values()
{
    m_root.palce_Array.clear();
    m_root.rakamP1 = 5;
    m_root.rakamP2 = 3;
    m_root.Count_Add_shapes = 0;
    AnswerSpeed = 5;
    auto const& home = m_root.table("answer_home_position");
    _destinationX = table_int(home, 0, 0);
    _destinationY = table_int(home, 0, 1);
}

void AnswerChoice::set_up(Operation op)
{
    if (auto* progress = progress_of(m_root))
        progress->item_started();
    RandomSource random = [this] { return m_root.random(); };
    // The four slots in a new order (Max1).
    m_root.palce_Array = m_slots;
    shuffle_by_swaps(m_root.palce_Array, random);
    if (m_root.palce_Array.size() < 4)
        return; // the content's row has fewer slots: a defect already reported

    auto& answer = require_child(m_root, "Answer");
    auto& no_1 = require_child(m_root, "no_1");
    auto& no_2 = require_child(m_root, "no_2");
    auto& no_3 = require_child(m_root, "no_3");
    answer.set_x(m_root.palce_Array[0]);
    answer.set_y(no_1.y());
    no_1.set_x(m_root.palce_Array[1]);
    no_2.set_x(m_root.palce_Array[2]);
    no_3.set_x(m_root.palce_Array[3]);

    m_root.answer = result_of(op, m_root.rakamP1, m_root.rakamP2);
    m_style.show_number(require_child(m_root, "Rakamlar_1"), m_root.rakamP1);
    m_style.show_number(require_child(m_root, "Rakamlar_2"), m_root.rakamP2);
    m_style.show_number(answer, m_root.answer);

    // GETno1, GETno2, GETno3.
    std::vector<int> drawn;
    int* fields[] = { &m_root.no1, &m_root.no2, &m_root.no3 };
    DisplayObject* shown_on[] = { &no_1, &no_2, &no_3 };
    for (int k = 0; k < 3; ++k) {
        *fields[k] = draw_distractor(op, m_root.rakamP1, m_root.rakamP2, m_root.answer, drawn, random);
        drawn.push_back(*fields[k]);
        m_style.show_number(*shown_on[k], *fields[k]);
    }
}

void AnswerChoice::F_scaleXY()
{
    // Every screen sets its answer at the row's scale when a new item shows (the rocket's only through here).
    if (auto* progress = progress_of(m_root))
        progress->item_started();
    require_child(m_root, "Answer").set_scale(row_scale);
}

void AnswerChoice::fl_no(DisplayObject& choice)
{
    if (auto* progress = progress_of(m_root))
        progress->wrong_choice();
    m_root.cues().Sound_No();
    shake(choice);
}

// A wobble about the registration point that dies away and ends exactly where it began. Only the rotation moves:
// the choice's place, which the album's flights steer by, stays as it is. A tap during a shake lets it run on.
void AnswerChoice::shake(DisplayObject& choice)
{
    if (m_root.access().calm) {
        soft_fade(choice);
        return;
    }
    auto& stage = m_root.context().stage;
    std::weak_ptr<DisplayObject> weak = choice.shared_from_this();
    double rest = choice.rotation();
    auto tick = std::make_shared<int>(0);
    stage.add_tick(&choice, "shake", [weak, rest, tick, &stage] {
        auto shaken = weak.lock();
        if (!shaken)
            return;
        int k = ++*tick;
        if (k >= shake_ticks) {
            shaken->set_rotation(rest);
            stage.remove_tick(shaken.get(), "shake");
            return;
        }
        double fade = 1 - double(k) / shake_ticks;
        shaken->set_rotation(rest + shake_degrees * fade * std::sin(k * M_PI / 2));
    });
}

// The calm mode's sign of a wrong choice: nothing moves, the choice dims a little and comes back, slowly. It ends
// exactly as it began; a tap during a fade lets it run on.
void AnswerChoice::soft_fade(DisplayObject& choice)
{
    auto& stage = m_root.context().stage;
    std::weak_ptr<DisplayObject> weak = choice.shared_from_this();
    double rest = choice.alpha();
    auto tick = std::make_shared<int>(0);
    stage.add_tick(&choice, "shake", [weak, rest, tick, &stage] {
        auto faded = weak.lock();
        if (!faded)
            return;
        int k = ++*tick;
        if (k >= fade_ticks) {
            faded->set_alpha(rest);
            stage.remove_tick(faded.get(), "shake");
            return;
        }
        faded->set_alpha(rest * (1 - fade_depth * std::sin(k * M_PI / fade_ticks)));
    });
}

void AnswerChoice::wire_choices()
{
    wire_choices("flAnswer", [this] { flAnswer(); });
}

void AnswerChoice::wire_choices(std::string const& answer_handler, std::function<void()> on_answer)
{
    for (int n = 1; n <= 3; ++n)
        require_child(m_root, numbered("no_", n)).add_listener(EventType::Click, numbered("fl_no_", n), [this](Event& e) {
            if (e.current_target)
                fl_no(*e.current_target);
        });
    require_child(m_root, "Answer").add_listener(EventType::Click, answer_handler, [this, on_answer = std::move(on_answer)](Event&) {
        record_answer();
        on_answer();
    });
    for (int n = 1; n <= 3; ++n)
        require_child(m_root, numbered("no_", n)).add_listener(EventType::Click, numbered("fl_removesticker_", n), [this](Event& e) {
            if (e.current_target)
                m_album.take_back(*e.current_target);
        });
}

// The item as the progress page names it: the sum, the quiz's count or the rocket's missing number.
void AnswerChoice::record_answer()
{
    auto* progress = progress_of(m_root);
    auto activity = progress_activity_of_scene(m_root.The_Scene);
    if (!progress || !activity)
        return;
    std::string item;
    switch (*activity) {
    case ProgressActivity::FixedAddition:
    case ProgressActivity::RandomAddition:
        item = std::to_string(m_root.rakamP1) + "+" + std::to_string(m_root.rakamP2);
        break;
    case ProgressActivity::FixedSubtraction:
    case ProgressActivity::RandomSubtraction:
        item = std::to_string(m_root.rakamP1) + "-" + std::to_string(m_root.rakamP2);
        break;
    case ProgressActivity::Quiz:
        item = std::to_string(m_root.rakamP2);
        break;
    case ProgressActivity::Rocket:
        item = std::to_string(m_root.answer);
        break;
    }
    progress->item_answered(*activity, item);
}

void AnswerChoice::detach_choices()
{
    for (int n = 1; n <= 3; ++n) {
        auto& choice = require_child(m_root, numbered("no_", n));
        choice.remove_listener(EventType::Click, numbered("fl_no_", n));
        choice.remove_listener(EventType::Click, numbered("fl_removesticker_", n));
    }
}

void AnswerChoice::fl_Graf_Add(DisplayObject& picture)
{
    // A picture that was never counted has no flag yet, which counts as not yet counted.
    if (auto active = value_as_bool(picture.field("Active")); active && !*active)
        return;
    m_root.Count_Add_shapes += 1;
    picture.set_field("Active", false);
    require_child(picture, "GB").set_alpha(0.2);
    m_style.show_number(require_child(picture, "GN"), m_root.Count_Add_shapes);
    m_root.cues().play_number_voice(m_root.Count_Add_shapes);
}

void AnswerChoice::flAnswer()
{
    Picture_Move();
    require_child(m_root, "Target").set_visible(false);
    detach_choices();
    require_child(m_root, "Answer").remove_listener(EventType::Click, "flAnswer");
}

void AnswerChoice::Picture_Move()
{
    if (boxes_overlap(require_child(m_root, "Answer"), require_child(m_root, "Target")))
        return;
    auto& stage = m_root.context().stage;
    stage.add_tick(&m_root, "enterFrameHandler", [this] { enterFrameHandler(); });
    stage.add_listener(EventType::Click, "mouseHandler", [this](Event&) { mouseHandler(); });
}

void AnswerChoice::mouseHandler()
{
    auto& target = require_child(m_root, "Target");
    _destinationX = static_cast<int>(target.x());
    _destinationY = static_cast<int>(target.y());
    m_root.cues().sound_OK();
}

void AnswerChoice::enterFrameHandler()
{
    auto& stage = m_root.context().stage;
    auto& answer = require_child(m_root, "Answer");
    auto& target = require_child(m_root, "Target");
    auto step = step_flight(answer, target, { AnswerSpeed, _destinationX, _destinationY, answer_arrival, motion_slowdown(m_root.access()) });
    if (step.over_target)
        stage.remove_listener(EventType::Click, "mouseHandler");
    if (step.arrived) {
        answer.set_position(target.position());
        answer.set_scale(landed_scale);
        stage.remove_tick(&m_root, "enterFrameHandler");
        F_The_Anser_True();
    }
}

void AnswerChoice::detach_flight()
{
    auto& stage = m_root.context().stage;
    stage.remove_tick(&m_root, "enterFrameHandler");
    stage.remove_listener(EventType::Click, "mouseHandler");
}

bool AnswerChoice::answer_flight_running() const { return m_root.context().stage.has_tick(&m_root, "enterFrameHandler"); }

void AnswerChoice::F_The_Anser_True()
{
    m_rewards.add_star_burst(require_child(m_root, "Answer").position());
    m_root.cues().sound_EndNumber();
    require_child(m_root, "button_next").set_visible(true);
    if (m_root.Sticker_index < AlbumOrder::sticker_classes)
        drop_gift();
}

void AnswerChoice::drop_gift()
{
    m_rewards.drop_gift([this] { m_album.F_Stickers(); });
}

}
