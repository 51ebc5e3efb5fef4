// The table of sound assets (sounds.json: {"sounds": {NAME: {"file": PATH, "duration": SECONDS}}}), from which
// the audio backends learn each sound's file and length.
#pragma once

#include "engine/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sc {

struct SoundEntry {
    std::string file; // relative to the content folder, never leaving it
    double duration { 0 }; // seconds
};

using SoundTable = std::map<std::string, SoundEntry>;

Result<SoundTable> parse_sound_table(std::string_view json_text);

// Seconds by name, for the virtual clock and the silent fallback.
std::map<std::string, double> sound_durations(SoundTable const& table);
// Files by name, resolved against the content folder.
std::map<std::string, std::filesystem::path> sound_files(SoundTable const& table, std::filesystem::path const& content_folder);

}
