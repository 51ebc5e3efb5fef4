// The grown-ups' gate and settings through the driver: a cancel leaves every field and object as it was, the
// settings outlive the app, and what the store holds that is not a setting gives the defaults.
#include "app/driver/Driver.h"
#include "engine/Clip.h"
#include "gate/Gate.h"
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir()
    {
        static int n = 0;
        path = fs::temp_directory_path() / ("starcount-gate-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

void dump(sc::DisplayObject const& o, int depth, std::ostringstream& out)
{
    out << std::string(depth, ' ') << o.name() << ":" << o.class_name() << " v=" << o.visible() << " x=" << o.x() << " y=" << o.y()
        << " a=" << o.alpha();
    if (o.kind() == sc::ObjectKind::Clip)
        out << " f=" << static_cast<sc::Clip const&>(o).current_frame();
    out << "\n";
    if (o.kind() == sc::ObjectKind::Clip || o.kind() == sc::ObjectKind::Container)
        for (auto const& child : static_cast<sc::Container const&>(o).children())
            dump(*child, depth + 1, out);
}

// Everything a child could tell apart: the frame, every field, every object on the screen.
std::string state_of(Driver& d)
{
    std::ostringstream out;
    out << d.run("frame") << "\n";
    for (auto const& name : d.root().fields().names())
        out << name << "=" << d.root().fields().read(name).value_or("?") << "\n";
    dump(d.root(), 0, out);
    return out.str();
}

DriverOptions in(fs::path const& dir)
{
    DriverOptions options;
    options.data_dir = dir.string();
    return options;
}

std::string choices_of(Driver& d)
{
    return "effects=" + d.run("get settings_effects") + " voices=" + d.run("get settings_voices") + " volume="
        + d.run("get settings_volume") + " gate=" + d.run("get settings_gate") + " calm=" + d.run("get settings_calm")
        + " scan=" + d.run("get settings_scan_ms");
}

// The last word of `obj`: the clip's frame.
std::string frame_of(Driver& d, std::string const& target)
{
    auto line = d.run("obj " + target);
    return line.substr(line.rfind(' ') + 1);
}

void pass_gate(Driver& d)
{
    for (int i = 0; i < sc::app::Gate::task_length; ++i)
        d.run("tap $gate_next");
}

}

TEST(Gate, ACancelLeavesTheScreenTheFieldsAndTheObjectsExactlyAsTheyWere)
{
    struct Case {
        char const* what;
        std::vector<char const*> before; // lines to the screen the child is on
        char const* tap;                 // what meets the gate
        char const* cancel;
    };
    std::vector<Case> const cases {
        { "a promotion over home, its cancel", { "tick 3", "tap button_x", "tick 10" }, "tap image1Ax", "tap gate_cancel" },
        { "the developer page over menu 2, the back key", { "tick 3", "tap button_2", "tick 3", "tap button_x", "tick 10" }, "tap ourApps1", "key back" },
        { "the settings, its cancel", { "tick 3" }, "tap button_settings", "tap gate_cancel" },
    };
    for (auto const& c : cases) {
        Driver d;
        for (auto const* line : c.before)
            d.run(line);
        d.run("opened");
        auto before = state_of(d);
        d.run(c.tap);
        ASSERT_EQ(d.run("get gate_showing"), "true") << c.what;
        EXPECT_NE(state_of(d), before) << c.what;
        d.run(c.cancel);
        EXPECT_EQ(d.run("get gate_showing"), "false") << c.what;
        EXPECT_EQ(state_of(d), before) << c.what;
        EXPECT_EQ(d.run("opened"), "") << c.what;
        EXPECT_EQ(d.run("get settings_showing"), "false") << c.what;
        EXPECT_TRUE(d.content_defects().empty()) << c.what;
    }
}

TEST(Gate, TheHostsSwitchOpensAtOnceAndTheGrownUpsSwitchStaysAsSet)
{
    DriverOptions off;
    off.gate = sc::app::GateSwitch::Off;
    Driver d(off);
    d.run("tick 3");
    d.run("tap button_settings");
    EXPECT_EQ(d.run("get settings_showing"), "true");
    EXPECT_EQ(d.run("get settings_gate"), "true");
}

TEST(GrownUpSettings, SurviveARestartAndKeepTheNumeralStyleBesideThem)
{
    TempDir data;
    {
        Driver d(in(data.path));
        d.run("tick 3");
        d.run("tap Englsh_Num"); // Western digits, stored as before
        d.run("tap button_settings");
        pass_gate(d);
        for (auto const* target : { "set_effects", "set_voices", "set_volume_down", "set_volume_down", "set_fullscreen", "set_gate",
                 "set_calm_on", "set_scan_3", "set_scan_2" })
            d.run(std::string("tap ") + target);
        EXPECT_EQ(d.run("fullscreen"), "on");
        // The root hands a change to its listeners at once, while the panel is open.
        EXPECT_EQ(d.root().access(), (sc::app::Access { true, 2000 }));
        d.run("quit");
    }
    Driver d(in(data.path));
    EXPECT_EQ(d.run("fullscreen"), "none");
    d.run("tick");
    EXPECT_EQ(d.run("store"), "ArEn=English Calm=on FullScreen=on Gate=off Scan=2 Sounds=off Voices=off Volume=8");
    EXPECT_EQ(choices_of(d), "effects=false voices=false volume=8 gate=false calm=true scan=2000");
    EXPECT_EQ(d.root().access(), (sc::app::Access { true, 2000 }));
    // Read on the home entry: the host is asked for full screen again, and the gate stays away.
    EXPECT_EQ(d.run("fullscreen"), "on");
    d.run("tap button_settings");
    EXPECT_EQ(d.run("get gate_showing"), "false");
    EXPECT_EQ(d.run("get settings_showing"), "true");
    // The panel shows the stored choices, in the Western style's frame.
    EXPECT_EQ(frame_of(d, "grownUpsSettings"), "frame=2");
    EXPECT_EQ(frame_of(d, "set_effects"), "frame=2");
    EXPECT_EQ(frame_of(d, "set_gate"), "frame=2");
    EXPECT_EQ(frame_of(d, "set_fullscreen"), "frame=1");
    EXPECT_EQ(frame_of(d, "set_volume_level"), "frame=9");
    for (auto const* chosen : { "set_calm_on", "set_scan_2" })
        EXPECT_EQ(frame_of(d, chosen), "frame=1") << chosen;
    for (auto const* other : { "set_calm_off", "set_scan_off", "set_scan_1", "set_scan_3" })
        EXPECT_EQ(frame_of(d, other), "frame=2") << other;
    // Off again: the calm mode and the scan leave the store as a store from before them.
    d.run("tap set_calm_off");
    d.run("tap set_scan_off");
    EXPECT_EQ(d.run("store"), "ArEn=English FullScreen=on Gate=off Sounds=off Voices=off Volume=8");
    EXPECT_EQ(d.root().access(), sc::app::Access {});
    EXPECT_EQ(frame_of(d, "set_calm_off"), "frame=1");
    EXPECT_EQ(frame_of(d, "set_scan_off"), "frame=1");
    EXPECT_TRUE(d.content_defects().empty());
}

TEST(GrownUpSettings, AValueThatIsNoSettingGivesItsDefaultAndTheRestStand)
{
    struct Case {
        char const* key;
        char const* value;
        char const* field;
        char const* expected;
    };
    std::vector<Case> const cases {
        { "Sounds", "maybe", "settings_effects", "true" },
        { "Voices", "", "settings_voices", "true" },
        { "Volume", "11", "settings_volume", "10" },
        { "Volume", "-1", "settings_volume", "10" },
        { "Volume", "5x", "settings_volume", "10" },
        { "Volume", " 5", "settings_volume", "10" },
        { "Gate", "OFF", "settings_gate", "true" },
        { "FullScreen", "1", "settings_fullscreen", "-" },
        { "Calm", "ON", "settings_calm", "false" },
        { "Calm", "true", "settings_calm", "false" },
        { "Scan", "4", "settings_scan_ms", "0" },
        { "Scan", "0", "settings_scan_ms", "0" },
        { "Scan", "1.5", "settings_scan_ms", "0" },
        { "Scan", "2 ", "settings_scan_ms", "0" },
        { "Scan", "1000", "settings_scan_ms", "0" },
    };
    for (auto const& c : cases) {
        TempDir data;
        Driver d(in(data.path));
        sc::StoreData stored { { "ArEn", "English" }, { "Volume", "3" }, { "Sounds", "off" } };
        stored[c.key] = c.value;
        ASSERT_FALSE(d.app().platform().store.save("Rapor0", stored).is_error());
        d.run("tick");
        EXPECT_EQ(d.run(std::string("get ") + c.field), c.expected) << c.key << "=" << c.value;
        if (std::string(c.key) != "Volume") {
            EXPECT_EQ(d.run("get settings_volume"), "3") << c.key;
        }
        if (std::string(c.key) != "Sounds") {
            EXPECT_EQ(d.run("get settings_effects"), "false") << c.key;
        }
        EXPECT_EQ(d.run("get En_OR_Ar"), "false") << c.key;
        EXPECT_EQ(d.run("fullscreen"), "none") << c.key;
    }
}

TEST(GrownUpSettings, AStoreFileThatCannotBeReadGivesEveryDefault)
{
    TempDir data;
    std::ofstream(data.path / "Rapor0.json") << "{ \"ArEn\": \"English\", \"Sounds\": \"off\", ";
    Driver d(in(data.path));
    d.run("tick");
    EXPECT_EQ(choices_of(d), "effects=true voices=true volume=10 gate=true calm=false scan=0");
    EXPECT_EQ(d.run("get En_OR_Ar"), "true");
    d.run("tap button_settings");
    EXPECT_EQ(d.run("get gate_showing"), "true");
}

TEST(GrownUpSettings, TheCuesPlayEverySoundAtTheLoudnessOfItsKind)
{
    struct Case {
        sc::app::SoundLevels levels;
        char const* effect; // the click, as `soundlevels` shows it
        char const* voice;  // the number voice of 3
    };
    std::vector<Case> const cases {
        { { true, true, 10 }, "double_down_click=1", "_3=1" },
        { { false, true, 10 }, "double_down_click=0", "_3=1" },
        { { true, false, 4 }, "double_down_click=0.4", "_3=0" },
        { { true, true, 0 }, "double_down_click=0", "_3=0" },
        { { true, true, 7 }, "double_down_click=0.7", "_3=0.7" },
    };
    for (auto const& c : cases) {
        Driver d;
        d.run("tick");
        d.run("sounds");
        d.root().cues().set_levels(c.levels);
        d.root().cues().sound_double_down_click();
        EXPECT_EQ(d.run("soundlevels"), c.effect);
        d.root().cues().play_number_voice(3);
        EXPECT_EQ(d.run("soundlevels"), c.voice);
        // Silent or not, both were started, as the rules asked.
        EXPECT_EQ(d.run("sounds"), "double_down_click _3");
    }
}

namespace {

// The digit a gate key shows, read from its numeral's frame in either style.
int digit_on(Driver& d, int slot)
{
    auto frame = std::stoi(frame_of(d, "gate_key_" + std::to_string(slot) + "/digit").substr(6));
    return frame > 100 ? frame - 101 : frame - 1;
}

std::string keys_of(Driver& d)
{
    std::string out;
    for (int slot = 0; slot < sc::app::Gate::key_count; ++slot)
        out += std::to_string(digit_on(d, slot));
    return out;
}

}

TEST(Gate, EveryShowingAsksFourDifferentDigitsOnTenShuffledKeys)
{
    Driver d;
    d.run("tick 3");
    std::set<std::string> tasks, orders;
    for (int i = 0; i < 30; ++i) {
        d.run("tap button_settings");
        ASSERT_EQ(d.run("get gate_showing"), "true");
        auto task = d.run("get gate_task");
        auto keys = keys_of(d);
        std::string sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "0123456789") << keys;
        std::set<char> digits;
        for (char c : task)
            if (c != ',')
                digits.insert(c);
        EXPECT_EQ(digits.size(), 4u) << task;
        // The words of the task name those digits, in order.
        auto texts = d.run("texts");
        EXPECT_NE(texts.find("المس الأرقام بالترتيب: "), std::string::npos) << texts;
        tasks.insert(task);
        orders.insert(keys);
        d.run("tap gate_cancel");
    }
    // Drawn anew each time: thirty showings give (nearly) thirty tasks and orders.
    EXPECT_GE(tasks.size(), 25u);
    EXPECT_GE(orders.size(), 25u);
}

