// SVG path data (the "d" attribute's language) read into a Path.
#pragma once

#include "Path.h"
#include "Result.h"

#include <string_view>

namespace sc {

// Parses SVG path data (M m L l H h V v C c S s Q q T t A a Z z, implicit repeats). Fails, saying at which
// offset and character, on malformed data or on points further than 1e15 from the origin.
Result<Path> parse_svg_path(std::string_view);

}
