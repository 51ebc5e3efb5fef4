// Painting the leaves: shape art with solid and gradient paints, laid-out text with outlines, pictures.
#include "RendererImpl.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

// Round breaks out to the last return, so a value outside the enumerators also gets a round cap.
cairo_line_cap_t cairo_cap(LineCap cap)
{
    switch (cap) {
    case LineCap::Butt:
        return CAIRO_LINE_CAP_BUTT;
    case LineCap::Square:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCap::Round:
        break;
    }
    return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t cairo_join(LineJoin join)
{
    switch (join) {
    case LineJoin::Miter:
        return CAIRO_LINE_JOIN_MITER;
    case LineJoin::Bevel:
        return CAIRO_LINE_JOIN_BEVEL;
    case LineJoin::Round:
        break;
    }
    return CAIRO_LINE_JOIN_ROUND;
}

}

// Returns false for no paint, a solid colour with no opacity or a gradient with no stops. The
// context then still holds its earlier source, so the caller must not fill or stroke. Only
// gradients use the slot; without one they are built anew on each call.
bool Renderer::Impl::set_source(Paint const& paint, DrawState const& state, double alpha, PatternSlot* slot)
{
    switch (paint.kind) {
    case Paint::Kind::None:
        return false;
    case Paint::Kind::Solid: {
        Color c = transformed(paint.color, state);
        double a = c.a * alpha;
        if (!(a > 0))
            return false;
        cairo_set_source_rgba(m_cr, c.r, c.g, c.b, a);
        return true;
    }
    case Paint::Kind::Linear:
    case Paint::Kind::Radial:
        break;
    }
    if (paint.stops.empty())
        return false;
    // The slot records the alpha and transform but not the paint, so one slot must serve one
    // paint. The pattern is in the item's own coordinates and cairo ties it to the matrix in force
    // when it is set, so it outlasts a move of the object, but not a fade from alpha 1 to 0.9.
    if (slot && slot->pattern && slot->alpha == alpha && slot->color_transform == state.color_transform) {
        cairo_set_source(m_cr, slot->pattern.get());
        return true;
    }
    // A radial paint has its centre in from and its radius in to.x; a radius of 0 or less becomes
    // 1e-6, so the outer circle does not collapse onto the centre.
    CairoPattern pattern(paint.kind == Paint::Kind::Linear
            ? cairo_pattern_create_linear(paint.from.x, paint.from.y, paint.to.x, paint.to.y)
            : cairo_pattern_create_radial(paint.from.x, paint.from.y, 0, paint.from.x, paint.from.y, std::max(paint.to.x, 1e-6)));
    for (auto const& stop : paint.stops) {
        Color c = transformed(stop.color, state);
        cairo_pattern_add_color_stop_rgba(pattern.get(), std::clamp(stop.offset, 0.0, 1.0), c.r, c.g, c.b, c.a * alpha);
    }
    // cairo takes its own reference here, so the pattern can then be moved into the slot or
    // dropped on return.
    cairo_set_source(m_cr, pattern.get());
    if (slot) {
        slot->pattern = std::move(pattern);
        slot->alpha = alpha;
        slot->color_transform = state.color_transform;
    }
    return true;
}