TEST(Gate, AWrongTapStartsANewTaskAndOpensNothing)
{
    Driver d;
    d.run("tick 3");
    d.run("tap button_x");
    d.run("tick 10");
    d.run("opened");
    d.run("tap image1Ax");
    d.run("tap $gate_next");
    d.run("tap $gate_next");
    ASSERT_EQ(d.run("get gate_tapped"), "2");
    auto task = d.run("get gate_task");
    auto keys = keys_of(d);
    // The third digit asked for is on one key; any other key is wrong.
    int wanted = task[4] - '0';
    int wrong_slot = 0;
    while (digit_on(d, wrong_slot) == wanted)
        ++wrong_slot;
    d.run("tap gate_key_" + std::to_string(wrong_slot));
    EXPECT_EQ(d.run("get gate_showing"), "true");
    EXPECT_EQ(d.run("get gate_tapped"), "0");
    EXPECT_NE(d.run("get gate_task") + keys_of(d), task + keys);
    EXPECT_EQ(d.run("opened"), "");
    // The faded keys of the first two taps are bright again.
    for (int slot = 0; slot < sc::app::Gate::key_count; ++slot)
        EXPECT_NE(d.run("obj gate_key_" + std::to_string(slot)).find("alpha=1 "), std::string::npos);
    // The new task, read and tapped, opens the link.
    for (int i = 0; i < sc::app::Gate::task_length; ++i)
        d.run("tap $gate_next");
    EXPECT_EQ(d.run("opened"), "https://play.google.com/store/apps/details?id=com.starcount.seafriends");
    EXPECT_TRUE(d.content_defects().empty());
}

