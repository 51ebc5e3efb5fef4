// A launched app on an arithmetic screen, with helpers to land answers and earn stickers as a child would.
#pragma once

#include "AppModules.h"
#include "album/StickerAlbum.h"
#include "app/driver/Driver.h"
#include "arithmetic/Arithmetic.h"
#include "choices/AnswerChoice.h"
#include "spine/AppRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sc::app::arith_test {

class ArithmeticScreen : public ::testing::Test {
protected:
    explicit ArithmeticScreen(uint64_t seed = 1) { launch(seed); }

    // A fresh launch of the app (what the previous one wrote as content defects fails the test).
    void launch(uint64_t seed)
    {
        report_content_defects();
        DriverOptions options;
        options.seed = seed;
        m_driver = std::make_unique<Driver>(options);
        ASSERT_TRUE(m_driver->ok()) << m_driver->launch_error();
        run("tick");
    }

    void TearDown() override { report_content_defects(); }

    void report_content_defects()
    {
        if (!m_driver)
            return;
        for (auto const& line : m_driver->content_defects())
            ADD_FAILURE() << line;
    }

    std::string run(std::string const& line) { return m_driver->run(line); }
    AppRoot& root() { return m_driver->root(); }
    Arithmetic& arithmetic() { return module<Arithmetic>(root()); }
    AnswerChoice& choice() { return module<AnswerChoice>(root()); }
    StickerAlbum& album() { return module<StickerAlbum>(root()); }
    DisplayObject& obj(std::string const& name) { return require_child(root(), name); }

    // Opens an activity of menu 2 (button_2 .. button_5), from the home screen or from menu 2.
    void open(std::string const& menu_button)
    {
        if (root().current_scene()->name == "Scene_MAin") {
            run("tap button_2");
            run("tick");
        }
        ASSERT_EQ(root().current_scene()->name, "Scene_MAin2");
        run("tap " + menu_button);
        run("tick");
        run("sounds");
    }

    std::string frame() { return run("frame"); }
    int local_frame() { return root().current_local_frame(); }

    // Taps the right answer and lets it fly until it has landed (or the time is up).
    void land_answer()
    {
        run("tap Answer");
        for (int t = 0; t < 300 && choice().answer_flight_running(); ++t)
            run("tick");
        ASSERT_FALSE(choice().answer_flight_running()) << "the answer never landed";
    }

    void finish_sticker_flight()
    {
        for (int t = 0; t < 300 && album().sticker_flight_running(); ++t)
            run("tick");
        ASSERT_FALSE(album().sticker_flight_running()) << "the sticker never arrived";
    }

    // What a gift's tap does in an exercise scene: earns a sticker at the tapped point. The tap reaches the
    // album's screen-wide handler as the gift's own tap does.
    void tap_like_a_gift(Point at)
    {
        root().add_listener(EventType::Click, "test_gift", [this](Event&) { album().F_Stickers(); });
        run("tap " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        root().remove_listener(EventType::Click, "test_gift");
    }
    void earn_sticker(Point at = { 420, 246 })
    {
        tap_like_a_gift(at);
        finish_sticker_flight();
    }

    std::unique_ptr<Driver> m_driver;
};

}
