// A new activity joins the app the way every activity does: a scene in the content manifest, a file of its own
// placements, and a module adopted into the root. Here a test adopts it (the app's own modules are listed in
// app/Modules.cpp); nothing else of the app changes.
#include "app/driver/Driver.h"
#include "spine/AppRoot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "Scene_Stars": one screen with a star to tap and a way back to menu 1.
class Stars final : public sc::app::Module {
public:
    void install(sc::app::AppRoot& root) override
    {
        m_root = &root;
        root.bind_action("Scene_Stars", 1, [this] { entry(); });
        root.fields().add("stars_tapped", stars_tapped);
        root.on_home_entry([this] { stars_tapped = 0; });
    }

    int stars_tapped { 0 };

private:
    void entry()
    {
        auto& root = *m_root;
        root.The_Scene = "Scene_Stars";
        root.stop();
        sc::require_child(root, "star").add_listener(sc::EventType::Click, "fl_Star", [this](sc::Event&) {
            ++stars_tapped;
            m_root->cues().sound_OK();
        });
        sc::require_child(root, "button_back").add_listener(sc::EventType::Click, "fl_button_back_Stars", [this](sc::Event&) {
            m_root->go_to_scene("Scene_MAin1", 1, sc::Playback::Stop);
            m_root->cues().sound_double_down_click();
        });
    }

    sc::app::AppRoot* m_root { nullptr };
};

// The app's content with one more scene: everything linked from the real folder, the manifest rewritten.
struct ContentWithStars {
    fs::path dir = fs::temp_directory_path() / ("starcount-stars-" + std::to_string(::getpid()));
    ContentWithStars()
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path source = fs::absolute(STARCOUNT_ASSETS);
        for (auto const& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "manifest.json")
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        std::ifstream in(source / "manifest.json");
        auto manifest = nlohmann::json::parse(in);
        manifest["scenes"].push_back({ { "name", "Scene_Stars" }, { "frames", 1 }, { "actions", { 1 } } });
        manifest["include"].push_back("stars.json");
        std::ofstream(dir / "manifest.json") << manifest.dump();
        nlohmann::json stars = { { "placements",
            { { { "scene", "Scene_Stars" }, { "symbol", "sh_Sky" }, { "from", 1 } },
                { { "scene", "Scene_Stars" }, { "name", "star" }, { "symbol", "sh_Title" }, { "from", 1 }, { "x", 400 }, { "y", 240 }, { "button", true } },
                { { "scene", "Scene_Stars" }, { "name", "button_back" }, { "symbol", "sh_BackButton" }, { "from", 1 }, { "x", 52 }, { "y", 44 },
                    { "button", true } } } } };
        std::ofstream(dir / "stars.json") << stars.dump();
    }
    ~ContentWithStars() { fs::remove_all(dir); }
};

}

TEST(Module, ANewActivityJoinsThroughItsSceneItsFileAndOneModule)
{
    ContentWithStars content;
    sc::app::DriverOptions options;
    options.assets = content.dir.string();
    options.extra_modules = [](sc::app::AppRoot& root) { root.adopt(std::make_unique<Stars>()); };
    sc::app::Driver d(options);
    ASSERT_TRUE(d.ok()) << d.launch_error();
    d.run("tick");
    d.run("tap button_1");
    d.run("go Scene_Stars 1 play"); // a menu button would make this jump
    EXPECT_EQ(d.run("frame"), "Scene_Stars 1 -");
    EXPECT_EQ(d.run("get The_Scene"), "Scene_Stars");
    d.run("sounds");
    d.run("tap star");
    d.run("tap star");
    EXPECT_EQ(d.run("get stars_tapped"), "2");
    EXPECT_EQ(d.run("sounds"), "OK OK");
    d.run("tap button_back");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    d.run("tap button_back");
    EXPECT_EQ(d.run("get stars_tapped"), "0") << "the home entry gives the module's first values";
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
}
