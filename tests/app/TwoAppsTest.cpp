// Two apps side by side in one process: each runs on its own stage and services, and neither sees the other's
// ticks, taps or state.
#include "app/driver/Driver.h"

#include <gtest/gtest.h>

using sc::app::Driver;
using sc::app::DriverOptions;

TEST(TwoApps, RunSideBySideWithoutSeeingEachOthersTicksOrTaps)
{
    DriverOptions second;
    second.seed = 2;
    Driver a;
    Driver b(second);
    ASSERT_TRUE(a.ok()) << a.launch_error();
    ASSERT_TRUE(b.ok()) << b.launch_error();

    // Ticks of one move only its own playhead and clock.
    a.run("tick 3");
    EXPECT_EQ(a.stage().tick_count(), 3u);
    EXPECT_EQ(b.stage().tick_count(), 0u);
    EXPECT_EQ(a.run("frame"), "Scene_MAin 1 EXitPanel");
    EXPECT_EQ(b.run("frame"), "Start 1 -");
    b.run("tick");

    // A tap on one opens its menu; the other stays home, with its sounds and fields its own.
    a.run("sounds");
    b.run("sounds");
    a.run("tap button_1");
    EXPECT_EQ(a.run("frame"), "Scene_MAin1 1 -");
    EXPECT_EQ(b.run("frame"), "Scene_MAin 1 EXitPanel");
    EXPECT_EQ(a.run("sounds"), "double_down_click");
    EXPECT_EQ(b.run("sounds"), "");

    // Screen-wide listeners belong to one stage: an answer flight in one app is steered only by its own taps.
    a.run("tap button_back");
    a.run("tap button_2");
    a.run("tap button_4");
    EXPECT_EQ(a.run("get The_Scene"), "Scene_4");
    EXPECT_EQ(b.run("get The_Scene"), "Main");
    a.run("sounds");
    a.run("tap Answer");
    EXPECT_EQ(a.run("sounds"), "OK");
    EXPECT_TRUE(a.stage().has_tick(&a.root(), "enterFrameHandler"));
    EXPECT_FALSE(b.stage().has_tick(&b.root(), "enterFrameHandler"));
    EXPECT_TRUE(a.stage().has_listener(sc::EventType::Click, "mouseHandler"));
    EXPECT_FALSE(b.stage().has_listener(sc::EventType::Click, "mouseHandler"));
    b.run("tap Englsh_Num");
    EXPECT_EQ(b.run("sounds"), "double_down_click");
    EXPECT_EQ(a.run("sounds"), "") << "a tap on the other app replayed this one's cue";
    EXPECT_EQ(b.run("get En_OR_Ar"), "false");
    EXPECT_EQ(a.run("get En_OR_Ar"), "true");
    a.run("until obj button_next ~ visible=true.*");
    EXPECT_TRUE(a.content_defects().empty());
    EXPECT_TRUE(b.content_defects().empty());
}

TEST(TwoApps, EachAppsDefectsReachItsOwnLogWhoeverCallsIn)
{
    DriverOptions second;
    second.seed = 2;
    Driver a;
    Driver b(second);
    ASSERT_TRUE(a.ok()) << a.launch_error();
    ASSERT_TRUE(b.ok()) << b.launch_error();
    // Called straight from here, outside any command or tick of either app; then from inside a tick of the other.
    b.root().table("no_such_table");
    a.stage().add_tick(nullptr, "ask the other", [&] { sc::require_child(b.root(), "no_such_object"); });
    a.run("tick");
    a.stage().remove_tick(nullptr, "ask the other");
    // The next line each driver runs collects its log.
    a.run_line("frame");
    b.run_line("frame");
    EXPECT_TRUE(a.content_defects().empty()) << a.content_defects().front();
    ASSERT_EQ(b.content_defects().size(), 2u);
    EXPECT_NE(b.content_defects()[0].find("missing table 'no_such_table'"), std::string::npos) << b.content_defects()[0];
    EXPECT_NE(b.content_defects()[1].find("missing object 'no_such_object'"), std::string::npos) << b.content_defects()[1];
}
