// The start-up frame, home screen, menus, sound cues and the stored numeral style, driven through the driver.
#include "app/driver/Driver.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/MemoryLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        path = std::filesystem::temp_directory_path() / ("starcount-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    static int& counter()
    {
        static int n = 0;
        return n;
    }
};

void expect_no_defects(Driver& d)
{
    EXPECT_TRUE(d.content_defects().empty()) << d.content_defects().front();
}

}

TEST(Shell, StartUpRunsOnceBeforeTheHomeScreen)
{
    Driver d;
    ASSERT_TRUE(d.ok()) << d.launch_error();
    // The start-up action has run at launch: it asked for the full-screen advert.
    EXPECT_EQ(d.run("log"), " no ad present to change visibility of! | loadInterstitial");
    EXPECT_EQ(d.run("frame"), "Start 1 -");
    d.run("tick");
    EXPECT_EQ(d.run("frame"), "Scene_MAin 1 EXitPanel");
    // Going home again runs the home entry, never the start-up frame.
    d.run("tap button_1");
    d.run("tap button_back");
    d.run("tick 5");
    EXPECT_EQ(d.run("log").find("loadInterstitial"), std::string::npos);
    EXPECT_EQ(d.run("frame"), "Scene_MAin 1 EXitPanel");
    expect_no_defects(d);
}

TEST(Shell, OneTapAfterReturningHomeCallsItsHandlerOnce)
{
    Driver d;
    d.run("tick");
    for (int visit = 0; visit < 3; ++visit) {
        d.run("tap button_1");
        d.run("tap button_back");
    }
    d.run("sounds");
    d.run("tap Englsh_Num");
    // One toggle, not three: the style flipped once and one click cue played.
    EXPECT_EQ(d.run("get En_OR_Ar"), "false");
    EXPECT_EQ(d.run("sounds"), "double_down_click");
    d.run("tap button_2");
    EXPECT_EQ(d.run("sounds"), "double_down_click");
    EXPECT_EQ(d.run("frame"), "Scene_MAin2 1 EXitPanel");
}

TEST(Shell, CuesStopWhatPlaysExceptThePianoNote)
{
    Driver d;
    d.run("tick");
    auto& root = d.root();
    root.cues().sound_OK();
    root.cues().Sound_No();
    EXPECT_EQ(d.run("playingsounds"), "Sound_no"); // the second cue cut the first
    root.cues().sound_Piano();
    auto playing = d.run("playingsounds");
    EXPECT_EQ(playing.rfind("Sound_no Piano", 0), 0u) << playing; // the note plays over the cue
    root.cues().sound_EndNumber();
    playing = d.run("playingsounds");
    EXPECT_EQ(playing.find(' '), std::string::npos) << playing; // a later cue stopped both
    EXPECT_EQ(playing.rfind("ta_", 0), 0u) << playing;
}

TEST(Shell, PraiseAndPianoStayInTheirRanges)
{
    Driver d;
    d.run("tick");
    std::set<std::string> praise, piano;
    for (int i = 0; i < 400; ++i) {
        d.root().cues().sound_EndNumber();
        praise.insert(d.run("playingsounds"));
        d.root().cues().stop_all_sounds();
        d.root().cues().sound_Piano();
        piano.insert(d.run("playingsounds"));
        d.root().cues().stop_all_sounds();
    }
    std::set<std::string> want_praise, want_piano;
    for (int n = 2; n <= 10; ++n)
        want_praise.insert("ta_" + std::to_string(n));
    for (int n = 1; n <= 14; ++n)
        want_piano.insert("Piano" + std::to_string(n));
    EXPECT_EQ(praise, want_praise);
    EXPECT_EQ(piano, want_piano);
}

TEST(Shell, AVoiceCutShortReportsNoCompletion)
{
    Driver d;
    d.run("tick");
    auto& root = d.root();
    int completed = 0;
    auto first = root.cues().play_number_voice(3);
    ASSERT_TRUE(first);
    first->set_on_complete([&] { ++completed; });
    d.run("tick 2");
    root.cues().sound_double_down_click();
    d.run("tick 120");
    EXPECT_EQ(completed, 0);
    auto second = root.cues().play_number_voice(4);
    second->set_on_complete([&] { ++completed; });
    d.run("tick 120");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(root.cues().play_number_voice(21), nullptr); // no voice above 20
    EXPECT_EQ(sc::app::Cues::number_voice(0), "_1");
    EXPECT_EQ(sc::app::Cues::number_voice(20), "_20");
}

