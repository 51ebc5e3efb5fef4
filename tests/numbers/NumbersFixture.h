// A launched app in the numbers activity, with helpers to walk the board, count a lesson and open its page.
#pragma once

#include "AppModules.h"
#include "app/driver/Driver.h"
#include "engine/Stage.h"
#include "numbers/Numbers.h"
#include "platform/headless/RecordingAudio.h"
#include "rewards/Rewards.h"
#include "spine/AppRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sc::app::numbers_test {

inline std::string str(int n) { return std::to_string(n); }

class NumbersScreen : public ::testing::Test {
protected:
    NumbersScreen()
    {
        m_driver = std::make_unique<Driver>(DriverOptions {});
        if (!m_driver->ok())
            return;
        run("tick");
    }

    void SetUp() override { ASSERT_TRUE(m_driver->ok()) << m_driver->launch_error(); }

    void TearDown() override
    {
        for (auto const& line : m_driver->content_defects())
            ADD_FAILURE() << line;
    }

    std::string run(std::string const& line) { return m_driver->run(line); }
    AppRoot& root() { return m_driver->root(); }
    Numbers& numbers() { return module<Numbers>(root()); }
    Rewards& rewards() { return module<Rewards>(root()); }
    DisplayObject& obj(std::string const& name) { return require_child(root(), name); }
    DisplayObject& at(std::string const& target)
    {
        std::string why;
        auto* o = m_driver->resolve(target, why);
        if (!o) {
            ADD_FAILURE() << target << ": " << why;
            return obj("(missing)");
        }
        return *o;
    }
    Clip& clip_at(std::string const& target) { return static_cast<Clip&>(at(target)); }
    std::string frame() { return run("frame"); }

    // From the home screen (or menu 1) to the board at rest.
    void open_board()
    {
        if (root().current_scene()->name == "Scene_MAin") {
            run("tap button_1");
            run("tick");
        }
        run("tap button_1");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
        run("sounds");
    }

    std::string lesson_frame(int n) { return "Scene_1 " + str(numbers().lesson_frame(n)) + " NUMBER_" + str(n); }
    std::string page_frame(int n) { return "Scene_1 " + str(numbers().colouring_page_frame(n)) + " Gift_" + str(n); }
    std::string clip_of(int n) { return numbers().counting_clips().at(static_cast<size_t>(n - 1)).symbol; }
    int arming_frame_of(int n) { return numbers().counting_clips().at(static_cast<size_t>(n - 1)).arming_frame; }

    // From the board to the lesson of n, with its pictures armed.
    void open_lesson(int n)
    {
        run("tap Arabic_Board/Number" + std::string(root().En_OR_Ar ? "_" : "_E_") + str(n));
        run("until frame = " + lesson_frame(n));
        wait_until_armed(n);
    }
    void wait_until_armed(int n)
    {
        tick_until([&] { return clip_at(clip_of(n)).current_frame() == arming_frame_of(n); });
    }
    // Taps every picture of lesson n, in a quick run, and waits for the reward.
    void count_all(int n)
    {
        for (int k = 1; k <= n; ++k)
            run("tap " + clip_of(n) + "/G" + str(k));
        tick_until([&] { return obj("button_next").visible(); });
    }
    void open_page(int n)
    {
        run("tap @Gift");
        ASSERT_EQ(frame(), page_frame(n));
    }
    // Ticks until the condition holds (a test failure when it does not within `max` ticks).
    template<typename Condition>
    void tick_until(Condition condition, int max = 300)
    {
        for (int t = 0; t < max && !condition(); ++t)
            run("tick");
        EXPECT_TRUE(condition()) << "not reached within " << max << " ticks";
    }

    // Whether the stage still runs a per-frame tick keyed `key` on that object.
    bool ticks(DisplayObject& o, std::string const& key) { return m_driver->stage().has_tick(&o, key); }

    std::unique_ptr<Driver> m_driver;
};

}
