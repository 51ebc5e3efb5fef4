// Draws a display tree with cairo: the desktop window's frames and the headless PNG screenshots.
#pragma once

#include "Fonts.h"

#include "engine/DisplayObject.h"
#include "engine/Result.h"
#include "engine/TextField.h"

#include <cairo.h>
#include <memory>
#include <string>

namespace sc {

class Renderer {
public:
    // Uses the fonts at the standard locations.
    Renderer();
    explicit Renderer(std::shared_ptr<Fonts>);
    ~Renderer();
    Renderer(Renderer const&) = delete;
    Renderer& operator=(Renderer const&) = delete;

    // The stage in logical units (800 x 480 unless set).
    void set_stage_size(double width, double height);
    double stage_width() const;
    double stage_height() const;

    // Draws the stage at `scale` device pixels per logical unit, on top of the context's current transform
    // (a window adds its letterbox offset first). The stage rectangle is filled with the background and
    // nothing is drawn outside it.
    void render(DisplayObject& root, cairo_t*, double scale, Color background);
    // Renders the stage into a PNG file of (stage size x scale) pixels.
    ErrorOr write_png(DisplayObject& root, Color background, std::string const& path, double scale = 1);

    // The laid-out text's line boxes, in the field's own coordinates (empty for no text).
    Rect measure_text(TextField const&);

    // What the last frame did, for tests and benchmarks.
    struct FrameCounts {
        int groups { 0 };          // alpha groups pushed
        int cached_painted { 0 };  // cached bitmaps painted
        int cached_rendered { 0 }; // cached bitmaps (re)made
        int text_layouts { 0 };    // text fields laid out afresh
    };
    FrameCounts const& last_frame() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
