// A child tapping anywhere, any time: random taps, drags, keys and pauses over every screen of the app never crash
// it, never address content that is not there, never leave it stuck off its screens, and leave no display objects
// or tick listeners piling up.
#include "app/driver/Driver.h"
#include "TreeCount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

namespace {

using sc::app::Driver;
using sc::app::DriverOptions;
using sc::app::LineResult;

std::string random_line(std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> x(0, 799), y(0, 479), ticks(0, 12);
    auto point = [&] { return std::to_string(x(rng)) + "," + std::to_string(y(rng)); };
    int k = kind(rng);
    if (k < 55)
        return "tap " + point();
    if (k < 65)
        return "down " + point();
    if (k < 75)
        return "move " + point();
    if (k < 82)
        return "up " + point();
    if (k < 84)
        return "leave";
    if (k < 86)
        return "key back";
    if (k < 87)
        return "key menu";
    if (k < 88)
        return "key a";
    return "tick " + std::to_string(ticks(rng));
}

// Every screen, and the taps that lead there from the home screen.
struct Screen {
    char const* scene;
    std::vector<char const*> route;
};
std::vector<Screen> const screens {
    { "Scene_MAin", {} },
    { "Scene_MAin1", { "tap button_1" } },
    { "Scene_MAin2", { "tap button_2" } },
    { "Scene_1", { "tap button_1", "tap button_1" } },
    { "Scene_2", { "tap button_2", "tap button_2" } },
    { "Scene_3", { "tap button_2", "tap button_3" } },
    { "Scene_4", { "tap button_2", "tap button_4" } },
    { "Scene_5", { "tap button_2", "tap button_5" } },
    { "Scene_6", { "tap button_1", "tap button_6" } },
    { "Scene_7", { "tap Englsh_Num", "tap button_1", "tap button_6" } },
    { "Scene_8", { "tap button_1", "tap button_8" } },
    { "Scene_9", { "tap button_1", "tap button_9" } },
};

// 10^5 ticks by default keep the test quick; CI's sanitizer pass sets STARCOUNT_SOAK_TICKS=1000000.
uint64_t ticks_to_run()
{
    if (char const* v = std::getenv("STARCOUNT_SOAK_TICKS"))
        return std::max<uint64_t>(screens.size(), std::strtoull(v, nullptr, 10));
    return 100'000;
}

// Several times what any screen holds at once (the walk sees at most about 280 objects and 7 tick listeners): a
// leak of one object or listener a tap or a second runs past these long before the walk ends.
constexpr size_t max_objects = 1000;
constexpr size_t max_tick_listeners = 40;

}

TEST(Monkey, RandomTappingOverEveryScreenNeverBreaksTheAppNorPilesUpObjects)
{
    uint64_t const ticks_per_screen = ticks_to_run() / screens.size();
    std::mt19937 rng(20261222);
    uint64_t ticks = 0, lines = 0, launches = 0;
    size_t most_objects = 0, most_tick_listeners = 0;
    std::set<std::string> scenes;
    for (size_t s = 0; s < screens.size(); ++s) {
        auto const& screen = screens[s];
        DriverOptions options;
        options.seed = s + 1;
        std::unique_ptr<Driver> d;
        auto launch = [&] {
            d = std::make_unique<Driver>(options);
            ++launches;
            ASSERT_TRUE(d->ok()) << d->launch_error();
            d->run("tick");
            for (auto const* line : screen.route)
                d->run(line);
            ASSERT_EQ(d->run("frame").rfind(std::string(screen.scene) + " ", 0), 0u) << screen.scene << ": " << d->run("frame");
        };
        launch();
        if (HasFatalFailure())
            return;
        uint64_t walked = 0; // ticks of this screen's walk, over its relaunches
        uint64_t start = d->stage().tick_count();
        while (walked + d->stage().tick_count() - start < ticks_per_screen) {
            auto line = random_line(rng);
            auto r = d->run_line(line);
            ++lines;
            ASSERT_NE(r.status, LineResult::Status::Failed) << line << ": " << r.message;
            ASSERT_NE(r.status, LineResult::Status::Error) << line << ": " << r.message;
            if (r.status == LineResult::Status::Quit) {
                // The child said yes on the exit panel: start again, as a parent would.
                walked += d->stage().tick_count() - start;
                ASSERT_TRUE(d->content_defects().empty()) << d->content_defects().front();
                launch();
                if (HasFatalFailure())
                    return;
                start = d->stage().tick_count();
                continue;
            }
            if (lines % 16 == 0) {
                auto frame = d->run("frame");
                scenes.insert(frame.substr(0, frame.find(' ')));
                most_objects = std::max(most_objects, sc::objects_below(d->stage().root()));
                most_tick_listeners = std::max(most_tick_listeners, d->stage().tick_listener_count());
                ASSERT_LE(most_objects, max_objects) << "at " << frame << " after " << lines << " lines";
                ASSERT_LE(most_tick_listeners, max_tick_listeners) << "at " << frame << " after " << lines << " lines";
            }
        }
        ticks += walked + d->stage().tick_count() - start;
        EXPECT_TRUE(d->content_defects().empty()) << screen.scene << ": " << d->content_defects().front();
    }
    std::string reached;
    for (auto const& s : scenes)
        reached += s + " ";
    RecordProperty("scenes", reached);
    RecordProperty("ticks", std::to_string(ticks));
    RecordProperty("most_objects", std::to_string(most_objects));
    RecordProperty("most_tick_listeners", std::to_string(most_tick_listeners));
    std::cout << ticks << " ticks, " << lines << " lines, " << launches << " launches; at most " << most_objects
              << " display objects and " << most_tick_listeners << " tick listeners; reached " << reached << std::endl;
    EXPECT_GE(ticks, ticks_to_run() / screens.size() * screens.size());
    // Every screen was walked on (each walk starts on its own screen).
    for (auto const& screen : screens)
        EXPECT_TRUE(scenes.contains(screen.scene)) << screen.scene << " not reached: " << reached;
}
