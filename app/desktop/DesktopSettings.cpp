// Reading the desktop settings from the command line, the environment and the settings file.
#include "app/desktop/DesktopSettings.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace sc::app {

namespace fs = std::filesystem;

static fs::path default_settings_file()
{
    if (char const* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "starcount" / "settings.json";
    if (char const* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "starcount" / "settings.json";
    return {};
}

Result<DesktopSettings> read_desktop_settings(int argc, char** argv, int& exit_code)
{
    exit_code = -1;
    DesktopSettings s;
    struct Option {
        char const* flag;
        char const* env;
        char const* key;
        std::string* target;
        char const* help;
    };
    std::optional<std::string> cli_values[7];
    std::vector<Option> options = {
        { "--promo-base", "STARCOUNT_PROMO_BASE", "promo_base", &s.app.promo_base, "base address of the promotion server (default: the bundled sample files)" },
        { "--store-host", "STARCOUNT_STORE_HOST", "store_host", &s.app.store_host, "web host of the app store for the developer page" },
        { "--developer-id", "STARCOUNT_DEVELOPER_ID", "developer_id", &s.app.developer_id, "the maker's developer id on the store" },
        { "--banner-unit", "STARCOUNT_BANNER_UNIT", "banner_unit_id", &s.app.banner_unit_id, "ad-unit id of the banner" },
        { "--interstitial-unit", "STARCOUNT_INTERSTITIAL_UNIT", "interstitial_unit_id", &s.app.interstitial_unit_id, "ad-unit id of the full-screen advert" },
        { "--data-dir", "STARCOUNT_DATA_DIR", "data_dir", &s.data_dir, "where the numeral style and the log are kept (default: $XDG_DATA_HOME/starcount)" },
        { "--assets", "STARCOUNT_ASSETS", "assets", &s.assets, "the content folder (default: the installed one)" },
    };
    CLI::App cli { "starcount: a learning app for young children (numbers, counting, sums, writing).\n"
                   "Settings come from the command line, then STARCOUNT_* environment variables, then the settings file\n"
                   "(JSON with the keys promo_base, store_host, developer_id, banner_unit_id, interstitial_unit_id,\n"
                   "data_dir, assets, fullscreen), then defaults that work offline.\n"
                   "Use --headless for the scriptable driver without a window (see --headless --help)." };
    for (size_t i = 0; i < options.size(); ++i)
        cli.add_option(options[i].flag, cli_values[i], std::string(options[i].help) + " [env " + options[i].env + "]");
    std::optional<bool> fullscreen_flag;
    cli.add_flag("--fullscreen,!--windowed", fullscreen_flag, "start full screen (F11 toggles) [env STARCOUNT_FULLSCREEN=1]");
    cli.add_flag("--debug", s.debug_log, "write debug lines to standard error instead of the log file");
    std::string settings_file = default_settings_file().string();
    cli.add_option("--settings", settings_file, "the settings file");
    cli.add_option("--capture", s.capture_file, "write what the window shows to FILE (PNG) when F12 is pressed")
        ->type_name("FILE")
        ->group("Developer options");
    cli.add_option("--capture-after", s.capture_after_ticks, "also write the --capture picture once, after N ticks (30 a second)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber)
        ->needs("--capture")
        ->group("Developer options");
    cli.footer("Developer: with STARCOUNT_REPORT_FIRST_FRAME=1 the app prints how long after its start the first frame\n"
               "was shown on the screen.");
    try {
        cli.parse(argc, argv);
    } catch (CLI::ParseError const& e) {
        exit_code = cli.exit(e);
        return Error { "arguments" };
    }

    nlohmann::json file = nlohmann::json::object();
    if (!settings_file.empty() && fs::exists(settings_file)) {
        std::ifstream in(settings_file);
        file = nlohmann::json::parse(in, nullptr, false);
        if (file.is_discarded() || !file.is_object()) {
            std::cerr << "starcount: ignoring the settings file " << settings_file << ": not a JSON object" << std::endl;
            file = nlohmann::json::object();
        }
    }
    for (size_t i = 0; i < options.size(); ++i) {
        auto const& o = options[i];
        if (cli_values[i])
            *o.target = *cli_values[i];
        else if (char const* env = std::getenv(o.env); env && *env)
            *o.target = env;
        else if (file.contains(o.key) && file[o.key].is_string())
            *o.target = file[o.key].get<std::string>();
    }
    if (fullscreen_flag)
        s.fullscreen = *fullscreen_flag;
    else if (char const* env = std::getenv("STARCOUNT_FULLSCREEN"); env && *env)
        s.fullscreen = std::string(env) == "1" || std::string(env) == "true";
    else if (file.contains("fullscreen") && file["fullscreen"].is_boolean())
        s.fullscreen = file["fullscreen"].get<bool>();
    return s;
}

}
