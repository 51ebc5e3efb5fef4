// The driver options a test script's first line "# options: ..." gives, for the tests that play every script
// through the driver's C++ API.
#pragma once

#include "app/driver/Driver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sc::app::testing {

// Every driver script under tests/scripts, in name order.
inline std::vector<std::filesystem::path> driver_scripts()
{
    std::vector<std::filesystem::path> found;
    for (auto const& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(STARCOUNT_TEST_DATA) / "scripts"))
        if (e.path().extension() == ".sc")
            found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The options of a script; none, and the first option not understood in `unknown`, when the line holds another.
inline std::optional<DriverOptions> script_options(std::filesystem::path const& script, std::string& unknown)
{
    DriverOptions options;
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    std::string const prefix = "# options:";
    if (first.rfind(prefix, 0) != 0)
        return options;
    std::istringstream words_in(first.substr(prefix.size()));
    std::vector<std::string> words { std::istream_iterator<std::string>(words_in), {} };
    for (size_t i = 0; i < words.size(); ++i) {
        auto const& w = words[i];
        std::string value = i + 1 < words.size() ? words[i + 1] : std::string();
        if (w == "--ads" && (value == "none" || value == "sim"))
            options.ads = value == "sim";
        else if (w == "--gate" && (value == "on" || value == "off"))
            options.gate = value == "off" ? GateSwitch::Off : GateSwitch::AsSet;
        else if (w == "--scale" && !value.empty())
            options.screenshot_scale = std::stod(value);
        else if (w == "--assets" && !value.empty())
            options.assets = value.rfind("@TESTS@", 0) == 0 ? std::string(STARCOUNT_TEST_DATA) + value.substr(7) : value;
        else if (w == "--bare") {
            options.bare = true;
            continue;
        } else {
            unknown = w;
            return std::nullopt;
        }
        ++i;
    }
    return options;
}

}