// Paints the fill, then the stroke over it, from one path. A null cache means the path and any
// gradients are built for this call alone.
void Renderer::Impl::draw_item(ArtItem const& item, ItemCache* cache, DrawState const& state)
{
    if (item.path.is_empty())
        return;
    // Fill and stroke each get this alpha: an item at 0.5 in a state at 0.5 draws both at 0.25,
    // and the fill shows through the inner half of the stroke.
    double alpha = state.alpha * item.alpha;
    if (!(alpha > 0))
        return;
    bool fill = !item.fill.is_none();
    bool stroke = item.stroke && !item.stroke->paint.is_none() && item.stroke->width > 0;
    if (!fill && !stroke)
        return;
    cairo_new_path(m_cr);
    if (cache)
        cairo_append_path(m_cr, &cache->path);
    else
        append_path(m_cr, item.path);
    if (fill && set_source(item.fill, state, alpha, cache ? &cache->fill : nullptr)) {
        cairo_set_fill_rule(m_cr, item.fill_rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // cairo_fill uses up the path, which the stroke below still needs.
        if (stroke)
            cairo_fill_preserve(m_cr);
        else
            cairo_fill(m_cr);
    }
    if (stroke && set_source(item.stroke->paint, state, alpha, cache ? &cache->stroke : nullptr)) {
        cairo_set_line_width(m_cr, item.stroke->width);
        cairo_set_line_cap(m_cr, cairo_cap(item.stroke->cap));
        cairo_set_line_join(m_cr, cairo_join(item.stroke->join));
        cairo_set_miter_limit(m_cr, default_miter_limit);
        cairo_stroke(m_cr);
    }
    // When set_source refuses, the path is still there and would join whatever is drawn next.
    cairo_new_path(m_cr);
}

// The cached entries run parallel to the art, so both are read with the same index. What drawn()
// holds goes on top, uncached, and its items without a stroke are skipped.
void Renderer::Impl::draw_shape(Shape& shape, DrawState const& state)
{
    if (auto const& art = shape.art(); art && !art->empty()) {
        auto& items = m_art.items(art, m_frame);
        for (size_t i = 0; i < art->size(); ++i)
            draw_item((*art)[i], &items[i], state);
    }
    for (auto const& item : shape.drawn())
        if (item.stroke)
            draw_item(item, nullptr, state);
}

TextLayout const& Renderer::Impl::layout_for(TextField const& field)
{
    auto& entry = m_texts[&field];
    auto owner = entry.owner.lock();
    // The key is an address, which a new field can take over once the old one is freed; the weak
    // owner tells them apart even if their versions match. A field not owned by a shared_ptr has
    // no owner to lock and is laid out on every call.
    if (owner.get() != &field || entry.version != field.content_version()) {
        entry.owner = field.weak_from_this();
        entry.version = field.content_version();
        entry.layout = layout_text(field, *m_fonts);
        ++m_counts.text_layouts;
    }
    entry.used = m_frame;
    return entry.layout;
}

void Renderer::Impl::draw_text(TextField& field, DrawState const& state)
{
    auto const& layout = layout_for(field);
    auto const& style = field.style();
    cairo_new_path(m_cr);
    if (style.outline && style.outline_width > 0 && !layout.runs.empty()) {
        // The outline is a stroke of the glyph outlines under the fill; its width is what shows outside
        // the glyph, so the stroke is twice as wide. The fill uses the same outlines (glyphs drawn from
        // cairo's glyph cache land on whole pixels and would sit off-centre in the outline).
        Color outline = transformed(*style.outline, state);
        // All runs are gathered into one path and stroked once, so a translucent outline does not
        // darken where neighbouring glyphs overlap.
        for (auto const& run : layout.runs) {
            cairo_set_font_face(m_cr, run.face->cairo_face());
            cairo_set_font_size(m_cr, run.size);
            cairo_glyph_path(m_cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        }
        if (outline.a * state.alpha > 0) {
            cairo_set_source_rgba(m_cr, outline.r, outline.g, outline.b, outline.a * state.alpha);
            cairo_set_line_width(m_cr, 2 * style.outline_width);
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(m_cr);
        }
        // If the outline was invisible, its glyphs are still in the path and would be filled in
        // the first run's colour.
        cairo_new_path(m_cr);
        // draw_item may have left the even-odd rule set, which would cut holes where glyph
        // contours overlap.
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
        for (auto const& run : layout.runs) {
            Color c = transformed(run.color, state);
            if (!(c.a * state.alpha > 0))
                continue;
            cairo_set_font_face(m_cr, run.face->cairo_face());
            cairo_set_font_size(m_cr, run.size);
            cairo_glyph_path(m_cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
            cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a * state.alpha);
            cairo_fill(m_cr);
        }
    } else {
        for (auto const& run : layout.runs) {
            Color c = transformed(run.color, state);
            if (!(c.a * state.alpha > 0))
                continue;
            cairo_set_font_face(m_cr, run.face->cairo_face());
            cairo_set_font_size(m_cr, run.size);
            cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a * state.alpha);
            cairo_show_glyphs(m_cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        }
    }
    for (auto const& missing : layout.missing) {
        Color c = transformed(missing.color, state);
        // The rectangle is inset by half the line so that the stroke stays inside the box: a box
        // 10 wide gets a 1.2 line around a rectangle 8.8 wide.
        double line = std::max(0.5, missing.box.width() * 0.12);
        cairo_rectangle(m_cr, missing.box.min_x + line / 2, missing.box.min_y + line / 2, missing.box.width() - line, missing.box.height() - line);
        cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a * state.alpha);
        cairo_set_line_width(m_cr, line);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(m_cr);
    }
}

void Renderer::Impl::draw_bitmap(Bitmap& bitmap, DrawState const& state)
{
    static ColorTransform const identity;
    cairo_surface_t* surface = m_images.surface(bitmap.image(), state.plain_colors ? identity : state.color_transform, m_frame);
    if (!surface)
        return;
    // Smooth inside, crisp at the edges: the picture is padded and its own rectangle is filled, so
    // scaling up neither fades the border out nor blurs it past the picture.
    cairo_set_source_surface(m_cr, surface, 0, 0);
    // Filter and extend belong to the pattern that cairo_set_source_surface has just made, so they
    // must be set after it.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    if (state.alpha >= 1) {
        cairo_fill(m_cr);
    } else {
        // cairo_fill takes no alpha, so the rectangle becomes a clip for a paint that does; the
        // restore lifts that clip again.
        cairo_save(m_cr);
        cairo_clip(m_cr);
        cairo_paint_with_alpha(m_cr, state.alpha);
        cairo_restore(m_cr);
    }
    // Let go of the surface: the context must not keep a picture alive (or point into a freed one).
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

}
