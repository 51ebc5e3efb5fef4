// The grown-ups' progress record through the driver: a fixed piece of play gives the figures it should, they
// outlive the app, a damaged record is kept aside and starts from nothing, and the page shows the same figures
// in the interface language, with a start afresh that asks twice.
#include "app/driver/Driver.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

using sc::TempDir;

namespace fs = std::filesystem;

DriverOptions in(fs::path const& dir)
{
    DriverOptions options;
    options.data_dir = dir.string();
    return options;
}

void play(Driver& d, std::vector<std::string> const& lines)
{
    for (auto const& line : lines)
        d.run(line);
}

constexpr char const* nothing_yet = "lessons=- colouring=- twice=0 unfinished=0 days=0 minutes=0 fixed_addition=0/0/0 fixed_subtraction=0/0/0 "
                                    "random_addition=0/0/0 random_subtraction=0/0/0 quiz=0/0/0 rocket=0/0/0";

// The lesson of 3 with its first picture tapped twice, counted to the end, its gift opening the colouring page;
// then a left count in the lesson of 4.
std::vector<std::string> const lessons = {
    "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS", "tap Arabic_Board/Number_3",
    "until frame = Scene_1 121 NUMBER_3", "until obj Symbol108_326 ~ .* frame=22", "tap Symbol108_326/G1", "tick 30",
    "tap Symbol108_326/G1", "tap Symbol108_326/G2", "tick 30", "tap Symbol108_326/G3", "until sounds ~ .*ta_([2-9]|10).*", "tick 60",
    "tap @Gift", "expect frame = Scene_1 600 Gift_3", "tap button_next", "until frame = Scene_1 145 NUMBER_4",
    "until obj Symbol109_333 ~ .* frame=25", "tap Symbol109_333/G1", "tick 30", "tap button_back_2",
    "until frame = Scene_1 1 THE_Main_NUMBERS", "tap button_back", "tick", "tap button_back", "tick 5",
};

// Two exercises of the fixed addition series, the first after two wrong choices; then one rocket puzzle with a
// wrong shot first.
std::vector<std::string> const series_first = { "tap button_2", "tick", "tap button_2", "tick" };
std::vector<std::string> const series_wrong_twice = { "tap no_2", "tick 20", "tap no_3", "tap Answer", "tap 400,246",
    "until obj button_next ~ visible=true.*", "tap button_next", "tick" };
std::vector<std::string> const series_right = { "tap Answer", "tap 400,246", "until obj button_next ~ visible=true.*",
    "tap button_back_2", "tick 5", "tap button_back", "tick 5" };
std::vector<std::string> const rocket = { "tap button_1", "tick", "tap button_9", "tick" };
std::vector<std::string> const rocket_shots = { "tap no_1", "tap Answer", "until get speaOut = false 200", "tap button_back_9",
    "tick 5", "tap button_back", "tick 5" };

std::vector<std::string> const open_page = { "tap button_settings", "tap $gate_next", "tap $gate_next", "tap $gate_next",
    "tap $gate_next", "tap set_progress" };

struct Played {
    std::string sum;     // the first exercise, which took three tries
    std::string missing; // the rocket's missing number
};

Played play_fixed_script(Driver& d)
{
    Played p;
    play(d, lessons);
    play(d, series_first);
    p.sum = d.run("get rakamP1") + "+" + d.run("get rakamP2");
    play(d, series_wrong_twice);
    play(d, series_right);
    play(d, rocket);
    p.missing = d.run("get answer");
    play(d, rocket_shots);
    return p;
}

std::string expected_after(Played const& p)
{
    return "lessons=3 colouring=3 twice=1 unfinished=1 days=1 minutes=0 fixed_addition=2/1/1[" + p.sum
        + ":3] fixed_subtraction=0/0/0 random_addition=0/0/0 random_subtraction=0/0/0 quiz=0/0/0 rocket=1/0/1[" + p.missing + ":2]";
}

}

TEST(Progress, AFixedScriptGivesItsFiguresAndTheyOutliveTheApp)
{
    TempDir data;
    Played played;
    {
        Driver d(in(data.path()));
        ASSERT_TRUE(d.ok()) << d.launch_error();
        EXPECT_EQ(d.run("progress"), nothing_yet);
        played = play_fixed_script(d);
        EXPECT_EQ(d.run("progress"), expected_after(played));
        EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
        // Recording touches no store but its own.
        EXPECT_EQ(d.run("store"), "");
    }
    EXPECT_TRUE(fs::exists(data.path() / "Progress.json"));
    Driver again(in(data.path()));
    EXPECT_EQ(again.run("progress"), expected_after(played));
    // A second session the same day is the same day; its minutes add to the first's.
    again.run("tick " + std::to_string(30 * 61));
    auto later = again.run("progress");
    EXPECT_NE(later.find(" days=1 minutes=1 "), std::string::npos) << later;
}

