// The grown-ups' settings and what the host can and cannot do: a host without full screen shows no row for it, and
// a change the store refuses (the numeral style or a setting) is shown in the settings once instead of being lost
// without a word.
#include "app/driver/Driver.h"
#include "platform/headless/RecordingAppControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using sc::app::Driver;
using sc::app::DriverOptions;

namespace {

namespace fs = std::filesystem;

std::string visible_of(Driver& d, std::string const& target)
{
    auto line = d.run("obj " + target);
    return line.substr(0, line.find(' '));
}

DriverOptions gate_off(fs::path const& dir = {})
{
    DriverOptions options;
    options.gate = sc::app::GateSwitch::Off;
    if (!dir.empty())
        options.data_dir = dir.string();
    return options;
}

char const* const fullscreen_row[] = { "set_fullscreen", "set_fullscreen_icon", "set_fullscreen_caption", "set_fullscreen_row" };

}

TEST(HostSettings, AHostWithoutFullScreenShowsNoRowForIt)
{
    for (bool can : { true, false }) {
        for (char const* style : { "arabic", "western" }) {
            Driver d(gate_off());
            d.headless().app_control.set_can_fullscreen(can);
            d.run("tick 3");
            if (std::string(style) == "western")
                d.run("tap Englsh_Num");
            d.run("tap button_settings");
            ASSERT_EQ(d.run("get settings_showing"), "true");
            for (char const* name : fullscreen_row)
                EXPECT_EQ(visible_of(d, name), can ? "visible=true" : "visible=false") << name << " " << style;
            // The other rows stay.
            EXPECT_EQ(visible_of(d, "set_gate"), "visible=true") << style;
            EXPECT_TRUE(d.content_defects().empty());
        }
    }
}

TEST(HostSettings, AChangeTheStoreRefusesIsShownInTheSettingsOnce)
{
    struct Case {
        char const* what;
        std::vector<char const*> change; // a change made while the store refuses every write
        bool in_panel;                    // made with the settings open
    };
    std::vector<Case> const cases {
        { "the numeral style", { "tap Englsh_Num" }, false },
        { "a setting", { "tap button_settings", "tap set_effects" }, true },
    };
    for (auto const& c : cases) {
        auto dir = fs::temp_directory_path() / ("starcount-host-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Driver d(gate_off(dir));
        d.run("tick 3");
        d.run("tap button_settings");
        EXPECT_EQ(visible_of(d, "set_not_saved"), "visible=false") << c.what << ": before any refusal";
        d.run("tap set_close");
        // The data folder turns into a file: no save can land (as a full disk or a full localStorage).
        fs::remove_all(dir);
        std::ofstream(dir) << "not a folder";
        for (auto const* line : c.change)
            d.run(line);
        if (c.in_panel) {
            EXPECT_EQ(visible_of(d, "set_not_saved"), "visible=true") << c.what << ": not shown at once";
            d.run("tap set_close");
        }
        if (!c.in_panel) {
            d.run("tap button_settings");
            EXPECT_EQ(visible_of(d, "set_not_saved"), "visible=true") << c.what << ": not shown";
            d.run("tap set_close");
        }
        // Once seen, the note goes; the next refusal brings it back.
        d.run("tap button_settings");
        EXPECT_EQ(visible_of(d, "set_not_saved"), "visible=false") << c.what << ": shown twice";
        d.run("tap set_voices");
        EXPECT_EQ(visible_of(d, "set_not_saved"), "visible=true") << c.what << ": a second refusal";
        EXPECT_TRUE(d.content_defects().empty());
        fs::remove_all(dir);
    }
}
