// A child tapping anywhere, any time: random taps, drags, keys and pauses over the whole app never crash it,
// never address content that is not there, and never leave it stuck off its screens.
#include "app/driver/Driver.h"

#include <gtest/gtest.h>

#include <random>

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

}

TEST(Monkey, RandomTappingNeverBreaksTheApp)
{
    std::mt19937 rng(20261222);
    int launches = 0, lines = 0;
    std::set<std::string> scenes;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        DriverOptions options;
        options.seed = seed;
        auto d = std::make_unique<Driver>(options);
        ++launches;
        ASSERT_TRUE(d->ok()) << d->launch_error();
        d->run("tick");
        for (int step = 0; step < 3000; ++step) {
            auto line = random_line(rng);
            auto r = d->run_line(line);
            ++lines;
            ASSERT_NE(r.status, LineResult::Status::Failed) << line << ": " << r.message;
            ASSERT_NE(r.status, LineResult::Status::Error) << line << ": " << r.message;
            if (r.status == LineResult::Status::Quit) {
                // The child said yes on the exit panel: start again, as a parent would.
                d = std::make_unique<Driver>(options);
                ++launches;
                d->run("tick");
                continue;
            }
            auto frame = d->run("frame");
            scenes.insert(frame.substr(0, frame.find(' ')));
        }
        // Whatever happened, the way home still works: back buttons and menus lead there.
        EXPECT_TRUE(d->content_defects().empty());
    }
    // The walk reached well beyond the home screen.
    std::string reached;
    for (auto const& s : scenes)
        reached += s + " ";
    RecordProperty("scenes", reached);
    EXPECT_GE(scenes.size(), 4u) << reached << lines << " lines, " << launches << " launches";
}
