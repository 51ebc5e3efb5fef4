// Fitting the stage into the window and drawing a window frame with cairo.
#include "app/desktop/StageView.h"
#include "app/desktop/AdOverlay.h"
#include "platform/cairo/Renderer.h"

#include <algorithm>

namespace sc::app {

// Scales the stage into the window and paints it, either whole or only where it was damaged. The
// smaller of the two ratios is taken so that both sides fit, and the space left over is halved: a
// 500 x 400 stage in 1000 x 600 pixels gets scale 1.5, x 125 and y 0. Both drawing functions work
// out their viewport here, so for an unchanged size a partial repaint lands on the pixels of the
// full frame before it.
Viewport fit(int pixel_width, int pixel_height, StageSize const& stage)
{
    Viewport v;
    v.scale = std::min(pixel_width / stage.width, pixel_height / stage.height);
    v.x = (pixel_width - stage.width * v.scale) / 2;
    v.y = (pixel_height - stage.height * v.scale) / 2;
    return v;
}

void draw_window_frame(cairo_t* cr, int pixel_width, int pixel_height, StageSize const& stage, Renderer& renderer, DisplayObject& root,
    Color background, AdOverlay const* overlay)
{
    Viewport view = fit(pixel_width, pixel_height, stage);
    cairo_save(cr);
    // The letterbox: the stage's background colour, darkened.
    cairo_set_source_rgb(cr, background.r * 0.8, background.g * 0.8, background.b * 0.8);
    // Painted before the clip is set, so the colour reaches the bars beside the stage too.
    cairo_paint(cr);
    cairo_translate(cr, view.x, view.y);
    cairo_rectangle(cr, 0, 0, stage.width * view.scale, stage.height * view.scale);
    // Objects reaching past the stage's edge must not draw over the letterbox.
    cairo_clip(cr);
    renderer.render(root, cr, view.scale, background);
    if (overlay) {
        cairo_scale(cr, view.scale, view.scale);
        overlay->draw(cr);
    }
    cairo_restore(cr);
}

std::vector<PixelBox> draw_window_damage(cairo_t* cr, int pixel_width, int pixel_height, StageSize const& stage, Renderer& renderer,
    DisplayObject& root, Color background, AdOverlay const* overlay, Damage const& damage)
{
    Viewport view = fit(pixel_width, pixel_height, stage);
    cairo_save(cr);
    cairo_translate(cr, view.x, view.y);
    // Asked under the same translation and scale as the render below, so the boxes match what it
    // repaints.
    auto boxes = renderer.damaged_pixels(damage, cr, view.scale);
    renderer.render(root, cr, view.scale, background, damage);
    if (overlay && !boxes.empty()) {
        // The placeholders lie on top of the stage: paint them again wherever the stage was repainted.
        cairo_matrix_t stage_matrix;
        cairo_get_matrix(cr, &stage_matrix);
        // The boxes are in window pixels, so their path is built without the stage's translation.
        // A clip stays where it was set when the matrix changes, and the second clip narrows it to
        // the stage.
        cairo_identity_matrix(cr);
        for (auto const& b : boxes)
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
        cairo_clip(cr);
        cairo_set_matrix(cr, &stage_matrix);
        cairo_rectangle(cr, 0, 0, stage.width * view.scale, stage.height * view.scale);
        cairo_clip(cr);
        cairo_scale(cr, view.scale, view.scale);
        overlay->draw(cr);
    }
    cairo_restore(cr);
    return boxes;
}

}
