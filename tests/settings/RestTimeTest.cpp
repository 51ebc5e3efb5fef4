// The soft end of play through the driver: off by default however long the play; the choice outlives the app and
// an unreadable one is no limit; at a menu the resting screen comes by itself once the time is up.
#include "app/driver/Driver.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

using sc::TempDir;

namespace fs = std::filesystem;

DriverOptions in(fs::path const& dir, bool gate = true)
{
    DriverOptions options;
    options.data_dir = dir.string();
    if (!gate)
        options.gate = sc::app::GateSwitch::Off;
    return options;
}

constexpr int minute = 30 * 60;

}

TEST(RestTime, OffByDefaultHoweverLongThePlay)
{
    Driver d;
    d.run("tick 3");
    d.run("tap button_1");
    d.run("tick " + std::to_string(45 * minute));
    EXPECT_EQ(d.run("get settings_play_minutes"), "0");
    EXPECT_EQ(d.run("get rest_showing"), "false");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
}

TEST(RestTime, TheChoiceOutlivesTheAppAndAnUnreadableOneIsNoLimit)
{
    struct Case {
        char const* stored;
        char const* minutes;
    };
    for (auto const& c : { Case { "20", "20" }, Case { "15", "0" }, Case { "", "0" }, Case { "30 ", "0" } }) {
        TempDir data;
        std::ofstream(data.path() / "Rapor0.json") << "{\"ArEn\": \"Arabic\", \"PlayTime\": \"" << c.stored << "\"}";
        Driver d(in(data.path()));
        d.run("tick");
        EXPECT_EQ(d.run("get settings_play_minutes"), c.minutes) << c.stored;
    }
}

TEST(RestTime, AtAMenuTheScreenComesOnceTheTimeIsUpAndTheGateTakesItAway)
{
    TempDir data;
    std::ofstream(data.path() / "Rapor0.json") << "{\"ArEn\": \"Arabic\", \"PlayTime\": \"10\"}";
    Driver d(in(data.path(), false));
    d.run("tick 3");
    d.run("tap button_1");
    d.run("tick " + std::to_string(10 * minute - 3));
    EXPECT_EQ(d.run("get rest_showing"), "false");
    // The time is up; the screen comes a moment later (the praise of an answer would play out in it).
    d.run("tick 44");
    EXPECT_EQ(d.run("get rest_showing"), "false");
    d.run("tick 1");
    EXPECT_EQ(d.run("get rest_showing"), "true");
    // A resting screen costs nothing while it waits: the stage passes its ticks without running them.
    EXPECT_EQ(d.stage().pass_quiet_ticks(600), 600u);
    EXPECT_EQ(d.run("get rest_showing"), "true");
    // The menu's buttons beneath it take no tap.
    EXPECT_THROW(d.run("tap button_9"), std::runtime_error);
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    // With the grown-ups' lock switched off, the padlock alone takes it away; the time starts again.
    d.run("tap rest_grown_ups");
    EXPECT_EQ(d.run("get rest_showing"), "false");
    EXPECT_EQ(d.run("get rest_played_ticks"), "0");
    d.run("tap button_9");
    EXPECT_EQ(d.run("get The_Scene"), "Scene_9");
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
}
