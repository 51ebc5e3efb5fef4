// Every screen played with keys only: Tab to a place, Enter to tap it, through the menus, each activity, the gate,
// the settings, the progress page and the exit panel; the ring's order in both languages; the one-switch scan.
#include "app/driver/Driver.h"
#include "engine/Focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <stdlib.h>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

class KeyWalk : public ::testing::Test {
protected:
    sc::DisplayObject* focused() { return object("$focused"); }
    sc::DisplayObject* object(std::string const& target)
    {
        std::string why;
        return d.resolve(target, why);
    }
    size_t places()
    {
        auto const list = order();
        return static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1;
    }
    std::string order() { return d.run("get focus_order"); }

    // Tab until the ring is on `target`; a whole round of the screen's places without it fails.
    bool tab_to(std::string const& target)
    {
        auto* want = object(target);
        if (!want) {
            ADD_FAILURE() << target << " is not on screen; places: " << order();
            return false;
        }
        for (size_t i = 0, n = places() + 1; i < n; ++i) {
            d.run("key tab");
            if (focused() == want)
                return true;
        }
        ADD_FAILURE() << target << " is not among the places " << order() << " (" << d.run("frame") << ")";
        return false;
    }
    // The way back of the screen the child is on (button_back, button_back_2, ...).
    std::string back_button()
    {
        auto const list = order();
        auto const at = list.find("button_back");
        if (at == std::string::npos)
            return "button_back";
        return list.substr(at, list.find(',', at) - at);
    }
    bool press(std::string const& target)
    {
        if (!tab_to(target))
            return false;
        d.run("key enter");
        return true;
    }

    Driver d;
};

}

TEST_F(KeyWalk, TheRingReadsEachRowInTheInterfaceLanguagesDirection)
{
    d.run("tick 3");
    // Nothing shows before the first key, and the ring shows nowhere until then.
    EXPECT_EQ(d.run("get focus"), "-");
    EXPECT_EQ(d.run("added"), "");
    struct Screen {
        char const* language;
        char const* home;
        char const* menu_2; // a pattern: an activity added later may join the row's right end
    };
    for (auto const& s : std::vector<Screen> {
             { "Arabic", "button_x,button_settings,button_2,button_1,Englsh_Num", "button_x,button_back,(\\w+,)*button_5,button_4,button_3,button_2" },
             { "English", "button_settings,button_x,button_1,button_2,Englsh_Num", "button_back,button_x,button_2,button_3,button_4,button_5(,\\w+)*" } }) {
        EXPECT_EQ(d.run("get focus_order"), s.home) << s.language;
        ASSERT_TRUE(press("button_2")) << s.language;
        d.run("tick 5");
        ASSERT_EQ(d.run("frame"), "Scene_MAin2 1 EXitPanel");
        auto const menu_2 = d.run("get focus_order");
        EXPECT_TRUE(std::regex_match(menu_2, std::regex(s.menu_2))) << s.language << ": " << menu_2;
        // Right moves to the neighbour on the right whichever way the row reads.
        ASSERT_TRUE(tab_to("button_3"));
        d.run("key right");
        EXPECT_EQ(focused(), object("button_4")) << s.language;
        d.run("key up");
        EXPECT_TRUE(focused() == object("button_back") || focused() == object("button_x")) << s.language;
        ASSERT_TRUE(press("button_back"));
        d.run("tick 5");
        ASSERT_TRUE(press("Englsh_Num"));
    }
}

TEST_F(KeyWalk, TheNumbersActivityALessonCountedAColouringPagePainted)
{
    d.run("tick 3");
    ASSERT_TRUE(press("button_1"));
    d.run("tick 5");
    ASSERT_TRUE(press("button_1"));
    d.run("until frame = Scene_1 1 THE_Main_NUMBERS");
    ASSERT_TRUE(press("Arabic_Board/Number_3"));
    d.run("until frame = Scene_1 121 NUMBER_3");
    d.run("until obj Symbol108_326 ~ .* frame=22");
    for (char const* picture : { "Symbol108_326/G1", "Symbol108_326/G2", "Symbol108_326/G3" }) {
        ASSERT_TRUE(press(picture));
        d.run("tick 30");
    }
    EXPECT_EQ(d.run("get Count_the_shapes"), "3");
    d.run("until obj button_next ~ visible=true .*");
    d.run("until exists @Gift = true");
    d.run("tick 60");
    ASSERT_TRUE(press("@Gift"));
    ASSERT_EQ(d.run("frame"), "Scene_1 600 Gift_3");
    // The page's regions are places of their own: Enter paints the one in the ring.
    ASSERT_TRUE(press("palette_9"));
    EXPECT_EQ(d.run("get current_color"), "9");
    EXPECT_NE(d.run("get focus_order").find("Colo_Book/R4"), std::string::npos);
    ASSERT_TRUE(press("Colo_Book/R4"));
    EXPECT_EQ(d.run("tint Colo_Book/R4"), "#EC6B39");
    ASSERT_TRUE(press("button_next"));
    d.run("until frame = Scene_1 145 NUMBER_4");
    ASSERT_TRUE(press("button_back_2"));
    d.run("until frame = Scene_1 1 THE_Main_NUMBERS");
    ASSERT_TRUE(press("button_back"));
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
}

