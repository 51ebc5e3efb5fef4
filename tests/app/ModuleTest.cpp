// A new activity joins the app the way CONTRIBUTING.md says: a folder with its declaration (tests/app/stars/
// activity.py: its scene, its button on menu 1, its caption in both languages), its content generator and its
// module. Here the content is generated with that folder added and a test adopts the module (the app's own
// modules are listed in app/Modules.cpp); the child reaches it through the menu.
#include "app/driver/Driver.h"
#include "app/stars/Stars.h"
#include "spine/AppRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path const source_root = fs::absolute(fs::path(STARCOUNT_TEST_DATA) / "..");

// The app's content as the generators make it with one more activity folder, written into a folder of its own.
struct ContentWithStars {
    fs::path dir = fs::temp_directory_path() / ("starcount-stars-" + std::to_string(::getpid()));
    int generated { -1 };
    ContentWithStars()
    {
        fs::remove_all(dir);
        fs::copy(fs::absolute(STARCOUNT_ASSETS), dir, fs::copy_options::recursive);
        auto command = "python3 '" + (source_root / "tools/content/make_all.py").string() + "' --assets '" + dir.string() + "' --activity '"
            + (source_root / "tests/app/stars").string() + "'";
        generated = std::system(command.c_str());
    }
    ~ContentWithStars() { fs::remove_all(dir); }
};

ContentWithStars const& content()
{
    static ContentWithStars c;
    return c;
}

// Adopts the activity as its line in app/Modules.cpp would.
void adopt_stars(sc::app::AppRoot& root) { root.adopt(std::make_unique<sc::app::Stars>(root, *root.module<sc::app::Adverts>())); }

sc::app::DriverOptions options_with(std::function<void(sc::app::AppRoot&)> modules)
{
    sc::app::DriverOptions options;
    options.assets = content().dir.string();
    options.extra_modules = std::move(modules);
    return options;
}

// The tiny activity's entry action with one of its duties left out.
enum class Forgets { TheScene, Stop, Banner };
class ForgetfulStars final : public sc::app::Module {
public:
    explicit ForgetfulStars(Forgets forgets)
        : m_forgets(forgets)
    {
    }
    void install(sc::app::AppRoot& root) override
    {
        root.bind_action("Scene_Stars", 1, [this, &root] {
            if (m_forgets != Forgets::TheScene)
                root.The_Scene = "Scene_Stars";
            if (m_forgets != Forgets::Stop)
                root.stop();
            if (m_forgets != Forgets::Banner)
                root.module<sc::app::Adverts>()->AdMob_setVisibility_F();
        });
    }

private:
    Forgets m_forgets;
};

}

TEST(Module, ANewActivityIsReachedThroughItsMenuButtonInBothNumeralStyles)
{
    ASSERT_EQ(content().generated, 0) << "the content generators failed with the tiny activity";
    sc::app::Driver d(options_with(adopt_stars));
    ASSERT_TRUE(d.ok()) << d.launch_error();
    d.run("tick");
    for (auto [style, caption] : { std::pair { "Arabic-Indic", "النجوم" }, std::pair { "Western", "Stars" } }) {
        SCOPED_TRACE(style);
        d.run("tap button_1");
        d.run("tick 5");
        EXPECT_EQ(d.run("banner"), "shown");
        EXPECT_NE(d.run("texts").find(caption), std::string::npos) << d.run("texts");
        d.run("sounds");
        d.run("tap button_stars");
        EXPECT_EQ(d.run("frame"), "Scene_Stars 1 -");
        EXPECT_EQ(d.run("get The_Scene"), "Scene_Stars");
        EXPECT_EQ(d.run("playing"), "false");
        EXPECT_EQ(d.run("banner"), "hidden");
        EXPECT_EQ(d.run("sounds"), "double_down_click");
        d.run("tap star");
        d.run("tap star");
        EXPECT_EQ(d.run("get stars_tapped"), "2");
        EXPECT_EQ(d.run("sounds"), "OK OK");
        d.run("tap button_back");
        EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
        d.run("tap button_back");
        EXPECT_EQ(d.run("get stars_tapped"), "0") << "the home entry gives the module's first values";
        d.run("tap Englsh_Num");
    }
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
}

