// The settings file: what is taken from it, and one line for everything ignored, saying which key or file and why.
#include "app/desktop/DesktopSettings.h"
#include "../platform/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace sc::app {
namespace {

TEST(SettingsFile, KnownKeysAreTakenAndEverythingElseGivesOneLine)
{
    struct Case {
        char const* what;
        std::string text;
        std::map<std::string, std::string> texts;
        std::optional<bool> fullscreen;
        std::vector<std::string> problems;
    };
    std::vector<Case> const cases {
        { "every kind of value", R"({"assets": "/a", "fullscreen": true, "promo_base": "http://x"})", { { "assets", "/a" }, { "promo_base", "http://x" } }, true, {} },
        { "a value of the wrong kind", R"({"assets": 5, "fullscreen": "yes", "data_dir": "/d"})", { { "data_dir", "/d" } }, std::nullopt,
            { R"(settings file S: ignoring "assets": it must be a text)", R"(settings file S: ignoring "fullscreen": it must be true or false)" } },
        { "an unknown key", R"({"fulscreen": true})", {}, std::nullopt, { R"(settings file S: ignoring "fulscreen": not a setting)" } },
        { "invalid UTF-8", "{\"assets\": \"\xc3\x28\"}", {}, std::nullopt, { "ignoring the settings file S: not valid UTF-8 (byte 12)" } },
        { "an encoded surrogate", "{\"assets\": \"\xed\xa0\x80\"}", {}, std::nullopt, { "ignoring the settings file S: not valid UTF-8 (byte 12)" } },
        { "not JSON", R"({"assets": )", {}, std::nullopt, { "ignoring the settings file S: not valid JSON (byte 12)" } },
        { "a list", R"(["assets"])", {}, std::nullopt, { "ignoring the settings file S: not a JSON object" } },
        { "a number past what a double holds", R"({"assets": 1E999999})", {}, std::nullopt, { "ignoring the settings file S: not valid JSON (a number out of range)" } },
    };
    for (auto const& c : cases) {
        std::vector<std::string> problems;
        auto file = parse_settings_text(c.text, "S", problems);
        EXPECT_EQ(file.texts, c.texts) << c.what;
        EXPECT_EQ(file.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

TEST(SettingsFile, ADirectoryAFifoOrAnOversizedFileIsIgnoredWithOneLine)
{
    struct Case {
        char const* what;
        std::function<void(std::string const&)> make;
        std::string why;
    };
    std::vector<Case> const cases {
        { "a directory", [](auto const& path) { std::filesystem::create_directory(path); }, "a directory, not a file" },
        { "a FIFO", [](auto const& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a pipe, not a regular file" },
        { "an oversized file",
            [](auto const& path) {
                TempDir::write(path, "{}");
                std::filesystem::resize_file(path, 200 * 1024 * 1024);
            },
            "too large (209715200 bytes, at most 65536 are read)" },
    };
    for (auto const& c : cases) {
        TempDir temp;
        auto path = (temp.path() / "settings.json").string();
        c.make(path);
        std::vector<std::string> problems;
        auto file = read_settings_file(path, problems);
        EXPECT_TRUE(file.texts.empty()) << c.what;
        EXPECT_EQ(problems, std::vector<std::string> { "ignoring the settings file " + path + ": " + c.why }) << c.what;
    }
    // A missing file is no problem.
    std::vector<std::string> problems;
    read_settings_file("/nonexistent/settings.json", problems);
    EXPECT_TRUE(problems.empty());
}

TEST(SettingsFile, ADirectoryGivenWithSettingsStartsTheAppWithDefaults)
{
    TempDir temp;
    std::string dir = temp.path().string();
    char const* args[] = { "starcount", "--settings", dir.c_str() };
    int exit_code = 0;
    auto settings = read_desktop_settings(3, const_cast<char**>(args), exit_code);
    ASSERT_FALSE(settings.is_error());
    EXPECT_EQ(exit_code, -1);
}

}
}

namespace sc::app {
namespace {

// Full screen that the command line or the environment chose is fixed: the grown-ups' setting leaves it alone.
TEST(DesktopSettings, FullScreenFromTheCommandLineOrTheEnvironmentIsFixed)
{
    struct Case {
        char const* what;
        std::vector<char const*> args;
        char const* env; // STARCOUNT_FULLSCREEN, or none
        bool fullscreen, fixed;
    };
    std::vector<Case> const cases {
        { "nothing said", {}, nullptr, false, false },
        { "--fullscreen", { "--fullscreen" }, nullptr, true, true },
        { "--windowed", { "--windowed" }, "1", false, true },
        { "the environment", {}, "1", true, true },
    };
    for (auto const& c : cases) {
        if (c.env)
            setenv("STARCOUNT_FULLSCREEN", c.env, 1);
        else
            unsetenv("STARCOUNT_FULLSCREEN");
        std::vector<char const*> argv { "starcount", "--settings", "" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        int exit_code = 0;
        auto settings = read_desktop_settings(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), exit_code);
        ASSERT_FALSE(settings.is_error()) << c.what;
        EXPECT_EQ(settings.value().fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(settings.value().fullscreen_fixed, c.fixed) << c.what;
    }
    unsetenv("STARCOUNT_FULLSCREEN");
}

}
}
