// Writing a picture to a PNG file that appears whole.
#pragma once

#include "engine/Result.h"

#include <cairo.h>
#include <string>

namespace sc {

// Writes the picture into a file of its own beside `path`, then renames it over `path`: a reader, or another writer
// of the same path, never sees part of a picture.
ErrorOr write_png_file(cairo_surface_t* picture, std::string const& path);

}
