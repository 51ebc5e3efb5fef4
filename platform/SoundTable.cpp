// Reading the table of sound assets.
#include "platform/SoundTable.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace sc {

// Turns JSON text into a checked table, from which two helpers derive maps of lengths and of files
// by name. parse_sound_table stops at the first bad entry with an error naming the sound, so a
// caller gets the whole table or none of it. The path check reads only the text and never the
// disk: a ".." component is refused wherever it stands, so "a/../b" fails while "a..b" passes.
static bool is_safe_relative_path(std::string const& file)
{
    if (file.empty() || file.find('\0') != std::string::npos || file.find('\\') != std::string::npos)
        return false;
    std::filesystem::path path(file);
    if (path.is_absolute() || path.has_root_name())
        return false;
    for (auto const& part : path) {
        if (part == "..")
            return false;
    }
    return true;
}

Result<SoundTable> parse_sound_table(std::string_view json_text)
{
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    auto json = nlohmann::json::parse(json_text, nullptr, false);
    if (json.is_discarded())
        return Error { "the sound table is not valid JSON" };
    if (!json.is_object() || !json.contains("sounds") || !json["sounds"].is_object())
        return Error { "the sound table has no \"sounds\" object" };
    SoundTable table;
    for (auto const& [name, entry] : json["sounds"].items()) {
        if (!entry.is_object())
            return Error { "sound " + name + ": not an object" };
        auto file = entry.find("file");
        auto duration = entry.find("duration");
        if (file == entry.end() || !file->is_string())
            return Error { "sound " + name + ": no \"file\" text" };
        if (duration == entry.end() || !duration->is_number())
            return Error { "sound " + name + ": no \"duration\" number" };
        SoundEntry sound { file->get<std::string>(), duration->get<double>() };
        if (!is_safe_relative_path(sound.file))
            return Error { "sound " + name + ": file \"" + sound.file + "\" is not inside the content folder" };
        // Zero is refused and exactly 600 is accepted; the finiteness test also catches NaN, which
        // would slip through both comparisons.
        if (!std::isfinite(sound.duration) || sound.duration <= 0 || sound.duration > 600)
            return Error { "sound " + name + ": duration out of range" };
        table[name] = std::move(sound);
    }
    return table;
}

std::map<std::string, double> sound_durations(SoundTable const& table)
{
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : table)
        durations[name] = sound.duration;
    return durations;
}

// Relies on the paths being relative, as parse_sound_table ensures: joining an absolute path with
// / would discard the content folder.
std::map<std::string, std::filesystem::path> sound_files(SoundTable const& table, std::filesystem::path const& content_folder)
{
    std::map<std::string, std::filesystem::path> files;
    for (auto const& [name, sound] : table)
        files[name] = content_folder / sound.file;
    return files;
}

}
