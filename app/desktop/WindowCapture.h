// Writing what a window shows to a PNG file (a developer option, used by the window tests).
#pragma once

#include "engine/Result.h"

#include <cairo.h>
#include <string>

namespace sc::app {

// Writes the window's picture (the cairo image it was drawn into, after the frame is drawn) as an RGB PNG. The
// file appears complete or not at all: it is written beside the target and renamed.
ErrorOr capture_picture(cairo_surface_t* picture, std::string const& path);

}
