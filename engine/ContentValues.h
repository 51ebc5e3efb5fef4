// Readers of the content's JSON values (bounded numbers, frames, colours, paints, art, texts, placed properties),
// shared by the loader's files: each returns what it read or an error naming where in the content it stands.
#pragma once

#include "Content.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sc::content {

using json = nlohmann::json;

// Bounds that keep every number of the content far from what its types can hold, so that no sum, product or
// conversion of them can overflow: coordinates and sizes in points, frames of a timeline, nesting of files.
inline constexpr double max_magnitude = 1e7;
inline constexpr int max_frames = 1'000'000;
inline constexpr double max_stage_side = 16384;
inline constexpr int max_fps = 240;
inline constexpr double max_sound_seconds = 3600;
inline constexpr double max_text_size = 1000;
inline constexpr int max_include_depth = 16;
inline constexpr size_t max_nesting = 100;
inline constexpr uint64_t max_content_file_bytes = 32 * 1024 * 1024;
// Bounds of what a piece of content may ask for, far above what the app's own content uses (JSON nested 10
// deep, gradients of three stops, texts of 48 bytes, 129 objects for its largest clip) and far below what would
// exhaust the stack or take seconds and gigabytes at the first frame.
inline constexpr size_t max_json_depth = 200;
inline constexpr size_t max_gradient_stops = 256;
inline constexpr size_t max_text_bytes = 10'000;
inline constexpr uint64_t max_objects = 50'000;

// The error of a piece of content: where it stands, then what is wrong with it.
Error fail(std::string const& where, std::string const& what);

// How deep arrays and objects nest in JSON text, counting no further than `stop_after` (the text need not be
// valid JSON: what is not is the parser's to refuse).
size_t json_depth(std::string_view text, size_t stop_after);

// A name of a file that lies inside the content folder (not empty, not absolute, no "..").
bool is_inner_file_name(std::string const&);

// A text the content shows, within the bound.
ErrorOr check_text_size(std::string const& text, std::string const& where);

Result<std::string> str(json const& j, char const* key, std::string const& where, std::string def = {});
Result<double> num(json const& j, std::string const& where, char const* what);
Result<double> ranged(json const& j, std::string const& where, char const* what, double low, double high);
Result<std::optional<double>> opt_num(json const& j, char const* key, std::string const& where);
Result<std::optional<bool>> opt_flag(json const& j, char const* key, std::string const& where);
Result<int> integer(json const& j, std::string const& where, char const* what);
// A frame number (or count) of a timeline: 1 to max_frames.
Result<int> frame_number(json const& j, std::string const& where, char const* what);
Result<Color> color(json const& j, std::string const& where);
Result<std::set<int>> frame_set(json const& j, char const* key, std::string const& where);

Result<ArtRef> art_list(json const& j, std::string const& where);
Result<TextDef> text_def(json const& j, std::string const& where);
Result<PlacedProps> props(json const& j, std::string const& where);
Result<Value> table_cell(json const& v, std::string const& where);

}