TEST_F(KeyWalk, TheWritingBoardDrawsWithTheArrowsWhileEnterHoldsThePen)
{
    d.run("tick 3");
    ASSERT_TRUE(press("button_1"));
    d.run("tick 5");
    ASSERT_TRUE(press("button_6"));
    d.run("tick");
    ASSERT_EQ(d.run("frame"), "Scene_6 1 -");
    ASSERT_TRUE(press("pen_3"));
    EXPECT_EQ(d.run("get pen_"), "3");
    ASSERT_TRUE(tab_to("board"));
    auto* board = focused();
    d.run("key enter");
    for (char const* key : { "right", "right", "down", "down", "left" })
        d.run("key " + std::string(key));
    EXPECT_EQ(focused(), board) << "the arrows draw while the pen is down";
    d.run("key enter");
    EXPECT_EQ(d.run("get BoxArray"), "Shape");
    auto* stroke = object("$pencilDraw");
    ASSERT_NE(stroke, nullptr);
    auto const box = stroke->stage_bounds();
    EXPECT_NEAR(box.width(), 2 * 16 + 18, 1);
    EXPECT_NEAR(box.height(), 2 * 16 + 18, 1);
    // With the pen up the arrows move the ring again.
    d.run("key right");
    EXPECT_NE(focused(), board);
    ASSERT_TRUE(press("NEXT_S"));
    EXPECT_EQ(d.run("get Later"), "1");
    ASSERT_TRUE(press("button_back_6"));
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
}

TEST_F(KeyWalk, TheQuizTheRocketAndTheExercisesAreAnsweredWithKeys)
{
    d.run("tick 3");
    // The counting quiz: a wrong choice, then the right one, the gift, next.
    ASSERT_TRUE(press("button_1"));
    d.run("tick 5");
    ASSERT_TRUE(press("button_8"));
    d.run("tick");
    ASSERT_EQ(d.run("get The_Scene"), "Scene_8");
    d.run("sounds");
    ASSERT_TRUE(press("no_1"));
    EXPECT_EQ(d.run("sounds"), "Sound_no");
    ASSERT_TRUE(press("Answer"));
    d.run("until obj button_next ~ visible=true.*");
    d.run("until exists @Gift = true");
    d.run("tick 30");
    ASSERT_TRUE(press("@Gift"));
    EXPECT_EQ(d.run("get Sticker_index"), "1");
    d.run("tick 90");
    ASSERT_TRUE(press("button_next"));
    d.run("tick");
    EXPECT_EQ(d.run("get Exercise_counter"), "2");
    ASSERT_TRUE(press(back_button()));
    d.run("tick 5");
    ASSERT_EQ(d.run("frame"), "Scene_MAin1 1 -");

    // The rocket: the right numeral launches the spear into the gap.
    ASSERT_TRUE(press("button_9"));
    d.run("tick");
    ASSERT_TRUE(press("Answer"));
    EXPECT_EQ(d.run("get speaOut"), "true");
    d.run("until get speaOut = false 200");
    EXPECT_EQ(d.run("obj button_next").substr(0, 12), "visible=true");
    ASSERT_TRUE(press("button_back_9"));
    ASSERT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    ASSERT_TRUE(press("button_back"));
    d.run("tick 5");

    // Menu 2's fixed additions and random subtractions.
    for (char const* button : { "button_2", "button_5" }) {
        ASSERT_TRUE(press("button_2"));
        d.run("tick 5");
        ASSERT_TRUE(press(button));
        d.run("tick");
        d.run("sounds");
        ASSERT_TRUE(press("Answer"));
        EXPECT_EQ(d.run("sounds"), "OK") << button;
        d.run("until obj button_next ~ visible=true.*");
        int const counter = std::stoi(d.run("get Exercise_counter"));
        ASSERT_TRUE(press("button_next")) << button;
        d.run("tick");
        EXPECT_EQ(std::stoi(d.run("get Exercise_counter")), counter + 1) << button;
        ASSERT_TRUE(press(back_button())) << button;
        d.run("tick 5");
        ASSERT_EQ(d.run("frame"), "Scene_MAin2 1 EXitPanel") << button;
        ASSERT_TRUE(press("button_back"));
        d.run("tick 5");
    }
    EXPECT_EQ(d.run("frame"), "Scene_MAin 1 EXitPanel");
}

