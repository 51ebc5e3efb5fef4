// Test helpers for the renderer: an image surface to render into, pixel reads, and reference comparison.
#pragma once

#include "engine/Art.h"
#include "engine/Shape.h"
#include "platform/cairo/Renderer.h"

#include <cairo.h>
#include <string>

namespace sc::test {

struct Rgba {
    int r { 0 }, g { 0 }, b { 0 }, a { 0 };
};

// An 800 x 480 stage rendered at some scale into an ARGB image.
class Canvas {
public:
    explicit Canvas(double scale = 1);
    ~Canvas();
    Canvas(Canvas const&) = delete;
    Canvas& operator=(Canvas const&) = delete;

    void render(Renderer&, DisplayObject& root, Color background = { 1, 1, 1, 1 });
    // Straight (not premultiplied) colour of a device pixel.
    Rgba at(int x, int y) const;
    // Pixels inside a device rectangle whose colour differs from `background` by more than `threshold`
    // in some channel.
    int ink_in(int x0, int y0, int x1, int y1, Rgba background, int threshold = 40) const;
    cairo_surface_t* surface() const { return m_surface; }

private:
    cairo_surface_t* m_surface;
};

// Whether two colours are within `tolerance` in every channel.
bool near(Rgba a, Rgba b, int tolerance);

// A shape of one filled rectangle.
std::shared_ptr<Shape> filled_rect(double x, double y, double w, double h, Paint fill, double corner = 0);

// Compares a rendering against reference/<name>.png beside the tests: every channel within `tolerance`,
// except at most `allowed_outliers` pixels. On a mismatch writes <name>.actual.png and <name>.diff.png
// next to the reference and returns a message; with STARCOUNT_UPDATE_REFERENCES=1 in the environment
// it (re)writes the reference instead.
std::string compare_with_reference(cairo_surface_t*, std::string const& name, int tolerance, int allowed_outliers);

}