// The guide's driver script for the activity (CONTRIBUTING.md shows it) runs to its end.
TEST(Module, TheGuidesDriverScriptWalksTheNewActivity)
{
    ASSERT_EQ(content().generated, 0);
    sc::app::Driver d(options_with(adopt_stars));
    std::ifstream script(source_root / "tests/app/stars/walk.sc");
    ASSERT_TRUE(script.good());
    std::ostringstream out;
    EXPECT_EQ(d.run_script(script, out), 0) << out.str();
}

// Menu 1 was full with four buttons: a new one joins the row at its right end, and the row shrinks to fit the stage
// (the app's own buttons on menu 1 and the tiny activity's, however many the app has by now).
TEST(Module, ANewButtonJoinsTheRowOfItsMenuAtTheRightEnd)
{
    ASSERT_EQ(content().generated, 0);
    sc::app::Driver d(options_with(adopt_stars));
    d.run("tick");
    d.run("tap button_1");
    struct Button {
        std::string name;
        double x, y, scale;
    };
    std::vector<Button> row;
    for (auto const& child : d.root().children()) {
        auto const& name = child->name();
        if (name.rfind("button_", 0) == 0 && name != "button_back")
            row.push_back({ name, child->x(), child->y(), child->scale_x() });
    }
    std::sort(row.begin(), row.end(), [](Button const& a, Button const& b) { return a.x < b.x; });
    ASSERT_GE(row.size(), 5u);
    EXPECT_EQ(row.back().name, "button_stars");
    std::vector<std::string> first_four;
    for (size_t k = 0; k < 4; ++k)
        first_four.push_back(row[k].name);
    EXPECT_EQ(first_four, (std::vector<std::string> { "button_1", "button_6", "button_8", "button_9" }));
    double const spacing = 720.0 / static_cast<double>(row.size());
    double const rim = 76; // a menu button's radius with its rim, at full size
    for (size_t k = 0; k < row.size(); ++k) {
        SCOPED_TRACE(row[k].name);
        EXPECT_EQ(row[k].y, 220);
        EXPECT_NEAR(row[k].scale, spacing / 180, 0.005);
        EXPECT_NEAR(row[k].x, 400 + spacing * (static_cast<double>(k) - (static_cast<double>(row.size()) - 1) / 2), 0.01);
    }
    EXPECT_GE(row.front().x - rim * row.front().scale, 0);
    EXPECT_LE(row.back().x + rim * row.back().scale, 800);
    EXPECT_GT(spacing, 2 * rim * row.front().scale) << "neighbours overlap";
    // Every button is still reached by a tap of its own.
    for (auto [button, scene, back] : { std::tuple { "button_9", "Scene_9 1 -", "button_back_9" }, std::tuple { "button_stars", "Scene_Stars 1 -", "button_back" } }) {
        d.run(std::string("tap ") + button);
        EXPECT_EQ(d.run("frame"), scene);
        d.run(std::string("tap ") + back);
    }
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
}

// An entry action that leaves out a duty is named by the menu that opened it, and every test fails on that line.
TEST(Module, AnEntryActionThatLeavesOutADutyIsReported)
{
    ASSERT_EQ(content().generated, 0);
    struct Case {
        Forgets forgets;
        char const* missed;
    };
    for (auto c : { Case { Forgets::TheScene, "set The_Scene to Scene_Stars (it is Main)" }, Case { Forgets::Stop, "stop the playhead" },
             Case { Forgets::Banner, "hide the banner (AdMob_setVisibility_F)" } }) {
        SCOPED_TRACE(c.missed);
        sc::app::Driver d(options_with([&](sc::app::AppRoot& root) { root.adopt(std::make_unique<ForgetfulStars>(c.forgets)); }));
        d.run("tick");
        d.run("tap button_1");
        auto tapped = d.run_line("tap button_stars");
        EXPECT_EQ(tapped.status, sc::app::LineResult::Status::Failed);
        ASSERT_EQ(d.content_defects().size(), 1u);
        EXPECT_EQ(d.content_defects().front(), std::string("content: the menu button button_stars opened Scene_Stars, whose entry action did not ") + c.missed);
    }
}
