// The desktop app's settings: command line, then environment, then the settings file, then defaults.
#pragma once

#include "engine/Result.h"
#include "spine/Settings.h"

#include <string>

namespace sc::app {

struct DesktopSettings {
    Settings app;
    std::string data_dir;
    std::string assets;
    bool fullscreen { false };
    bool debug_log { false };
    // Developer options: where to write what the window shows (on F12, and once after `capture_after_ticks`
    // ticks when that is above 0).
    std::string capture_file;
    int capture_after_ticks { 0 };
};

// Parses argv (and STARCOUNT_* variables, and $XDG_CONFIG_HOME/starcount/settings.json or --settings FILE).
// Returns an exit code when the program should stop at once (--help, bad arguments), else the settings.
Result<DesktopSettings> read_desktop_settings(int argc, char** argv, int& exit_code);

}