// A child who cannot read taps keys at random: 10^5 tries (a try ends at the first wrong tap or a pass) pass about
// one in 10^4 (four digits of ten in order), well below one in a thousand.
TEST(Gate, RandomTappingPassesAboutOneTryInTenThousand)
{
    Driver d;
    d.run("tick 3");
    std::mt19937 child(20);
    std::uniform_int_distribution<int> any_key(0, sc::app::Gate::key_count - 1);
    int const tries = 100000;
    int passed = 0;
    d.run("tap button_settings");
    for (int t = 0; t < tries; ++t) {
        for (int tap = 0;; ++tap) {
            d.run("tap gate_key_" + std::to_string(any_key(child)));
            if (d.run("get gate_showing") == "false") {
                ++passed;
                d.run("tap set_close");
                d.run("tap button_settings");
                break;
            }
            if (d.run("get gate_tapped") == "0")
                break;
        }
    }
    EXPECT_EQ(d.run("get gate_showing"), "true");
    RecordProperty("passes", passed);
    std::printf("random tapping: %d passes in %d tries\n", passed, tries);
    // Poisson with mean 10: 0 .. 30 holds with a chance above 1 - 10^-7.
    EXPECT_LE(passed, 30) << passed << " passes in " << tries << " tries";
    EXPECT_LT(passed * 1000, tries);
    EXPECT_TRUE(d.content_defects().empty());
}

