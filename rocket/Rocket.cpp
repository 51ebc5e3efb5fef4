// The rocket game: entry, the puzzle and its wrong choices, the spear's launch, steering and hit, next and back.
#include "rocket/Rocket.h"
#include "engine/Debug.h"
#include "rocket/Rules.h"
#include "spine/Calm.h"
#include "spine/Names.h"

#include <array>
#include <cmath>
#include <string>

namespace sc::app {

namespace {

// Runs the puzzle screen as a cycle driven by taps and the stage tick. The sequence is drawn
// first, because it sets the answer that the wrong choices are then drawn against. A tap on the
// right choice launches the spear, and the tick steers it until its bounds contain the gap; the
// hit unbinds the tick and puts the answer into the gap. Next restores what was hidden and starts
// another round, or opens the closing frame after the last one. speaOut tells both the tap and the
// tick whether a flight is on.
constexpr char const* scene_name = "Scene_9";
constexpr int last_counter = 9; // the tenth puzzle of a series

// The rockets in the order of their choices: Answer, no_1, no_2, no_3.
constexpr std::array<char const*, 4> rocket_names { "Rocket_Answer", "Rocket_1", "Rocket_2", "Rocket_3" };
// Index k here belongs with index k of rocket_names; the rockets take their x from these choices.
constexpr std::array<char const*, 4> choice_names { "Answer", "no_1", "no_2", "no_3" };

}

Rocket::Rocket(AppRoot& root, NumeralStyle const& style, AnswerChoice& choice, StickerAlbum& album, Adverts& adverts)
    : m_root(root)
    , m_style(style)
    , m_choice(choice)
    , m_album(album)
    , m_adverts(adverts)
{
}

void Rocket::install(AppRoot& root)
{
    // Needs at least four values, one for each choice.
    m_columns = table_ints(root.table("rocket_columns"));
    m_closing_frame = table_int(root.table("rocket_closing_frame"), 0, 0);
    root.bind_action(scene_name, 1, [this] { entry(); });
    auto& f = root.fields();
    f.add("Ano1", Ano1);
    f.add("Ano2", Ano2);
    f.add("Ano3", Ano3);
    f.add("Ano4", Ano4);
    f.add("speaOut", speaOut);
    f.add("speed_spear", speed_spear);
    f.add("ease", ease);
    // Looks the spear up on each call because entry() replaces it on each visit.
    f.add_object("spear", [this] { return spear.get(); });
}

void Rocket::entry()
{
    m_root.The_Scene = scene_name;
    if (m_root.first_frame == 0) {
        m_album.order().f_Stickers();
        m_root.first_frame = 1;
    }
    m_root.stop();
    Order_numbers();
    Making_numbers_wrong();
    m_choice.F_scaleXY();
    bind_choices();
    if (m_root.access().calm)
        hold_gap_still();

    // Leaving by the back button in mid-flight does not clear this, and shoot() would then refuse
    // to launch.
    speaOut = false;
    // A spear left on screen by an earlier visit would stand there for ever: the new one replaces it.
    remove_if_shown(spear.get());
    spear = m_root.lib().create_clip("Spear");
    if (!spear) {
        content_defect(m_root, "missing symbol 'Spear'");
        spear = Clip::create(std::make_shared<TimelineDef>(), &m_root.lib());
        spear->set_class_name("Spear");
    }
    spear->set_mouse_enabled(false);
    // Qualified because the members of the same name hide the constants in Rules.h.
    speed_spear = rocket::speed_spear;
    ease = rocket::ease;

    // Bound before any launch; play_SPEAR returns at once until speaOut is set.
    m_root.context().stage.add_tick(&m_root, "play_SPEAR", [this] { play_SPEAR(); });

    auto& next = require_child(m_root, "button_next");
    next.set_visible(false);
    next.add_listener(EventType::Click, "fl_Game_A_9", [this](Event&) { fl_Game_A_9(); });
    require_child(m_root, "button_back_9").add_listener(EventType::Click, "fl_button_back_9", [this](Event&) { fl_button_back_9(); });
    m_adverts.AdMob_setVisibility_F();
}

// The exercise's wrong choices, with the launch on the right one.
void Rocket::bind_choices() { m_choice.wire_choices("shoot", [this] { shoot(); }); }

// The calm mode holds the gap still: its ring does not breathe and its question mark does not sway, upright.
void Rocket::hold_gap_still()
{
    auto& gap = require_clip(m_root, "Target");
    gap.go_to(1, Playback::Stop);
    // Stopping the timeline does not straighten the parts, so each one is set to zero.
    for (auto const& part : gap.children())
        part->set_rotation(0);
}

void Rocket::Order_numbers()
{
    rocket::RandomSource random = [this] { return m_root.random(); };
    Ano1 = rocket::draw_first_number(random);
    Ano2 = Ano1 + 1;
    Ano3 = Ano1 + 2;
    Ano4 = Ano1 + 3;
    // A first number of 7 gives 7, 8, 9, 10; gap place 3 then makes 9 the answer and hides
    // Rakamlar_3 under Target.
    int const sequence[] = { Ano1, Ano2, Ano3, Ano4 };
    for (int k = 1; k <= 4; ++k)
        m_style.show_number(require_child(m_root, numbered("Rakamlar_", k)), sequence[k - 1]);

    int gap = rocket::draw_gap_place(random);
    m_root.answer = sequence[gap - 1];
    m_style.show_number(require_child(m_root, "Answer"), m_root.answer);

    auto& place = require_child(m_root, numbered("Rakamlar_", gap));
    require_child(m_root, "Target").set_position(place.position());
    place.set_visible(false);
}

void Rocket::Making_numbers_wrong()
{
    rocket::RandomSource random = [this] { return m_root.random(); };
    // Shuffles a copy, so the configured columns keep their order.
    m_root.palce_Array = m_columns;
    rocket::shuffle_by_swaps(m_root.palce_Array, random);

    auto& answer = require_child(m_root, "Answer");
    auto& no_1 = require_child(m_root, "no_1");
    answer.set_x(m_root.palce_Array[0]);
    // The last hit moved Answer into the gap, so its height is taken back from a choice that stays
    // in the row.
    answer.set_y(no_1.y());
    for (int n = 1; n <= 3; ++n)
        require_child(m_root, numbered("no_", n)).set_x(m_root.palce_Array[n]);
    for (size_t k = 0; k < rocket_names.size(); ++k)
        require_child(m_root, rocket_names[k]).set_x(require_child(m_root, choice_names[k]).x());

    std::array<int, 4> const sequence { Ano1, Ano2, Ano3, Ano4 };
    std::vector<int> drawn;
    int* fields[] = { &m_root.no1, &m_root.no2, &m_root.no3 };
    // Passing the earlier draws keeps the three different. With 7 to 10 on screen and 9 as the
    // answer, they come from 1 to 6.
    for (int n = 1; n <= 3; ++n) {
        *fields[n - 1] = rocket::draw_wrong_choice(m_root.answer, sequence, drawn, random);
        drawn.push_back(*fields[n - 1]);
        m_style.show_number(require_child(m_root, numbered("no_", n)), *fields[n - 1]);
    }
}

void Rocket::shoot()
{
    // A second tap during a flight must not put the spear back at its start.
    if (speaOut || !spear)
        return;
    for (auto const* name : rocket_names)
        require_child(m_root, name).set_visible(false);
    for (auto const* name : choice_names)
        require_child(m_root, name).set_visible(false);
    m_root.add_child(spear);
    speaOut = true;
    spear->set_position(require_child(m_root, "Rocket_Answer").position());
    spear->set_rotation(rocket::launch_rotation);
    // The numeral shows the answer from the first picture of the flight on, and reads upright.
    auto& numeral = require_child(*spear, "Answer");
    m_style.show_number(numeral, m_root.answer);
    // Turning against the spear cancels its rotation: at -90 the numeral gets 90.
    numeral.set_rotation(-spear->rotation());
    m_root.cues().sound_SPEAR();
}

void Rocket::play_SPEAR()
{
    if (!speaOut || !spear)
        return;
    auto& flying = *spear;
    auto& target = require_child(m_root, "Target");
    // Converted to stage coordinates, because the spear's bounds are compared in them.
    Point aim_point = target.parent() ? target.parent()->local_to_global(target.position()) : target.position();

    // Tested before moving, so a step that reaches the gap counts on the following tick.
    if (flying.on_stage() && flying.stage_bounds().contains(aim_point)) {
        m_root.context().stage.remove_tick(&m_root, "play_SPEAR");
        // Only taken off the screen; the member still holds the clip for the next launch.
        remove_if_shown(&flying);
        auto& answer = require_child(m_root, "Answer");
        answer.set_visible(true);
        answer.set_position(target.position());
        answer.set_scale(rocket::landed_scale);
        target.set_visible(false);
        m_choice.F_The_Anser_True();
        speaOut = false;
        // The numeral now fills the gap: tapping it must not launch a spear that would wait at the rocket
        // and then fly into the next puzzle's gap. Next binds the launch again.
        answer.remove_listener(EventType::Click, "shoot");
        return;
    }

    Point from = flying.parent() ? flying.parent()->local_to_global(flying.position()) : flying.position();
    int a = rocket::aim_angle(from, aim_point);
    // The calm mode flies the same curve more slowly: shorter steps, and turns shared out over as many more of them.
    double slowdown = motion_slowdown(m_root.access());
    // At a slowdown of 2, an ease of 20 becomes 40 and the steps are halved, so the turn per
    // distance stays about the same.
    int turn_ease = slowdown > 1 ? static_cast<int>(std::lround(ease * slowdown)) : ease;
    // From -90 toward -50 with an ease of 20, the spear turns by 40 / 20 to -88; the step below
    // already uses the new rotation.
    flying.set_rotation(rocket::turn_toward(flying.rotation(), a, turn_ease));
    Point step = rocket::spear_step(flying.rotation(), speed_spear);
    if (slowdown > 1)
        step = { step.x / slowdown, step.y / slowdown };
    flying.set_position({ flying.x() + step.x, flying.y() + step.y });

    auto& numeral = require_child(flying, "Answer");
    m_style.show_number(numeral, m_root.answer);
    numeral.set_rotation(-flying.rotation());
}

// Undoes what shoot(), the hit and Order_numbers() hid.
void Rocket::show_puzzle_objects()
{
    for (auto const* name : rocket_names)
        require_child(m_root, name).set_visible(true);
    for (auto const* name : choice_names)
        require_child(m_root, name).set_visible(true);
    require_child(m_root, "Target").set_visible(true);
    for (int k = 1; k <= 4; ++k)
        require_child(m_root, numbered("Rakamlar_", k)).set_visible(true);
}

void Rocket::fl_Game_A_9()
{
    // Must come before Order_numbers(), which hides the numeral at the new gap; run afterwards,
    // this would reveal the answer.
    show_puzzle_objects();
    require_child(m_root, "button_next").set_visible(false);
    m_choice.detach_flight();
    remove_if_shown(m_root.container.get());
    // The counter is compared before it is raised, so a series starting at 0 plays puzzles 0 to 9.
    if (m_root.Exercise_counter != last_counter) {
        m_root.Exercise_counter += 1;
        m_root.cues().sound_double_down_click();
        Order_numbers();
        Making_numbers_wrong();
        m_choice.F_scaleXY();
        // The hit removed this tick, and without it the next spear would never move.
        m_root.context().stage.add_tick(&m_root, "play_SPEAR", [this] { play_SPEAR(); });
        bind_choices();
    } else {
        m_root.go_to_local(m_closing_frame, Playback::Stop);
    }
}

void Rocket::fl_button_back_9()
{
    m_choice.detach_flight();
    remove_if_shown(m_root.container.get());
    m_album.remove_stickers();
    // A spear may still be flying, so both its tick and its clip go before the scene changes.
    m_root.context().stage.remove_tick(&m_root, "play_SPEAR");
    remove_if_shown(spear.get());
    m_root.go_to_scene("Scene_MAin1", 1, Playback::Stop);
    m_root.cues().sound_double_down_click();
}

// False from a hit until the next puzzle begins, and after leaving by the back button.
bool Rocket::spear_tick_bound() const { return m_root.context().stage.has_tick(&m_root, "play_SPEAR"); }

}
