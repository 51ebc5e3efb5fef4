// Fuzz target for the settings file's parser: any text gives settings and lines saying what was ignored; a text
// that is not an object yields no settings and exactly one line.
#include "app/desktop/DesktopSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view text(reinterpret_cast<char const*>(data), size);
    std::vector<std::string> problems;
    auto file = sc::app::parse_settings_text(text, "settings.json", problems);
    for (auto const& line : problems)
        if (line.find("settings.json") == std::string::npos)
            std::abort();
    bool whole_file_ignored = !problems.empty() && problems.front().starts_with("ignoring the settings file");
    if (whole_file_ignored && (problems.size() != 1 || !file.texts.empty() || file.fullscreen))
        std::abort();
    return 0;
}