TEST(Progress, TheSameAnswersSeenOnThePageInEitherLanguage)
{
    TempDir data;
    Driver d(in(data.path()));
    auto played = play_fixed_script(d);
    play(d, open_page);
    ASSERT_EQ(d.run("get progress_showing"), "true");
    EXPECT_EQ(d.run("obj pg_lesson_3").substr(d.run("obj pg_lesson_3").rfind(' ') + 1), "frame=1");
    EXPECT_EQ(d.run("obj pg_lesson_4").substr(d.run("obj pg_lesson_4").rfind(' ') + 1), "frame=2");
    EXPECT_EQ(d.run("obj pg_colour_3").substr(d.run("obj pg_colour_3").rfind(' ') + 1), "frame=1");
    EXPECT_EQ(d.run("text pg_answered_fixed_addition"), "\u0662");
    EXPECT_EQ(d.run("text pg_unfinished"), "عدّ لم يكتمل: \u0661");
    EXPECT_EQ(d.run("text pg_tries_quiz"), "");
    // English: the same figures in Western digits.
    play(d, { "tap pg_close", "tap set_language_en", "tap set_progress" });
    EXPECT_EQ(d.run("text pg_answered_fixed_addition"), "2");
    std::string sum = played.sum;
    sum.replace(sum.find('+'), 1, " + ");
    EXPECT_EQ(d.run("text pg_tries_fixed_addition"), sum + ": 3 tries");
    EXPECT_EQ(d.run("text pg_tries_rocket"), "missing " + played.missing + ": 2 tries");
    EXPECT_EQ(d.run("text pg_tapped_twice"), "Tapped twice: 1");
    EXPECT_EQ(d.run("text pg_days"), "Days played: 1");
    // The bars: the series answered twice has the longest; its part after a mistake follows its first-try part.
    auto x_of = [&](std::string const& target) {
        auto line = d.run("obj " + target);
        auto at = line.find(" x=");
        return std::stod(line.substr(at + 3));
    };
    auto scale_of = [&](std::string const& target) {
        auto line = d.run("obj " + target);
        auto at = line.find("scaleX=");
        return std::stod(line.substr(at + 7));
    };
    EXPECT_DOUBLE_EQ(scale_of("pg_first_fixed_addition"), 0.85);
    EXPECT_DOUBLE_EQ(scale_of("pg_after_fixed_addition"), 0.85);
    EXPECT_DOUBLE_EQ(x_of("pg_after_fixed_addition") - x_of("pg_first_fixed_addition"), 85);
    EXPECT_EQ(d.run("obj pg_first_rocket").substr(0, 13), "visible=false");
    EXPECT_DOUBLE_EQ(scale_of("pg_after_rocket"), 0.85);

    // Start afresh asks first; keeping it keeps everything, forgetting forgets it on the device too.
    auto before = d.run("progress");
    d.run("tap pg_afresh");
    EXPECT_EQ(d.run("get progress_confirm_showing"), "true");
    d.run("tap pg_keep");
    EXPECT_EQ(d.run("progress"), before);
    d.run("tap pg_afresh");
    d.run("key back");
    EXPECT_EQ(d.run("get progress_confirm_showing"), "false");
    EXPECT_EQ(d.run("get progress_showing"), "true");
    EXPECT_EQ(d.run("progress"), before);
    d.run("tap pg_afresh");
    d.run("tap pg_forget");
    EXPECT_EQ(d.run("progress"), nothing_yet);
    EXPECT_EQ(d.run("text pg_answered_fixed_addition"), "0");
    EXPECT_EQ(d.run("text pg_tries_fixed_addition"), "");
    d.run("key back");
    EXPECT_EQ(d.run("get progress_showing"), "false");
    EXPECT_EQ(d.run("get settings_showing"), "true");
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
    Driver again(in(data.path()));
    EXPECT_EQ(again.run("progress"), nothing_yet);
}

TEST(Progress, ADamagedRecordIsKeptAsideAndPlayStartsItAnew)
{
    struct Case {
        char const* what;
        std::string file;
        std::string figures; // what the next app reads
        bool aside;          // whether the file is kept under another name
    };
    std::string const kept = "lessons=2,5 colouring=- twice=4 unfinished=0 days=3 minutes=2 fixed_addition=0/0/0 fixed_subtraction=0/0/0 "
                             "random_addition=0/0/0 random_subtraction=0/0/0 quiz=0/0/0 rocket=0/0/0";
    Case const cases[] = {
        { "not JSON", "{\"Lessons\": \"1,2", nothing_yet, true },
        { "not an object", "[1, 2]", nothing_yet, true },
        { "a value not a text", "{\"TappedTwice\": 3}", nothing_yet, true },
        // Values that cannot be read give their defaults; the others stay.
        { "unreadable values", "{\"Lessons\": \"2,5\", \"Colouring\": \"3,x\", \"TappedTwice\": \"4\", \"Unfinished\": \"-1\", "
                               "\"Days\": \"3\", \"Ticks\": \"3600\", \"quiz.answered\": \"5\", \"quiz.first\": \"1\", \"quiz.after\": \"1\", "
                               "\"rocket.tries\": \"1:999999\"}",
          kept, false },
        { "a lesson past twenty", "{\"Lessons\": \"3,21\"}", nothing_yet, false },
    };
    for (auto const& c : cases) {
        TempDir data;
        std::ofstream(data.path() / "Progress.json") << c.file;
        Driver d(in(data.path()));
        ASSERT_TRUE(d.ok()) << c.what;
        EXPECT_EQ(d.run("progress"), c.figures) << c.what;
        bool aside = false;
        for (auto const& entry : fs::directory_iterator(data.path()))
            aside = aside || entry.path().filename().string().starts_with("Progress.json.unreadable-");
        EXPECT_EQ(aside, c.aside) << c.what;
        // Play records again, into a readable file.
        play(d, lessons);
        auto figures = d.run("progress");
        EXPECT_NE(figures.find(" colouring=3 "), std::string::npos) << c.what << ": " << figures;
        Driver again(in(data.path()));
        EXPECT_EQ(again.run("progress"), figures) << c.what;
        EXPECT_TRUE(d.content_defects().empty()) << c.what;
    }
}
