// Quiet ticks: the ticks a host counts as run without running them while the stage says nothing would change.
// Every driver script gives the same answers when its ticks are passed that way wherever the stage is quiet, and
// the still screens a child leaves the app on are quiet.
#include "ScriptOptions.h"
#include "app/driver/Driver.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

using sc::Stage;
using sc::app::Driver;
using sc::app::DriverOptions;
using sc::app::LineResult;

namespace fs = std::filesystem;

namespace {

// Runs `n` ticks, passing the quiet ones; returns how many were passed.
uint64_t tick_passing_quiet(Driver& driver, uint64_t n)
{
    auto& stage = driver.stage();
    uint64_t passed = 0;
    while (n > 0 && !driver.app().platform().app_control.has_quit()) {
        if (uint64_t quiet = stage.pass_quiet_ticks(n)) {
            passed += quiet;
            n -= quiet;
            continue;
        }
        stage.tick();
        --n;
    }
    return passed;
}

// Every answer of the script, line by line, with the tick count after each line.
std::vector<std::string> play(fs::path const& script, DriverOptions options, bool pass_quiet, uint64_t& passed)
{
    std::ifstream in(script);
    Driver driver(options);
    EXPECT_TRUE(driver.ok()) << driver.launch_error();
    std::vector<std::string> answers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        // Pictures are compared where they are made, by the screenshot tests.
        if (command == "screenshot")
            continue;
        LineResult r;
        int count = 1;
        if (pass_quiet && command == "tick" && (words >> count || words.eof())) {
            passed += tick_passing_quiet(driver, static_cast<uint64_t>(std::max(count, 0)));
        } else {
            r = driver.run_line(line);
        }
        answers.push_back(line + " -> " + r.output + r.message + " @" + std::to_string(driver.stage().tick_count()));
        if (r.status != LineResult::Status::Ok)
            break;
    }
    return answers;
}

}

TEST(QuietTicks, EveryScriptAnswersTheSameWithItsQuietTicksPassed)
{
    uint64_t passed_in_all = 0;
    int played = 0;
    for (auto const& script : sc::app::testing::driver_scripts()) {
        std::string unknown;
        auto options = sc::app::testing::script_options(script, unknown);
        if (!options)
            continue;
        uint64_t unused = 0, passed = 0;
        auto ran = play(script, *options, false, unused);
        auto quiet = play(script, *options, true, passed);
        std::string name = fs::relative(script, fs::path(STARCOUNT_TEST_DATA) / "scripts").string();
        ASSERT_EQ(ran.size(), quiet.size()) << name;
        for (size_t i = 0; i < ran.size(); ++i)
            ASSERT_EQ(ran[i], quiet[i]) << name << " line " << i + 1;
        passed_in_all += passed;
        ++played;
    }
    EXPECT_GT(played, 10);
    // The walk must have met quiet stretches, or it proves nothing.
    EXPECT_GT(passed_in_all, 100u);
    std::cout << played << " scripts, " << passed_in_all << " quiet ticks passed\n";
}

TEST(QuietTicks, StillScreensWaitForInputAndMovingOnesTickEveryTick)
{
    Driver driver;
    ASSERT_TRUE(driver.ok());
    auto& stage = driver.stage();
    // Start-up plays into the home screen; then the banner arrives and the home screen stands still (the leave
    // panel's boy waves on unseen, hidden).
    EXPECT_EQ(stage.quiet_ticks(), 0u);
    driver.run("tick 10");
    EXPECT_EQ(driver.run("frame"), "Scene_MAin 1 EXitPanel");
    EXPECT_EQ(stage.quiet_ticks(), Stage::until_input);
    // Passing an hour changes only the clock, and the hidden boy's frame as an hour of ticks would.
    std::string boy = driver.run("obj ExitClipe/boyMovie");
    uint64_t const hour = 30 * 3600;
    EXPECT_EQ(stage.pass_quiet_ticks(hour), hour);
    EXPECT_EQ(stage.tick_count(), 10 + hour);
    EXPECT_EQ(driver.run("obj ExitClipe/boyMovie"), boy) << "an hour is a whole number of the boy's 30-frame loops";
    stage.pass_quiet_ticks(7);
    driver.run("tick 23");
    EXPECT_EQ(driver.run("obj ExitClipe/boyMovie"), boy);

    // A tap: a sound plays and the menu's intro moves: every tick runs until they end.
    driver.run("tap button_1");
    EXPECT_EQ(stage.quiet_ticks(), 0u);
    EXPECT_EQ(stage.pass_quiet_ticks(5), 0u);
    driver.run("until frame = Scene_MAin1 1 -");
    driver.run("tick 90");
    EXPECT_EQ(stage.quiet_ticks(), Stage::until_input);

    // The leave panel shown: its clips play on view.
    driver.run("tap button_back");
    driver.run("tick 60");
    driver.run("tap button_x");
    driver.run("tick");
    driver.run("expect obj ExitClipe ~ visible=true .*");
    EXPECT_EQ(stage.quiet_ticks(), 0u);
}

