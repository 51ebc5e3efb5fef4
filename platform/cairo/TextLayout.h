// Lays a text field out in its box: lines, script runs with their faces, shaping, bidi order, wrap, alignment.
#pragma once

#include "Fonts.h"

#include "engine/Geometry.h"
#include "engine/TextField.h"

#include <cairo.h>
#include <vector>

namespace sc {

// One shaped piece of a line: a face, a size and a colour, glyphs placed in the field's coordinates.
struct GlyphRun {
    FontFace const* face { nullptr };
    double size { 24 };
    Color color;
    std::vector<cairo_glyph_t> glyphs;
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    // Stand-ins for characters no font could draw (no font file found): outlined boxes, in the run colour.
    struct MissingGlyph {
        Rect box;
        Color color;
    };
    std::vector<MissingGlyph> missing;
    // The line boxes together (advance widths, ascent to descent), in the field's coordinates.
    Rect logical;
    // Where ink can fall: the glyphs' outline boxes widened for outlines and antialiasing (empty when no glyph shows).
    Rect ink;
};

TextLayout layout_text(TextField const&, Fonts const&);

}
