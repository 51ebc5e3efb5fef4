// The desktop app's settings: command line, then environment, then the settings file, then defaults.
#pragma once

#include "engine/Result.h"
#include "spine/Settings.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sc::app {

// How frames reach the screen: copied into the window's own surface (no GPU stack is loaded), or through an SDL
// renderer, which opens OpenGL where it can (for machines with a real GPU; opt-in).
enum class Presentation { WindowSurface, Renderer };

struct DesktopSettings {
    Settings app;
    std::string data_dir;
    std::string assets;
    bool fullscreen { false };
    // Whether the command line or the environment chose `fullscreen`: then the grown-ups' setting does not change it.
    bool fullscreen_fixed { false };
    Presentation presentation { Presentation::WindowSurface };
    // "none": no advertising service (the desktop has none), "sim": the simulated service's placeholders.
    std::string ads { "none" };
    bool debug_log { false };
    // Developer options: where to write what the window shows (on F12, and once after `capture_after_ticks`
    // ticks when that is above 0).
    std::string capture_file;
    int capture_after_ticks { 0 };
    // Names of fields (separated by spaces) whose values, with the frame line, each capture's log line reports.
    std::string capture_fields;
    // Developer option: play the content on a plain timeline with no app code (content and window tests).
    bool bare { false };
};

// What a settings file gives: the known keys whose values have the right kind.
struct SettingsFile {
    std::map<std::string, std::string> texts;
    std::optional<bool> fullscreen;
};

// The settings of a settings file's text; one line in `problems` for the file when it is not a JSON object
// (naming why: not UTF-8, not JSON), and one for every key that is unknown or whose value has the wrong kind.
SettingsFile parse_settings_text(std::string_view text, std::string const& path, std::vector<std::string>& problems);
// The settings file at a path, read only when it is a regular file of at most 64 KB; nothing when it is missing.
SettingsFile read_settings_file(std::string const& path, std::vector<std::string>& problems);

// Parses argv (and STARCOUNT_* variables, and $XDG_CONFIG_HOME/starcount/settings.json or --settings FILE).
// Returns an exit code when the program should stop at once (--help, bad arguments), else the settings.
Result<DesktopSettings> read_desktop_settings(int argc, char** argv, int& exit_code);

}
