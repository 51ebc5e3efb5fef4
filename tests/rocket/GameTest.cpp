// The rocket game through the whole app: a puzzle's set-up, the spear's flight and hit, next, back and the
// closing screen.
#include "app/driver/Driver.h"
#include "AppModules.h"
#include "arithmetic/Arithmetic.h"
#include "engine/Stage.h"
#include "album/StickerAlbum.h"
#include "rocket/Rocket.h"
#include "rocket/Rules.h"
#include "spine/AppRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

using namespace sc;
using namespace sc::app;

namespace {

constexpr double row_scale = 0.45; // the choice row's scale

class RocketGame : public ::testing::Test {
protected:
    void open(uint64_t seed = 1)
    {
        DriverOptions options;
        options.seed = seed;
        m_driver = std::make_unique<Driver>(options);
        ASSERT_TRUE(m_driver->ok()) << m_driver->launch_error();
        // The simulated banner is handed over a few ticks after start-up.
        run("tick 5");
        run("tap button_1");
        run("tick");
        EXPECT_EQ(run("banner"), "shown");
        run("tap button_9");
        run("tick");
        run("sounds");
    }

    void TearDown() override
    {
        if (m_driver)
            for (auto const& line : m_driver->content_defects())
                ADD_FAILURE() << line;
    }

    std::string run(std::string const& line) { return m_driver->run(line); }
    AppRoot& root() { return m_driver->root(); }
    DisplayObject& obj(std::string const& name) { return require_child(root(), name); }
    int numeral_frame(int value) { return root().En_OR_Ar ? value + 1 : value + 101; }
    bool spear_shown() { return module<Rocket>(root()).spear && module<Rocket>(root()).spear->on_stage(); }

    // Taps the right answer and ticks until the spear hits; returns the ticks it flew (-1: no hit in time).
    int fly(int max_ticks = 400)
    {
        run("tap Answer");
        for (int t = 1; t <= max_ticks; ++t) {
            run("tick");
            if (!module<Rocket>(root()).speaOut)
                return t;
        }
        return -1;
    }