TEST_F(KeyWalk, TheGateTheSettingsTheProgressPageAndTheExitPanel)
{
    d.run("tick 3");
    ASSERT_TRUE(press("button_settings"));
    ASSERT_EQ(d.run("get gate_showing"), "true");
    // The gate covers the screen: its keys and its cancel are the only places.
    EXPECT_EQ(d.run("get focus_order").find("button_1"), std::string::npos) << d.run("get focus_order");
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(press("$gate_next"));
    ASSERT_EQ(d.run("get settings_showing"), "true");
    EXPECT_EQ(d.run("get focus_order").find("button_1"), std::string::npos);
    ASSERT_TRUE(press("set_effects"));
    EXPECT_EQ(d.run("get settings_effects"), "false");
    // The scan row: at two seconds the ring moves on by itself after 60 ticks; off again, it stays where it is.
    ASSERT_TRUE(press("set_scan_2"));
    EXPECT_EQ(d.run("get settings_scan_ms"), "2000");
    auto* on_row = focused();
    d.run("tick 59");
    EXPECT_EQ(focused(), on_row);
    d.run("tick");
    EXPECT_NE(focused(), on_row);
    ASSERT_TRUE(press("set_scan_off"));
    EXPECT_EQ(d.run("get settings_scan_ms"), "0");
    d.run("tick 90");
    EXPECT_EQ(focused(), object("set_scan_off"));
    ASSERT_TRUE(press("set_progress"));
    ASSERT_EQ(d.run("get progress_showing"), "true");
    ASSERT_TRUE(press("pg_afresh"));
    ASSERT_EQ(d.run("get progress_confirm_showing"), "true");
    ASSERT_TRUE(press("pg_forget"));
    EXPECT_EQ(d.run("get progress_confirm_showing"), "false");
    // The back key keeps its rule: it steps out of the page, then the settings.
    d.run("key back");
    EXPECT_EQ(d.run("get progress_showing"), "false");
    ASSERT_TRUE(press("set_close"));
    EXPECT_EQ(d.run("get settings_showing"), "false");

    ASSERT_TRUE(press("button_x"));
    d.run("tick 10");
    ASSERT_TRUE(press("ExitClipe/button_No"));
    EXPECT_EQ(d.run("quitted"), "false");
    ASSERT_TRUE(press("button_x"));
    d.run("tick 10");
    ASSERT_TRUE(press("ExitClipe/button_yes"));
    EXPECT_EQ(d.run("quitted"), "true");
}

TEST(KeyScan, TheRingStepsOnItsOwnAndTheSwitchTapsWhileTheStageSleepsBetweenSteps)
{
    // A first run sets a step of one second, as the grown-ups' settings store it.
    DriverOptions options;
    char dir[] = "/tmp/starcount-keyscan-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    options.data_dir = dir;
    {
        Driver first(options);
        first.run("tick");
        ASSERT_FALSE(first.root().platform().store.save("Rapor0", { { "ArEn", "English" }, { "Scan", "1" } }).is_error());
    }
    Driver d(options);
    d.run("tick");
    // Once the home screen is still (its banner in), only the scan's steps are due.
    for (int i = 0; i < 300 && d.stage().quiet_ticks() == 0; ++i)
        d.run("tick");
    ASSERT_EQ(d.run("get focus_order"), "button_settings,button_x,button_1,button_2,Englsh_Num");
    EXPECT_EQ(d.run("added"), "FocusRing");
    std::vector<std::string> seen { d.run("get focus") };
    for (int step = 0; step < 6; ++step) {
        // The ticks before a step change nothing, and pass without running; the step's own tick moves the ring.
        auto const quiet = d.stage().quiet_ticks();
        ASSERT_GT(quiet, 0u);
        ASSERT_LE(quiet, 29u);
        if (step > 0) {
            EXPECT_EQ(quiet, 29u);
        }
        EXPECT_EQ(d.stage().pass_quiet_ticks(quiet + 10), quiet) << "no quiet tick passes over a step";
        EXPECT_EQ(d.run("get focus"), seen.back());
        d.run("tick");
        seen.push_back(d.run("get focus"));
    }
    auto const at = std::find(seen.begin(), seen.end(), "button_settings");
    ASSERT_NE(at, seen.end());
    std::vector<std::string> const round { "button_settings", "button_x", "button_1", "button_2", "Englsh_Num" };
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], round[(i + round.size() - static_cast<size_t>(at - seen.begin())) % round.size()]) << i;
    // On to button_1.
    while (d.run("get focus") != "button_1")
        d.run("tick");
    // The switch taps what the ring is on: on to button_1 and in.
    d.run("key space");
    d.run("tick 5");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    // The scan goes on on the new screen, from its first place.
    d.run("tick 30");
    EXPECT_NE(d.run("get focus"), "-");
    std::filesystem::remove_all(dir);
}
