// Where the stage lies in a window (scaled to fit with its aspect kept, centred, letterboxed) and drawing one
// window frame: the letterbox, the stage at the window's pixel size, and the advert placeholders on top.
#pragma once

#include "engine/Geometry.h"
#include "engine/Stage.h"

#include <cairo.h>

namespace sc {
class DisplayObject;
class Renderer;
}

namespace sc::app {

class AdOverlay;

struct Viewport {
    double scale { 1 };
    double x { 0 }, y { 0 };
    Point to_stage(double px, double py) const { return { (px - x) / scale, (py - y) / scale }; }
};

Viewport fit(int pixel_width, int pixel_height, StageSize const&);

// Draws a whole frame of `pixel_width` x `pixel_height` into `cr`; the overlay may be null.
void draw_window_frame(cairo_t*, int pixel_width, int pixel_height, StageSize const&, Renderer&, DisplayObject& root,
    Color background, AdOverlay const*);

}