    std::unique_ptr<Driver> m_driver;
};

// The puzzle on show keeps every rule of its set-up.
void expect_puzzle(AppRoot& root, std::string const& why)
{
    SCOPED_TRACE(why);
    std::array<int, 4> sequence { module<Rocket>(root).Ano1, module<Rocket>(root).Ano2, module<Rocket>(root).Ano3, module<Rocket>(root).Ano4 };
    EXPECT_GE(module<Rocket>(root).Ano1, 0);
    EXPECT_LE(module<Rocket>(root).Ano1, 16);
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(sequence[k], module<Rocket>(root).Ano1 + k);

    int hidden = 0;
    for (int k = 1; k <= 4; ++k) {
        auto& place = require_child(root, "Rakamlar_" + std::to_string(k));
        EXPECT_EQ(require_clip(root, "Rakamlar_" + std::to_string(k)).current_frame(), (root.En_OR_Ar ? 1 : 101) + sequence[k - 1]);
        if (!place.visible()) {
            ++hidden;
            EXPECT_EQ(root.answer, sequence[k - 1]);
            EXPECT_EQ(require_child(root, "Target").position(), place.position());
        }
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(require_child(root, "Target").visible());
    EXPECT_EQ(require_clip(root, "Answer").current_frame(), (root.En_OR_Ar ? 1 : 101) + root.answer);
    EXPECT_EQ(require_child(root, "Answer").scale_x(), row_scale);
    EXPECT_EQ(require_child(root, "Answer").scale_y(), row_scale);

    ASSERT_EQ(root.palce_Array.size(), 4u);
    EXPECT_TRUE(std::is_permutation(root.palce_Array.begin(), root.palce_Array.end(), std::vector<int>({ 200, 345, 490, 635 }).begin()));
    EXPECT_EQ(require_child(root, "Answer").x(), root.palce_Array[0]);
    EXPECT_EQ(require_child(root, "Answer").y(), require_child(root, "no_1").y());
    char const* rockets[] = { "Rocket_Answer", "Rocket_1", "Rocket_2", "Rocket_3" };
    char const* choices[] = { "Answer", "no_1", "no_2", "no_3" };
    for (int n = 0; n < 4; ++n) {
        if (n > 0) {
            EXPECT_EQ(require_child(root, choices[n]).x(), root.palce_Array[n]);
        }
        EXPECT_EQ(require_child(root, rockets[n]).x(), require_child(root, choices[n]).x());
        EXPECT_TRUE(require_child(root, rockets[n]).visible());
        EXPECT_TRUE(require_child(root, choices[n]).visible());
    }

    std::array<int, 3> wrong { root.no1, root.no2, root.no3 };
    EXPECT_EQ(std::set<int>(wrong.begin(), wrong.end()).size(), 3u);
    for (int n = 0; n < 3; ++n) {
        int w = wrong[n];
        EXPECT_EQ(require_clip(root, choices[n + 1]).current_frame(), (root.En_OR_Ar ? 1 : 101) + w);
        EXPECT_NE(w, 0);
        EXPECT_EQ(std::find(sequence.begin(), sequence.end(), w), sequence.end()) << w;
        EXPECT_GE(w, root.answer <= 10 ? 1 : 10);
        EXPECT_LE(w, root.answer <= 10 ? 9 : 19);
    }
    EXPECT_FALSE(require_child(root, "button_next").visible());
    EXPECT_FALSE(module<Rocket>(root).speaOut);
    EXPECT_TRUE(module<Rocket>(root).spear_tick_bound());
}

}

// Every visit from menu 1 sets up a new puzzle; forty visits cover many sequences, gaps and slots.
TEST_F(RocketGame, EntrySetsUpThePuzzleOnEveryVisit)
{
    open(1);
    std::set<int> firsts, answers;
    for (int visit = 1; visit <= 40; ++visit) {
        auto& r = root();
        EXPECT_EQ(run("frame"), "Scene_9 1 -");
        EXPECT_EQ(run("playing"), "false");
        EXPECT_EQ(r.The_Scene, "Scene_9");
        EXPECT_EQ(r.first_frame, 1);
        EXPECT_EQ(r.Exercise_counter, 0);
        EXPECT_EQ(module<Rocket>(r).speed_spear, 5);
        EXPECT_EQ(module<Rocket>(r).ease, 20);
        ASSERT_TRUE(module<Rocket>(r).spear);
        EXPECT_EQ(module<Rocket>(r).spear->class_name(), "Spear");
        EXPECT_FALSE(spear_shown());
        EXPECT_EQ(run("banner"), "hidden");
        for (int n = 1; n <= 10; ++n)
            EXPECT_FALSE(obj("GI_P_" + std::to_string(n)).visible());
        expect_puzzle(r, "visit " + std::to_string(visit));
        firsts.insert(module<Rocket>(r).Ano1);
        answers.insert(r.answer);

        run("tap button_back_9");
        EXPECT_EQ(r.first_frame, 0);
        run("tap button_9");
        run("tick");
    }
    EXPECT_GT(firsts.size(), 8u);
    EXPECT_GT(answers.size(), 10u);
}

TEST_F(RocketGame, WesternDigitsShowTheSameNumbers)
{
    open(3);
    run("tap button_back_9");
    run("tap button_back");
    run("tick");
    // The style switch on the home screen, then back into the game.
    run("tap Englsh_Num");
    run("tap button_1");
    run("tick");
    run("tap button_9");
    run("tick");
    ASSERT_FALSE(root().En_OR_Ar);
    expect_puzzle(root(), "western digits");
}

TEST_F(RocketGame, LaunchHidesTheChoicesAndRocketsAndStartsFromTheAnswersRocket)
{
    open(5);
    Point start = obj("Rocket_Answer").position();
    run("tap Answer");
    EXPECT_TRUE(module<Rocket>(root()).speaOut);
    EXPECT_EQ(run("sounds"), "SPEAR_Sound");
    for (auto const* name : { "Rocket_Answer", "Rocket_1", "Rocket_2", "Rocket_3", "Answer", "no_1", "no_2", "no_3" })
        EXPECT_FALSE(obj(name).visible()) << name;
    ASSERT_TRUE(spear_shown());
    auto& spear = *module<Rocket>(root()).spear;
    EXPECT_EQ(spear.position(), start);
    EXPECT_EQ(spear.rotation(), -90);
    EXPECT_EQ(root().children().back().get(), &spear);
    EXPECT_EQ(require_clip(spear, "Answer").current_frame(), numeral_frame(root().answer));
}

// Each tick of the flight: the spear turns toward the gap from its last rotation, then steps 5 along the new
// one; its numeral shows the answer.
TEST_F(RocketGame, EachTickTurnsThenStepsFive)
{
    open(8);
    run("tap Answer");
    auto& spear = *module<Rocket>(root()).spear;
    Point target = obj("Target").position();
    for (int t = 0; t < 12 && module<Rocket>(root()).speaOut; ++t) {
        Point before = spear.position();
        double rotation = spear.rotation();
        run("tick");
        if (!module<Rocket>(root()).speaOut)
            break;
        double turned = rocket::turn_toward(rotation, rocket::aim_angle(before, target), 20);
        EXPECT_NEAR(spear.rotation(), turned, 1e-9);
        Point step = rocket::spear_step(turned, 5);
        EXPECT_NEAR(spear.x(), before.x + step.x, 1e-9);
        EXPECT_NEAR(spear.y(), before.y + step.y, 1e-9);
        EXPECT_NEAR(std::abs(spear.x() - before.x) + std::abs(spear.y() - before.y), 5, 1e-9);
        EXPECT_EQ(require_clip(spear, "Answer").current_frame(), numeral_frame(root().answer));
    }
}

// A spear heading left past the target turns through the border at +-180 and still reaches the gap.
TEST_F(RocketGame, SpearTurnsThroughTheBorderAt180)
{
    open(8);
    run("tap Answer");
    auto& spear = *module<Rocket>(root()).spear;
    for (int k = 1; k <= 4; ++k)
        obj("Rakamlar_" + std::to_string(k)).set_visible(k != 1);
    obj("Target").set_position(obj("Rakamlar_1").position()); // (200, 160)
    spear.set_position({ 640, 330 });
    spear.set_rotation(179); // pointing left, a little down; the target lies up and to the left
    run("tick");
    int aim = rocket::aim_angle({ 640, 330 }, { 200, 160 });
    ASSERT_LT(aim, -90);
    double turned = 179 + (aim + 179) / 20.0 - 360; // 180.x wraps to -179.x
    EXPECT_NEAR(spear.rotation(), turned, 1e-9);
    EXPECT_LT(spear.rotation(), -179);
    int ticks = 1;
    while (module<Rocket>(root()).speaOut && ticks < 300) {
        run("tick");
        ++ticks;
        EXPECT_GE(spear.rotation(), -180);
        EXPECT_LE(spear.rotation(), 180);
    }
    EXPECT_FALSE(module<Rocket>(root()).speaOut);
    EXPECT_LT(ticks, 150);
    EXPECT_EQ(obj("Answer").position(), obj("Target").position());
}

// From every slot of the answer to every place of the gap, the spear reaches the gap in a bounded time:
// at most half as long again as flying the straight line, plus a second.
TEST_F(RocketGame, SpearReachesEveryGapFromEverySlot)
{
    open(11);
    for (int slot = 0; slot < 4; ++slot) {
        for (int gap = 1; gap <= 4; ++gap) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " gap " + std::to_string(gap));
            auto& r = root();
            // Arrange the puzzle: the answer (and its rocket) in this slot, the gap at this place.
            double x = std::array<int, 4> { 200, 345, 490, 635 }[slot];
            char const* rockets[] = { "Rocket_1", "Rocket_2", "Rocket_3" };
            for (int n = 1; n <= 3; ++n) {
                auto& choice = obj("no_" + std::to_string(n));
                if (choice.x() == x) {
                    choice.set_x(obj("Answer").x());
                    obj(rockets[n - 1]).set_x(choice.x());
                }
            }
            obj("Answer").set_x(x);
            obj("Rocket_Answer").set_x(x);
            for (int k = 1; k <= 4; ++k)
                obj("Rakamlar_" + std::to_string(k)).set_visible(k != gap);
            auto& place = obj("Rakamlar_" + std::to_string(gap));
            obj("Target").set_position(place.position());

            Point from = obj("Rocket_Answer").position();
            Point to = place.position();
            double straight = std::hypot(to.x - from.x, to.y - from.y) / 5;
            int ticks = fly();
            ASSERT_GT(ticks, 0) << "the spear never reached the gap";
            EXPECT_LE(ticks, straight * 1.5 + 30);

            EXPECT_FALSE(spear_shown());
            EXPECT_FALSE(module<Rocket>(r).spear_tick_bound());
            EXPECT_TRUE(obj("Answer").visible());
            EXPECT_EQ(obj("Answer").position(), to);
            EXPECT_EQ(obj("Answer").scale_x(), rocket::landed_scale);
            EXPECT_FALSE(obj("Target").visible());
            EXPECT_TRUE(obj("button_next").visible());
            r.Exercise_counter = 0; // sixteen flights: keep the series from ending
            run("tap button_next");
            run("sounds");
        }
    }
}

