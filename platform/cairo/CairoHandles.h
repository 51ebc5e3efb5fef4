// Owned cairo handles: each frees itself with cairo's own function when it goes.
#pragma once

#include "engine/Owned.h"

#include <cairo.h>

namespace sc {

using CairoContext = Owned<cairo_t, cairo_destroy>;
using CairoSurface = Owned<cairo_surface_t, cairo_surface_destroy>;
using CairoPattern = Owned<cairo_pattern_t, cairo_pattern_destroy>;
using CairoFontFace = Owned<cairo_font_face_t, cairo_font_face_destroy>;
using CairoFontOptions = Owned<cairo_font_options_t, cairo_font_options_destroy>;

}
