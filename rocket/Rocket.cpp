// The rocket game: entry, the puzzle and its wrong choices, the spear's launch, steering and hit, next and back.
#include "rocket/Rocket.h"
#include "arithmetic/Arithmetic.h"
#include "engine/Debug.h"
#include "engine/Stage.h"
#include "rocket/Rules.h"
#include "shell/AppRoot.h"

#include <array>
#include <string>

namespace sc::app {

namespace {

constexpr char const* scene_name = "Scene_9";
constexpr int closing_frame = 100;
constexpr int last_counter = 9; // the tenth puzzle of a series

std::string numbered(char const* stem, int n) { return stem + std::to_string(n); }

// The rockets in the order of their choices: Answer, no_1, no_2, no_3.
constexpr std::array<char const*, 4> rocket_names { "Rocket_Answer", "Rocket_1", "Rocket_2", "Rocket_3" };
constexpr std::array<char const*, 4> choice_names { "Answer", "no_1", "no_2", "no_3" };

}

Rocket::Rocket(AppRoot& root)
    : m_root(root)
{
}

void Rocket::install()
{
    m_root.bind_action(scene_name, 1, [this] { entry(); });
}

void Rocket::entry()
{
    m_root.The_Scene = scene_name;
    if (m_root.first_frame == 0) {
        m_root.arithmetic().f_Stickers();
        m_root.first_frame = 1;
    }
    m_root.stop();
    Order_numbers();
    Making_numbers_wrong();
    m_root.arithmetic().F_scaleXY();
    bind_choices();

    m_root.speaOut = false;
    // A spear left on screen by an earlier visit would stand there for ever: the new one replaces it.
    AppRoot::remove_if_shown(m_root.spear.get());
    m_root.spear = m_root.lib().create_clip("Spear");
    if (!m_root.spear) {
        content_defect("missing symbol 'Spear'");
        m_root.spear = Clip::create(std::make_shared<TimelineDef>(), &m_root.lib());
        m_root.spear->set_class_name("Spear");
    }
    m_root.spear->set_mouse_enabled(false);
    m_root.speed_spear = rocket::speed_spear;
    m_root.ease = rocket::ease;

    m_root.add_tick("play_SPEAR", [this] { play_SPEAR(); });

    auto& next = m_root.obj("button_next");
    next.set_visible(false);
    AppRoot::on(next, EventType::Click, "fl_Game_A_9", [this] { fl_Game_A_9(); });
    AppRoot::on(m_root.obj("button_back_9"), EventType::Click, "fl_button_back_9", [this] { fl_button_back_9(); });
    m_root.AdMob_setVisibility_F();
}

void Rocket::bind_choices()
{
    auto& arithmetic = m_root.arithmetic();
    for (int n = 1; n <= 3; ++n)
        AppRoot::on(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_no_", n), [&arithmetic, n] { arithmetic.fl_no(n); });
    AppRoot::on(m_root.obj("Answer"), EventType::Click, "shoot", [this] { shoot(); });
    for (int n = 1; n <= 3; ++n)
        AppRoot::on(m_root.obj(numbered("no_", n)), EventType::Click, numbered("fl_removesticker_", n), [&arithmetic, n] { arithmetic.fl_removesticker(n); });
}

void Rocket::Order_numbers()
{
    rocket::RandomSource random = [this] { return m_root.random(); };
    m_root.Ano1 = rocket::draw_first_number(random);
    m_root.Ano2 = m_root.Ano1 + 1;
    m_root.Ano3 = m_root.Ano1 + 2;
    m_root.Ano4 = m_root.Ano1 + 3;
    int const sequence[] = { m_root.Ano1, m_root.Ano2, m_root.Ano3, m_root.Ano4 };
    for (int k = 1; k <= 4; ++k)
        m_root.show_number(m_root.obj(numbered("Rakamlar_", k)), sequence[k - 1]);

    int gap = rocket::draw_gap_place(random);
    m_root.answer = sequence[gap - 1];
    m_root.show_number(m_root.obj("Answer"), m_root.answer);

    auto& place = m_root.obj(numbered("Rakamlar_", gap));
    m_root.obj("Target").set_position(place.position());
    place.set_visible(false);
}

void Rocket::Making_numbers_wrong()
{
    rocket::RandomSource random = [this] { return m_root.random(); };
    m_root.palce_Array.assign(rocket::choice_columns.begin(), rocket::choice_columns.end());
    rocket::shuffle_by_swaps(m_root.palce_Array, random);

    auto& answer = m_root.obj("Answer");
    auto& no_1 = m_root.obj("no_1");
    answer.set_x(m_root.palce_Array[0]);
    answer.set_y(no_1.y());
    for (int n = 1; n <= 3; ++n)
        m_root.obj(numbered("no_", n)).set_x(m_root.palce_Array[n]);
    for (size_t k = 0; k < rocket_names.size(); ++k)
        m_root.obj(rocket_names[k]).set_x(m_root.obj(choice_names[k]).x());

    std::array<int, 4> const sequence { m_root.Ano1, m_root.Ano2, m_root.Ano3, m_root.Ano4 };
    std::vector<int> drawn;
    int* fields[] = { &m_root.no1, &m_root.no2, &m_root.no3 };
    for (int n = 1; n <= 3; ++n) {
        *fields[n - 1] = rocket::draw_wrong_choice(m_root.answer, sequence, drawn, random);
        drawn.push_back(*fields[n - 1]);
        m_root.show_number(m_root.obj(numbered("no_", n)), *fields[n - 1]);
    }
}

void Rocket::shoot()
{
    if (m_root.speaOut || !m_root.spear)
        return;
    for (auto const* name : rocket_names)
        m_root.obj(name).set_visible(false);
    for (auto const* name : choice_names)
        m_root.obj(name).set_visible(false);
    m_root.add_child(m_root.spear);
    m_root.speaOut = true;
    m_root.spear->set_position(m_root.obj("Rocket_Answer").position());
    m_root.spear->set_rotation(rocket::launch_rotation);
    // The numeral shows the answer from the first picture of the flight on, and reads upright.
    auto& numeral = AppRoot::obj_in(*m_root.spear, "Answer");
    m_root.show_number(numeral, m_root.answer);
    numeral.set_rotation(-m_root.spear->rotation());
    m_root.sound_SPEAR();
}

void Rocket::play_SPEAR()
{
    if (!m_root.speaOut || !m_root.spear)
        return;
    auto& spear = *m_root.spear;
    auto& target = m_root.obj("Target");
    Point aim_point = target.parent() ? target.parent()->local_to_global(target.position()) : target.position();

    if (spear.on_stage() && spear.stage_bounds().contains(aim_point)) {
        m_root.remove_tick("play_SPEAR");
        AppRoot::remove_if_shown(&spear);
        auto& answer = m_root.obj("Answer");
        answer.set_visible(true);
        answer.set_position(target.position());
        answer.set_scale(rocket::landed_scale);
        target.set_visible(false);
        m_root.arithmetic().F_The_Anser_True();
        m_root.speaOut = false;
        // The numeral now fills the gap: tapping it must not launch a spear that would wait at the rocket
        // and then fly into the next puzzle's gap. Next binds the launch again.
        AppRoot::off(answer, EventType::Click, "shoot");
        return;
    }

    Point from = spear.parent() ? spear.parent()->local_to_global(spear.position()) : spear.position();
    int a = rocket::aim_angle(from, aim_point);
    spear.set_rotation(rocket::turn_toward(spear.rotation(), a, m_root.ease));
    Point step = rocket::spear_step(spear.rotation(), m_root.speed_spear);
    spear.set_position({ spear.x() + step.x, spear.y() + step.y });

    auto& numeral = AppRoot::obj_in(spear, "Answer");
    m_root.show_number(numeral, m_root.answer);
    numeral.set_rotation(-spear.rotation());
}

void Rocket::show_puzzle_objects()
{
    for (auto const* name : rocket_names)
        m_root.obj(name).set_visible(true);
    for (auto const* name : choice_names)
        m_root.obj(name).set_visible(true);
    m_root.obj("Target").set_visible(true);
    for (int k = 1; k <= 4; ++k)
        m_root.obj(numbered("Rakamlar_", k)).set_visible(true);
}

void Rocket::fl_Game_A_9()
{
    show_puzzle_objects();
    m_root.obj("button_next").set_visible(false);
    m_root.arithmetic().detach_flight();
    AppRoot::remove_if_shown(m_root.container.get());
    if (m_root.Exercise_counter != last_counter) {
        m_root.Exercise_counter += 1;
        m_root.sound_double_down_click();
        Order_numbers();
        Making_numbers_wrong();
        m_root.arithmetic().F_scaleXY();
        m_root.add_tick("play_SPEAR", [this] { play_SPEAR(); });
        bind_choices();
    } else {
        m_root.go_to_local(closing_frame, Playback::Stop);
    }
}

void Rocket::fl_button_back_9()
{
    m_root.arithmetic().detach_flight();
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.arithmetic().remove_stickers();
    m_root.remove_tick("play_SPEAR");
    AppRoot::remove_if_shown(m_root.spear.get());
    m_root.go_to_scene_frame("Scene_MAin1", 1, Playback::Stop);
    m_root.sound_double_down_click();
}

bool Rocket::spear_tick_bound() const
{
    auto* stage = Stage::current();
    return stage && stage->has_tick(&m_root, "play_SPEAR");
}

}