TEST(Shell, TheNumeralStyleSurvivesARestart)
{
    TempDir dir;
    DriverOptions options;
    options.data_dir = dir.path.string();
    {
        Driver d(options);
        d.run("tick");
        EXPECT_EQ(d.run("get En_OR_Ar"), "true");
        d.run("tap Englsh_Num");
        EXPECT_EQ(d.run("store"), "ArEn=English");
    }
    {
        Driver d(options);
        d.run("tick");
        EXPECT_EQ(d.run("get En_OR_Ar"), "false");
        EXPECT_EQ(d.run("obj Englsh_Num").substr(d.run("obj Englsh_Num").rfind("frame=")), "frame=2");
        d.run("tap Englsh_Num");
    }
    {
        Driver d(options);
        d.run("tick");
        EXPECT_EQ(d.run("get En_OR_Ar"), "true");
    }
}

TEST(Shell, StoredStyleTextsAreReadAsThePartsSay)
{
    struct Case {
        std::string stored;
        bool arabic;
    };
    for (auto const& c : std::vector<Case> { { "Arabic", true }, { "English", false }, { "arabic", false }, { "ARABIC", false }, { "x", false } }) {
        TempDir dir;
        {
            std::ofstream out(dir.path / "Rapor0.json");
            out << nlohmann::json({ { "ArEn", c.stored } }).dump();
        }
        DriverOptions options;
        options.data_dir = dir.path.string();
        Driver d(options);
        d.run("tick");
        EXPECT_EQ(d.run("get En_OR_Ar"), c.arabic ? "true" : "false") << c.stored;
    }
}

TEST(Shell, AnUnreadableStoreCountsAsArabicAndAFailedWriteKeepsTheNewStyle)
{
    TempDir dir;
    {
        std::ofstream out(dir.path / "Rapor0.json");
        out << "{ not json";
    }
    DriverOptions options;
    options.data_dir = dir.path.string();
    Driver d(options);
    d.run("tick");
    EXPECT_EQ(d.run("get En_OR_Ar"), "true");
    EXPECT_NE(d.run("log").find("could not be read"), std::string::npos);
    // Make the folder unwritable by putting a file where the store's temporary file would go is hard to do
    // portably; instead replace the folder by a file so every write fails.
    std::filesystem::remove_all(dir.path);
    { std::ofstream block(dir.path); }
    d.run("tap Englsh_Num");
    EXPECT_EQ(d.run("get En_OR_Ar"), "false");
    EXPECT_NE(d.run("log").find("could not be saved"), std::string::npos);
    d.run("tap button_1");
    d.run("tap button_6");
    EXPECT_EQ(d.run("frame"), "Scene_7 1 -");
    std::filesystem::remove(dir.path);
    std::filesystem::create_directories(dir.path);
}

TEST(Shell, TheStyleToggleSwitchesTheLanguageOfEveryTextAtOnce)
{
    TempDir dir;
    DriverOptions options;
    options.data_dir = dir.path.string();
    {
        Driver d(options);
        d.run("tick");
        EXPECT_EQ(d.run("text sh_Title/#-1"), "عدّ النجوم");
        d.run("tap Englsh_Num"); // no tick between: the title changes with the tap
        EXPECT_EQ(d.run("text sh_Title/#-1"), "starcount");
        EXPECT_EQ(d.run("store"), "ArEn=English");
        // The exit panel, made (hidden) while the texts were Arabic, speaks English too when it opens.
        d.run("tap button_x");
        EXPECT_EQ(d.run("texts"), "starcount | 123 | 1+2 | ١٢٣ | 123 | Leave? | Yes | No | For grown-ups: more apps from us | All our apps");
    }
    Driver d(options);
    d.run("tick");
    EXPECT_EQ(d.run("text sh_Title/#-1"), "starcount"); // the stored style picks the language at the next launch
    d.run("tap Englsh_Num");
    EXPECT_EQ(d.run("text sh_Title/#-1"), "عدّ النجوم");
    expect_no_defects(d);
}

// A tap the driver cannot make says why, truly: bare art is reached only through what holds it.
TEST(Shell, ATapTheDriverCannotMakeSaysWhy)
{
    Driver d;
    ASSERT_TRUE(d.ok()) << d.launch_error();
    d.run("tick");
    struct Case {
        char const* line;
        char const* reason;
    };
    for (auto const& c : std::vector<Case> {
             { "tap button_1/__art3", "button_1/__art3 is a shape: a tap there reaches what holds it, not the shape" },
             { "tap Scene_MAin1_missing", "no object" },
         }) {
        auto r = d.run_line(c.line);
        EXPECT_EQ(r.status, sc::app::LineResult::Status::Error) << c.line;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.line << ": " << r.message;
    }
    EXPECT_EQ(d.run("frame"), "Scene_MAin 1 EXitPanel");
    d.run("tap button_1");
    d.run("tick");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
}
