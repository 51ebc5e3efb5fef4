// Draws a display tree with cairo: the desktop window's frames and the headless PNG screenshots.
#pragma once

#include "Fonts.h"

#include "engine/Damage.h"
#include "engine/DisplayObject.h"
#include "engine/Result.h"
#include "engine/TextField.h"

#include <cairo.h>
#include <memory>
#include <string>

namespace sc {

class Stage;

// A rectangle of device pixels.
struct PixelBox {
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
    bool operator==(PixelBox const&) const = default;
};

// How leaf art (a shape, an outlined text) shown again with the same look is painted.
enum class StillArt {
    // From a bitmap made of it: cheaper, within one level per channel of drawing it; damaged repaints are
    // clipped to their boxes.
    Kept,
    // Drawn afresh each time, so a pixel looks the same whichever frame painted it: for damaged repaints.
    Drawn,
};

// How kept art that moves by a fraction of a device pixel (and is otherwise shown the same) is painted in a
// damaged repaint.
enum class MovingArt {
    // Drawn afresh at its new place.
    Drawn,
    // Its kept bitmap painted at the new place, resampled: nearly free, and a little softer while it moves. Once
    // it stands still its box is repainted exactly (the next take_damage holds it).
    Resampled,
};

struct RendererOptions {
    std::shared_ptr<Fonts> fonts; // null: the fonts in font_folder
    StillArt still_art { StillArt::Kept };
    std::string font_folder {}; // empty: Fonts::standard() (the fonts beside the default content)
    MovingArt moving_art { MovingArt::Drawn };
};

class Renderer {
public:
    // Uses Fonts::standard().
    Renderer();
    explicit Renderer(std::shared_ptr<Fonts>);
    explicit Renderer(RendererOptions);
    // The device pixels painted from resampled bitmaps and not painted exactly since (they may differ from a full
    // render).
    std::vector<PixelBox> const& resampled_pixels() const;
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
    // Repaints only the damaged part of the previous picture on the context, in boxes of whole device pixels
    // around the damaged rectangles (the rest is left as it is). With StillArt::Drawn, on an image surface
    // without a device offset, exactly what a full render draws there; with StillArt::Kept (or on another
    // surface) the boxes are drawn clipped, to within cairo's rounding at their edges, at a cost that follows
    // their area. The damage must have been taken (take_damage) from the tree as it stands: objects whose
    // painted box lies outside it are not drawn at all.
    void render(DisplayObject& root, cairo_t*, double scale, Color background, Damage const&);
    // The device pixels that render() with this damage repaints, on top of the context's current transform:
    // boxes around the damaged rectangles (overlapping ones merged), top to bottom.
    std::vector<PixelBox> damaged_pixels(Damage const&, cairo_t*, double scale) const;

    // The stage's damage since the last call, with text and art measured where their ink falls, and, once the
    // stage has ticked since, the boxes of art painted resampled (MovingArt::Resampled), to be painted exactly.
    Damage take_damage(Stage&);
    // Whether art painted resampled waits to be painted exactly: a host that stops ticking when nothing moves
    // ticks once more while this holds.
    bool has_pending_damage() const;
    // Whether take_damage would now hold those boxes even without a change on the stage.
    bool has_damage_due(Stage const&) const;
    // Where a leaf object's pixels can fall, in its own coordinates.
    Rect ink_bounds(DisplayObject const&);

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
        int underlaid { 0 };       // units not drawn, as the kept picture of the lowest still ones holds them
        int resampled { 0 };       // kept bitmaps of moving art painted resampled
        int coarse { 0 };          // big moving groups made at half resolution
    };
    FrameCounts const& last_frame() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
