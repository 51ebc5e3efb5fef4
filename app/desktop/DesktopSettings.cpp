// Reading the desktop settings from the command line, the environment and the settings file.
#include "app/desktop/DesktopSettings.h"

#include "engine/Files.h"
#include "engine/Utf8.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

namespace sc::app {

namespace fs = std::filesystem;

namespace {

// The keys of the settings file whose values are texts, in the order of the command-line options below.
constexpr char const* text_keys[] = { "promo_base", "store_host", "developer_id", "banner_unit_id", "interstitial_unit_id", "data_dir", "assets", "ads" };
// The size limit that read_settings_file passes on, 65536 bytes.
constexpr uint64_t max_settings_bytes = 64 * 1024;

}

// Never fails as a whole: every complaint is appended to `problems`, which may already hold lines.
// An unreadable text gives an empty result, as if there were no file, while a bad key costs only
// itself. For example {"ads": "sim", "fullscreen": 1} gives texts["ads"] = "sim", leaves
// fullscreen unset and adds one line.
SettingsFile parse_settings_text(std::string_view text, std::string const& path, std::vector<std::string>& problems)
{
    SettingsFile out;
    auto ignore_file = [&](std::string const& why) { problems.push_back("ignoring the settings file " + path + ": " + why); };
    // The test is whether an offset came back, not its value, so a bad first byte (offset 0) is
    // caught too.
    if (auto at = invalid_utf8_at(text)) {
        ignore_file("not valid UTF-8 (byte " + std::to_string(*at) + ")");
        return out;
    }
    nlohmann::json json;
    // parse_error derives from nlohmann's general exception, so it has to be caught first; the
    // other way round, the byte position would never be reported.
    try {
        json = nlohmann::json::parse(text);
    } catch (nlohmann::json::parse_error const& e) {
        ignore_file("not valid JSON (byte " + std::to_string(e.byte) + ")");
        return out;
    } catch (nlohmann::json::exception const&) {
        // A number beyond what a double holds.
        ignore_file("not valid JSON (a number out of range)");
        return out;
    }
    // Valid JSON can also be a bare number or an array, and items() on an array would hand its
    // indices out as keys.
    if (!json.is_object()) {
        ignore_file("not a JSON object");
        return out;
    }
    // nlohmann keeps an object's keys sorted, so problems come out in key order, not in file
    // order. Of a key written twice, the last value counts.
    for (auto const& item : json.items()) {
        std::string const& key = item.key();
        auto const& value = item.value();
        auto ignore_key = [&](std::string const& why) { problems.push_back("settings file " + path + ": ignoring \"" + key + "\": " + why); };
        if (key == "fullscreen") {
            if (value.is_boolean())
                out.fullscreen = value.get<bool>();
            else
                ignore_key("it must be true or false");
        } else if (std::find(std::begin(text_keys), std::end(text_keys), key) != std::end(text_keys)) {
            if (value.is_string())
                out.texts[key] = value.get<std::string>();
            else
                ignore_key("it must be a text");
        } else {
            ignore_key("not a setting");
        }
    }
    return out;
}

SettingsFile read_settings_file(std::string const& path, std::vector<std::string>& problems)
{
    // Three outcomes: an error becomes a problem line, a result holding no text gives empty
    // settings silently, and a text is parsed.
    auto text = read_regular_file(path, max_settings_bytes);
    if (text.is_error()) {
        problems.push_back("ignoring the settings file " + text.error());
        return {};
    }
    if (!text.value())
        return {};
    return parse_settings_text(*text.value(), path, problems);
}

static fs::path default_settings_file()
{
    // Only an absolute XDG_CONFIG_HOME counts. A relative one such as "conf" is passed over for
    // HOME, so the file would not depend on the working directory.
    if (char const* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "starcount" / "settings.json";
    if (char const* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "starcount" / "settings.json";
    // With neither variable usable the path is empty, which read_desktop_settings takes as no file
    // to read.
    return {};
}

// Registers the options, parses argv, then reads the file and merges the sources. The file has to
// wait for the parse because --settings may name another one.
Result<DesktopSettings> read_desktop_settings(int argc, char** argv, int& exit_code)
{
    // Stays -1 when settings are returned; only a stopped parse replaces it.
    exit_code = -1;
    DesktopSettings s;
    // One row ties a setting's flag, variable and file key to the field they fill. The targets
    // point into `s`, so `s` must stay in place until the merge is done.
    struct Option {
        char const* flag;
        char const* env;
        char const* key;
        std::string* target;
        char const* help;
    };
    // One slot for each row of `options`, matched by index: a new row needs a larger array, and
    // its key must also be in text_keys or the file's value is refused. An optional tells an
    // option that was not given from one that was.
    std::optional<std::string> cli_values[8];
    std::vector<Option> options = {
        { "--promo-base", "STARCOUNT_PROMO_BASE", "promo_base", &s.app.promo_base, "base address of the promotion server (default: the bundled sample files)" },
        { "--store-host", "STARCOUNT_STORE_HOST", "store_host", &s.app.store_host, "web host of the app store for the developer page" },
        { "--developer-id", "STARCOUNT_DEVELOPER_ID", "developer_id", &s.app.developer_id, "the maker's developer id on the store" },
        { "--banner-unit", "STARCOUNT_BANNER_UNIT", "banner_unit_id", &s.app.banner_unit_id, "ad-unit id of the banner" },
        { "--interstitial-unit", "STARCOUNT_INTERSTITIAL_UNIT", "interstitial_unit_id", &s.app.interstitial_unit_id, "ad-unit id of the full-screen advert" },
        { "--data-dir", "STARCOUNT_DATA_DIR", "data_dir", &s.data_dir, "where the numeral style and the log are kept (default: $XDG_DATA_HOME/starcount)" },
        { "--assets", "STARCOUNT_ASSETS", "assets", &s.assets, "the content folder (default: the installed one)" },
        { "--ads", "STARCOUNT_ADS", "ads", &s.ads, "none: no advertising service (no desktop service exists), or sim: its simulated placeholders (default: none)" },
    };
    CLI::App cli { "starcount: a learning app for young children (numbers, counting, sums, writing).\n"
                   "Settings come from the command line, then STARCOUNT_* environment variables, then the settings file\n"
                   "(JSON with the keys promo_base, store_host, developer_id, banner_unit_id, interstitial_unit_id,\n"
                   "data_dir, assets, ads, fullscreen), then defaults that work offline.\n"
                   "Use --headless for the scriptable driver without a window (see --headless --help)." };
    for (size_t i = 0; i < options.size(); ++i)
        cli.add_option(options[i].flag, cli_values[i], std::string(options[i].help) + " [env " + options[i].env + "]");
    // --windowed is the negated name of the same flag and stores false, so it can overrule a true
    // from the environment or the file.
    std::optional<bool> fullscreen_flag;
    // CLI11 gives the flag a value even when it is absent: whether it was given is the option's count.
    auto* fullscreen_option = cli.add_flag("--fullscreen,!--windowed", fullscreen_flag, "start full screen (F11 toggles) [env STARCOUNT_FULLSCREEN=1]");
    bool gpu_flag = false;
    cli.add_flag("--gpu", gpu_flag, "present frames through SDL's renderer, on the GPU where there is one [env STARCOUNT_GPU=1]");
    cli.add_flag("--debug", s.debug_log, "write debug lines to standard error instead of the log file");
    std::string settings_file = default_settings_file().string();
    cli.add_option("--settings", settings_file, "the settings file");
    cli.add_option("--capture", s.capture_file, "write what the window shows to FILE (PNG) when F12 is pressed")
        ->type_name("FILE")
        ->group("Developer options");
    cli.add_flag("--bare", s.bare, "play the content on a plain timeline with no app code (content and window tests)")
        ->group("Developer options");
    // At 30 ticks a second, 90 means three seconds in. Given without --capture, it is a parse
    // error.
    cli.add_option("--capture-after", s.capture_after_ticks, "also write the --capture picture once, after N ticks (30 a second)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber)
        ->needs("--capture")
        ->group("Developer options");
    cli.add_option("--capture-fields", s.capture_fields, "with each --capture picture, log the frame and these fields as the driver reads them")
        ->type_name("NAMES")
        ->needs("--capture")
        ->group("Developer options");
    cli.footer("Developer: with STARCOUNT_REPORT_FIRST_FRAME=1 the app prints how long after its start the first frame\n"
               "was shown on the screen.");
    // CLI11 reports --help by throwing as well; exit() prints the help or the error and returns
    // the status, 0 for help.
    try {
        cli.parse(argc, argv);
    } catch (CLI::ParseError const& e) {
        exit_code = cli.exit(e);
        return Error { "arguments" };
    }

    std::vector<std::string> problems;
    SettingsFile file = settings_file.empty() ? SettingsFile {} : read_settings_file(settings_file, problems);
    for (auto const& line : problems)
        std::cerr << "starcount: " << line << std::endl;
    // Each setting is decided on its own, and the first source that has it wins. With
    // STARCOUNT_ADS=sim and "ads": "none" in the file, the result is sim. An empty variable counts
    // as unset; with no source, the field keeps its default.
    for (size_t i = 0; i < options.size(); ++i) {
        auto const& o = options[i];
        if (cli_values[i])
            *o.target = *cli_values[i];
        else if (char const* env = std::getenv(o.env); env && *env)
            *o.target = env;
        else if (auto it = file.texts.find(o.key); it != file.texts.end())
            *o.target = it->second;
    }
    // The command line and the environment also set fullscreen_fixed, even when they choose a
    // window: STARCOUNT_FULLSCREEN=0 gives false and fixed. The file's value is only a starting
    // point that the grown-ups' setting can still change.
    if (fullscreen_flag && fullscreen_option->count() > 0) {
        s.fullscreen = *fullscreen_flag;
        s.fullscreen_fixed = true;
    } else if (char const* env = std::getenv("STARCOUNT_FULLSCREEN"); env && *env) {
        s.fullscreen = std::string(env) == "1" || std::string(env) == "true";
        s.fullscreen_fixed = true;
    } else if (file.fullscreen) {
        s.fullscreen = *file.fullscreen;
    }
    // Either source can only switch the renderer on: STARCOUNT_GPU=0 does not undo --gpu. The
    // settings file has no key for it.
    char const* gpu_env = std::getenv("STARCOUNT_GPU");
    if (gpu_flag || (gpu_env && (std::string(gpu_env) == "1" || std::string(gpu_env) == "true")))
        s.presentation = Presentation::Renderer;
    // Checked after the merge, so one test covers all the sources and callers only ever see none
    // or sim.
    if (s.ads != "none" && s.ads != "sim") {
        std::cerr << "starcount: ignoring the advertising setting \"" << s.ads << "\": it must be none or sim" << std::endl;
        s.ads = "none";
    }
    return s;
}

}