TEST_F(RocketGame, HitGivesTheReward)
{
    open(2);
    ASSERT_GT(fly(), 0);
    auto sounds = run("sounds");
    EXPECT_NE(sounds.find("ta_"), std::string::npos) << sounds;
    EXPECT_TRUE(obj("button_next").visible());
    EXPECT_FALSE(module<Rocket>(root()).speaOut);
    EXPECT_EQ(obj("Answer").position(), obj("Target").position());
}

TEST_F(RocketGame, SecondTapDuringAFlightDoesNothing)
{
    open(4);
    run("tap Answer");
    run("tick 5");
    run("sounds");
    auto& spear = *module<Rocket>(root()).spear;
    Point where = spear.position();
    double rotation = spear.rotation();
    size_t on_top = root().child_count();
    // The choice is hidden, so a pointer cannot reach it; the handler itself must refuse too.
    EXPECT_NE(m_driver->run_line("tap Answer").status, LineResult::Status::Ok);
    module<Rocket>(root()).shoot();
    EXPECT_EQ(spear.position(), where);
    EXPECT_EQ(spear.rotation(), rotation);
    EXPECT_EQ(root().child_count(), on_top);
    EXPECT_EQ(run("sounds"), "");
    EXPECT_TRUE(module<Rocket>(root()).speaOut);
}

