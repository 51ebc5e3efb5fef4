// The balloons screen through the whole app: each balloon pops once with a sound, and they are whole again on
// the next visit.
#include "app/driver/Driver.h"
#include "spine/AppRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace sc;
using namespace sc::app;

namespace {

// Starts the whole app for each test, walks to the balloons screen by tapping through the menu,
// and then taps balloons as a player would. Commands go in as text, and visibility is read from
// the objects themselves. Any content defects the driver collected along the way fail the test at
// the end.
class BalloonsScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        DriverOptions options;
        options.seed = 1;
        m_driver = std::make_unique<Driver>(options);
        ASSERT_TRUE(m_driver->ok()) << m_driver->launch_error();
        run("tick 5");
        run("tap button_2");
        run("tick");
        run("tap button_balloons");
        run("tick");
    }

    void TearDown() override
    {
        // Google Test calls TearDown even when SetUp failed, and the driver is still null if its
        // constructor threw.
        if (m_driver)
            for (auto const& line : m_driver->content_defects())
                ADD_FAILURE() << line;
    }

    std::string run(std::string const& line) { return m_driver->run(line); }
    DisplayObject& balloon(int i) { return require_child(m_driver->root(), "balloon_" + std::to_string(i)); }

    std::unique_ptr<Driver> m_driver;
};

TEST_F(BalloonsScreen, APoppedBalloonIsGoneAndCannotBeTappedAgain)
{
    // Drops the sounds made on the way here, so the later read holds just the pop.
    run("sounds");
    run("tap balloon_2");
    EXPECT_FALSE(balloon(2).visible());
    EXPECT_TRUE(balloon(1).visible());
    EXPECT_EQ(run("get balloons_popped"), "1");
    EXPECT_NE(run("sounds"), "") << "a pop is heard";
    EXPECT_ANY_THROW(run("tap balloon_2")) << "a popped balloon is out of the pointer's reach";
    // The refused tap must not have counted as a second pop.
    EXPECT_EQ(run("get balloons_popped"), "1");
}

TEST_F(BalloonsScreen, BackAndInAgainShowsEveryBalloonWhole)
{
    run("tap balloon_1");
    run("tap balloon_3");
    run("tap button_back");
    EXPECT_EQ(run("frame"), "Scene_MAin2 1 EXitPanel");
    run("tap button_balloons");
    run("tick");
    EXPECT_EQ(run("get balloons_popped"), "0");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(balloon(i).visible()) << "balloon_" << i;
}

}