// The interface language a grown-up chooses, with either numeral style: the texts, the numerals and the grown-ups'
// screens' reading direction of all four combinations, through a restart; "as the numerals" follows the home switch.
TEST(GrownUpSettings, TheChosenLanguageGoesWithEitherNumeralStyle)
{
    struct Case {
        char const* style;    // ArEn
        char const* language; // Language
        char const* title;
        char const* home_label; // the home button's numerals
        char const* task_start;
        char const* panel_frame; // 1: right to left
        int key_frame_offset;    // a gate key's numeral frame minus its digit: 1 Arabic-Indic, 101 Western
    };
    std::vector<Case> const cases {
        { "Arabic", "ar", "عدّ النجوم", "١٢٣", "المس الأرقام بالترتيب: ", "frame=1", 1 },
        // An English reader gets Western digits on the gate's keys, whatever the child's numerals.
        { "Arabic", "en", "starcount", "١٢٣", "Tap ", "frame=2", 101 },
        { "English", "ar", "عدّ النجوم", "123", "المس الأرقام بالترتيب: ", "frame=1", 101 },
        { "English", "en", "starcount", "123", "Tap ", "frame=2", 101 },
    };
    for (auto const& c : cases) {
        std::string what = std::string(c.style) + "+" + c.language;
        TempDir data;
        {
            Driver d(in(data.path));
            d.run("tick");
            if (std::string(c.style) == "English")
                d.run("tap Englsh_Num");
            d.run("tap button_settings");
            pass_gate(d);
            d.run(std::string("tap set_language_") + c.language);
            EXPECT_EQ(d.run("get settings_language"), c.language) << what;
            EXPECT_EQ(frame_of(d, "grownUpsSettings"), c.panel_frame) << what;
            EXPECT_EQ(frame_of(d, std::string("set_language_") + c.language), "frame=1") << what;
            EXPECT_EQ(frame_of(d, "set_language_numerals"), "frame=2") << what;
            d.run("quit");
        }
        Driver d(in(data.path));
        d.run("tick");
        EXPECT_NE(d.run("store").find(std::string("Language=") + c.language), std::string::npos) << what;
        EXPECT_EQ(d.run("get interface_language"), c.language) << what;
        // The number voices speak the interface's language (the same names, as long as before).
        EXPECT_EQ(d.audio().language(), c.language) << what;
        auto texts = d.run("texts");
        EXPECT_TRUE(texts.starts_with(std::string(c.title) + " | " + c.home_label)) << what << ": " << texts;
        // The menus speak the language, their numerals keep the style.
        d.run("tap button_1");
        d.run("tick");
        auto menu = d.run("texts");
        EXPECT_NE(menu.find(std::string(c.language) == "ar" ? "الأعداد" : "Numbers"), std::string::npos) << what << ": " << menu;
        d.run("tap button_back");
        d.run("tick");
        d.run("tap button_settings");
        EXPECT_NE(d.run("texts").find(c.task_start), std::string::npos) << what;
        EXPECT_EQ(frame_of(d, "grownUpsGate"), c.panel_frame) << what;
        auto key = std::stoi(frame_of(d, "gate_key_0/digit").substr(6));
        EXPECT_TRUE(key - c.key_frame_offset >= 0 && key - c.key_frame_offset <= 9) << what << ": frame " << key;
        pass_gate(d);
        EXPECT_EQ(frame_of(d, "grownUpsSettings"), c.panel_frame) << what;
        // A chosen language stays when the child flips the numerals on the home screen.
        d.run("tap set_close");
        d.run("tap Englsh_Num");
        EXPECT_EQ(d.run("get interface_language"), c.language) << what;
        // Back to "as the numerals": the language follows the home switch again.
        d.run("tap button_settings");
        pass_gate(d);
        d.run("tap set_language_numerals");
        d.run("tap set_close");
        auto follows = d.run("get En_OR_Ar") == "true" ? "ar" : "en";
        EXPECT_EQ(d.run("get interface_language"), follows) << what;
        d.run("tap Englsh_Num");
        EXPECT_NE(d.run("get interface_language"), follows) << what;
        EXPECT_EQ(d.run("store").find("Language="), std::string::npos) << what;
        EXPECT_TRUE(d.content_defects().empty()) << what;
    }
}