TEST_F(RocketGame, TapOnTheFilledGapDoesNothingUntilNext)
{
    open(6);
    ASSERT_GT(fly(), 0);
    run("sounds");
    run("tap Answer");
    run("tick 30");
    EXPECT_FALSE(spear_shown());
    EXPECT_FALSE(module<Rocket>(root()).speaOut);
    EXPECT_EQ(run("sounds"), "");
    EXPECT_EQ(obj("Answer").position(), obj("Target").position());

    run("tap button_next");
    expect_puzzle(root(), "after next");
    ASSERT_GT(fly(), 0);
}

TEST_F(RocketGame, BackDuringAFlightTakesTheSpearOffAndTheNextVisitStartsClean)
{
    open(9);
    run("tap Answer");
    run("tick 6");
    auto old_spear = module<Rocket>(root()).spear;
    run("sounds");
    run("tap button_back_9");
    EXPECT_EQ(run("frame"), "Scene_MAin1 1 -");
    EXPECT_EQ(run("sounds"), "double_down_click");
    EXPECT_FALSE(old_spear->on_stage());
    EXPECT_FALSE(module<Rocket>(root()).spear_tick_bound());
    Point where = old_spear->position();
    run("tick 20");
    EXPECT_EQ(old_spear->position(), where);

    run("tap button_9");
    run("tick");
    EXPECT_EQ(run("frame"), "Scene_9 1 -");
    EXPECT_NE(module<Rocket>(root()).spear, old_spear);
    EXPECT_FALSE(spear_shown());
    EXPECT_FALSE(old_spear->on_stage());
    expect_puzzle(root(), "second visit");
    ASSERT_GT(fly(), 0);
}

