// Drawing and input of the advert placeholders.
#include "app/desktop/AdOverlay.h"

namespace sc::app {

// Paints the placeholders with cairo and takes pointer input while the full-screen one is up.
// Drawing and input both read m_ads on each call, and both use this box, so the painted cross and
// the area that reacts stay together. On a stage 800 wide the box runs from x 730 to 780.
Rect AdOverlay::close_button() const { return Rect::from_xywh(m_stage.width - 70, 20, 50, 50); }

// cairo_arc joins each corner to the previous one with a straight line, which makes the sides; the
// new sub-path keeps a line from an earlier point out.
static void rounded(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Centres the inked box, not the advance: with cx 400, width 60 and bearing 2, the pen starts at
// 368 and the ink spans 370 to 430.
static void label(cairo_t* cr, char const* text, double cx, double cy, double size)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text);
}

void AdOverlay::draw(cairo_t* cr) const
{
    if (m_ads.banner_visible() && !m_ads.interstitial_showing()) {
        double left = m_stage.width / 2 - 160, top = m_stage.height - 50;
        rounded(cr, left, top, 320, 50, 6);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
        // Keeps the path, so the stroke below can outline the same shape.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.65);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
        label(cr, "Advert", m_stage.width / 2, top + 25, 16);
    }
    if (m_ads.interstitial_showing()) {
        cairo_set_source_rgb(cr, 0.15, 0.16, 0.2);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.85, 0.86, 0.9);
        label(cr, "Advert", m_stage.width / 2, m_stage.height / 2, 40);
        Rect close = close_button();
        cairo_arc(cr, close.min_x + 25, close.min_y + 25, 22, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, close.min_x + 15, close.min_y + 15);
        cairo_line_to(cr, close.max_x - 15, close.max_y - 15);
        cairo_move_to(cr, close.max_x - 15, close.min_y + 15);
        cairo_line_to(cr, close.min_x + 15, close.max_y - 15);
        cairo_stroke(cr);
    }
}

bool AdOverlay::handle_pointer(PointerPhase phase, Point p)
{
    if (!m_ads.interstitial_showing())
        return false;
    if (phase == PointerPhase::Up && close_button().contains(p))
        (void)m_ads.dismiss();
    // Every phase is consumed while the advert is up, even outside the button, so the caller can
    // keep it from the scene beneath.
    return true;
}

}
