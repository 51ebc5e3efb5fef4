// Where the stage lies in a window (scaled to fit with its aspect kept, centred, letterboxed) and drawing one
// window frame: the letterbox, the stage at the window's pixel size, and the advert placeholders on top.
#pragma once

#include "engine/Damage.h"
#include "engine/Geometry.h"
#include "engine/Stage.h"

#include <cairo.h>

#include <vector>

namespace sc {
class DisplayObject;
class Renderer;
struct PixelBox;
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
// Repaints only the damaged part of the frame `cr` shows (drawn before at the same size) and returns the window
// pixels it changed; the damage must just have been taken from the tree.
std::vector<PixelBox> draw_window_damage(cairo_t*, int pixel_width, int pixel_height, StageSize const&, Renderer&,
    DisplayObject& root, Color background, AdOverlay const*, Damage const&);

}