namespace {

// Plays the numbers activity up to the gift of the lesson of 3 thrown up, in the calm mode or not.
std::unique_ptr<Driver> play_to_gift(sc::TempDir const& data, bool calm)
{
    std::ofstream(data.path() / "Rapor0.json") << (calm ? R"({"ArEn": "Arabic", "Calm": "on"})" : R"({"ArEn": "Arabic"})");
    DriverOptions options;
    options.data_dir = data.path().string();
    auto driver = std::make_unique<Driver>(options);
    EXPECT_TRUE(driver->ok()) << driver->launch_error();
    std::ifstream in(fs::path(STARCOUNT_TEST_DATA) / "scripts/numbers/typical_path.sc");
    std::string line;
    while (std::getline(in, line) && line != "tick 60") {
        if (line.starts_with("screenshot"))
            continue;
        auto r = driver->run_line(line);
        EXPECT_EQ(r.status, LineResult::Status::Ok) << line << ": " << r.message;
    }
    EXPECT_EQ(driver->run("class $container/#-1"), "Gift");
    return driver;
}

}

TEST(QuietTicks, AGiftThatHasLandedLetsTheLessonWaitForInput)
{
    for (bool calm : { false, true }) {
        SCOPED_TRACE(calm ? "calm" : "not calm");
        sc::TempDir data;
        auto driver = play_to_gift(data, calm);
        auto& stage = driver->stage();
        // Thrown, it falls and bounces: every tick moves it, until it lies still on the floor.
        EXPECT_EQ(stage.quiet_ticks(), 0u);
        uint64_t waited = 0;
        while (stage.quiet_ticks() != Stage::until_input && waited < 30 * 60) {
            driver->run("tick");
            ++waited;
        }
        ASSERT_EQ(stage.quiet_ticks(), Stage::until_input) << "still not quiet a minute after the throw";
        EXPECT_GT(waited, 15u) << "quiet while the gift was still in the air";
        std::cout << (calm ? "calm: " : "") << "the gift settled " << waited << " ticks after the throw\n";

        // An hour passed quietly leaves it where ticking would; the gift still opens its page at a tap.
        std::string const gift = driver->run("obj @Gift");
        EXPECT_EQ(stage.pass_quiet_ticks(30 * 3600), 30u * 3600);
        EXPECT_EQ(driver->run("obj @Gift"), gift);
        driver->run("tick 45");
        EXPECT_EQ(driver->run("obj @Gift"), gift);
        EXPECT_EQ(stage.quiet_ticks(), Stage::until_input);
        driver->run("tap @Gift");
        EXPECT_EQ(driver->run("frame"), "Scene_1 600 Gift_3");
    }
}

namespace {

// Plays lines of the driver language, every one expected to work.
void run_lines(Driver& driver, std::vector<std::string> const& lines)
{
    for (auto const& line : lines) {
        auto r = driver.run_line(line);
        ASSERT_EQ(r.status, LineResult::Status::Ok) << line << ": " << r.message;
    }
}

// Where each sparkle of the colouring page is, to the last bit.
std::vector<std::pair<double, double>> sparkles(Driver& driver)
{
    std::vector<std::pair<double, double>> at;
    for (auto const& dot : driver.root().particleArray)
        at.emplace_back(dot->x(), dot->y());
    return at;
}

}