// Ten puzzles: wrong choices buzz and stay armed, the right one flies, next opens the following puzzle with a
// click, and the next after the tenth opens the closing screen with no cue; back from there leads to menu 1.
TEST_F(RocketGame, WholeSeriesEndsOnTheClosingScreen)
{
    open(12);
    for (int puzzle = 1; puzzle <= 10; ++puzzle) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle));
        EXPECT_EQ(root().Exercise_counter, puzzle - 1);
        expect_puzzle(root(), "puzzle " + std::to_string(puzzle));
        run("tap no_2");
        run("tap no_3");
        EXPECT_EQ(run("sounds"), "Sound_no Sound_no");
        EXPECT_FALSE(module<Rocket>(root()).speaOut);
        ASSERT_GT(fly(), 0);
        run("sounds");
        run("tap button_next");
        if (puzzle < 10) {
            EXPECT_EQ(run("sounds"), "double_down_click");
            EXPECT_EQ(run("frame"), "Scene_9 1 -");
        }
    }
    EXPECT_EQ(run("frame"), "Scene_9 100 -");
    EXPECT_EQ(run("sounds"), "");
    EXPECT_EQ(root().Exercise_counter, 9);
    EXPECT_FALSE(module<Rocket>(root()).spear_tick_bound());
    for (auto const* gone : { "Answer", "Target", "Rocket_Answer", "Rakamlar_1", "button_next" })
        EXPECT_EQ(run(std::string("exists ") + gone), "false") << gone;
    run("tick 60");
    run("tap button_back_9");
    EXPECT_EQ(run("frame"), "Scene_MAin1 1 -");
    EXPECT_EQ(run("sounds"), "double_down_click");
}

// A wrong choice sends the newest sticker back onto the tapped choice, where it goes; the right answer's
// gift and the back control clear the rest.
TEST_F(RocketGame, WrongChoiceTakesBackTheNewestSticker)
{
    open(14);
    auto& r = root();
    // Two stickers earned, as two gift taps would.
    for (int n = 0; n < 2; ++n) {
        module<StickerAlbum>(r).F_Stickers();
        run("tick 80");
    }
    ASSERT_EQ(r.STICKERS_ARRAY.size(), 2u);
    auto newest = r.STICKERS_ARRAY.back();
    run("tap no_1");
    run("tick 80");
    EXPECT_EQ(r.STICKERS_ARRAY.size(), 1u);
    EXPECT_EQ(r.Sticker_index, 1);
    EXPECT_FALSE(newest->on_stage());
    auto oldest = r.STICKERS_ARRAY.front();
    EXPECT_TRUE(oldest->on_stage());

    run("tap button_back_9");
    EXPECT_TRUE(r.STICKERS_ARRAY.empty());
    EXPECT_FALSE(oldest->on_stage());
}

TEST_F(RocketGame, NextTakesTheGiftOffAndShowsTheGapAgain)
{
    open(15);
    ASSERT_GT(fly(), 0);
    auto gift = root().container;
    run("tap button_next");
    if (gift) {
        EXPECT_FALSE(gift->on_stage());
    }
    EXPECT_TRUE(obj("Target").visible());
    EXPECT_FALSE(m_driver->stage().has_tick(&root(), "enterFrameHandler"));
    EXPECT_FALSE(m_driver->stage().has_listener(EventType::Click, "mouseHandler"));
    expect_puzzle(root(), "after next");
}