// Screens a child leaves standing once their motion has ended, and one whose motion never ends: the first wait for
// input (passing a long quiet while leaves them exactly where ticking would), the other ticks every tick.
TEST(QuietTicks, ScreensWaitForInputOnceTheirMotionEndsAndOnlyThen)
{
    std::vector<std::string> const to_lesson { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS",
        "tap Arabic_Board/Number_3", "until frame = Scene_1 121 NUMBER_3", "until obj Symbol108_326 ~ .* frame=22", "tap Symbol108_326/G1",
        "tick 30", "tap Symbol108_326/G2", "tick 30", "tap Symbol108_326/G3", "until sounds ~ ta_([2-9]|10)", "tick 60", "tap @Gift",
        "expect frame = Scene_1 600 Gift_3" };
    struct Screen {
        char const* name;
        char const* store;
        std::vector<std::string> lines;
        bool comes_to_rest;
        uint64_t within; // ticks
    };
    auto colouring = [&](std::vector<std::string> more) {
        auto lines = to_lesson;
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    Screen const screens[] = {
        // The sparkles drift off the stage in straight lines, the slowest last; the notes end before they do.
        { "colouring page, its sparkles drifted away", R"({"ArEn": "Arabic"})",
            colouring({ "tap palette_9", "expect get particleArray = DOT,DOT,DOT,DOT,DOT,DOT,DOT" }), true, 30 * 60 },
        { "colouring page, sparkles from two swatches", R"({"ArEn": "Arabic"})",
            colouring({ "tap palette_0", "tick 5", "tap palette_16", "tap Colo_Book/R2" }), true, 30 * 60 },
        { "colouring page in the calm mode, its few slow sparkles gone", R"({"ArEn": "Arabic", "Calm": "on"})",
            colouring({ "tap palette_4" }), true, 30 * 120 },
        // The question mark in the answer's box pulses for as long as the exercise waits.
        { "an exercise waiting for its answer", R"({"ArEn": "Arabic"})",
            { "tick", "tap button_2", "tick", "tap button_2", "tick", "expect get Exercise_counter = 1" }, false, 30 * 20 },
    };
    for (auto const& screen : screens) {
        SCOPED_TRACE(screen.name);
        std::unique_ptr<Driver> twins[2];
        sc::TempDir data[2];
        for (int i = 0; i < 2; ++i) {
            std::ofstream(data[i].path() / "Rapor0.json") << screen.store;
            DriverOptions options;
            options.data_dir = data[i].path().string();
            twins[i] = std::make_unique<Driver>(options);
            ASSERT_TRUE(twins[i]->ok()) << twins[i]->launch_error();
            ASSERT_NO_FATAL_FAILURE(run_lines(*twins[i], screen.lines));
        }
        auto& driver = *twins[0];
        auto& stage = driver.stage();
        uint64_t waited = 0;
        while (stage.quiet_ticks() != Stage::until_input && waited < screen.within) {
            driver.run("tick");
            ++waited;
        }
        if (!screen.comes_to_rest) {
            EXPECT_EQ(stage.quiet_ticks(), 0u) << "quiet after " << waited << " ticks";
            continue;
        }
        ASSERT_EQ(stage.quiet_ticks(), Stage::until_input) << "still not quiet " << waited << " ticks on";
        EXPECT_GT(waited, 30u) << "quiet while the sparkles were still in sight";
        std::cout << screen.name << ": quiet " << waited << " ticks on\n";

        // Its twin runs every tick of the same stretch and of an hour more; passing the hour quietly lands on the
        // same state, the sparkles to the last bit.
        uint64_t const hour = 30 * 3600;
        EXPECT_EQ(stage.pass_quiet_ticks(hour), hour);
        twins[1]->run("tick " + std::to_string(waited + hour));
        EXPECT_EQ(stage.tick_count(), twins[1]->stage().tick_count());
        EXPECT_EQ(sparkles(driver), sparkles(*twins[1]));
        EXPECT_EQ(driver.run("obj @DOT"), twins[1]->run("obj @DOT"));
        // And the page answers a tap as before: a new burst moves again.
        for (auto& twin : twins)
            ASSERT_NO_FATAL_FAILURE(run_lines(*twin, { "tap palette_2", "expect get current_color = 2" }));
        EXPECT_EQ(stage.quiet_ticks(), 0u);
        EXPECT_EQ(sparkles(driver), sparkles(*twins[1]));
    }
}
