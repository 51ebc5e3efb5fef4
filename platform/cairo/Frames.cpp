// Frames: a whole frame or a repaint of its damaged device boxes, over the underlay when there is one, and the
// scratch picture that a repaint is drawn on so that it holds exactly what a full frame has.
#include "RendererImpl.h"

#include "engine/Debug.h"
#include "engine/TickContext.h"

#include <cmath>

namespace sc {

std::vector<PixelBox> Renderer::Impl::damaged_pixels(Damage const& damage, cairo_t* cr, double scale) const
{
    std::vector<PixelBox> bands;
    if (!cr || !(scale > 0) || !std::isfinite(scale) || damage.is_empty())
        return bands;
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    Matrix to_device = from_cairo(base) * Matrix::scale(scale, scale);
    Rect stage = to_device.apply(Rect { 0, 0, m_stage_width, m_stage_height });
    double left = std::floor(stage.min_x), right = std::ceil(stage.max_x);
    double top = std::floor(stage.min_y), bottom = std::ceil(stage.max_y);
    if (!(right > left && bottom > top))
        return bands;
    // Whole device pixels around each damaged rectangle, and one more on each side for antialiasing, within
    // the stage; boxes that overlap, or that would waste little area as one, are merged.
    if (damage.everything()) {
        bands.push_back({ static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top) });
        return bands;
    }
    for (auto const& r : damage.rects()) {
        Rect d = to_device.apply(r);
        double x0 = std::max(std::floor(d.min_x) - 1, left), x1 = std::min(std::ceil(d.max_x) + 1, right);
        double y0 = std::max(std::floor(d.min_y) - 1, top), y1 = std::min(std::ceil(d.max_y) + 1, bottom);
        if (x1 > x0 && y1 > y0)
            bands.push_back({ static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0) });
    }
    auto area = [](PixelBox const& b) { return static_cast<double>(b.width) * b.height; };
    auto joined = [](PixelBox const& a, PixelBox const& b) {
        int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return PixelBox { x0, y0, x1 - x0, y1 - y0 };
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < bands.size() && !merged; ++i)
            for (size_t j = i + 1; j < bands.size() && !merged; ++j) {
                auto both = joined(bands[i], bands[j]);
                // The pixels the union adds beyond the two boxes (counting their overlap once).
                double waste = area(both) - area(bands[i]) - area(bands[j]);
                int ox = std::min(bands[i].x + bands[i].width, bands[j].x + bands[j].width) - std::max(bands[i].x, bands[j].x);
                int oy = std::min(bands[i].y + bands[i].height, bands[j].y + bands[j].height) - std::max(bands[i].y, bands[j].y);
                if (ox > 0 && oy > 0)
                    waste += static_cast<double>(ox) * oy;
                if (waste <= 4096 || (ox > 0 && oy > 0)) {
                    bands[i] = both;
                    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    std::sort(bands.begin(), bands.end(), [](PixelBox const& a, PixelBox const& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return bands;
}

void Renderer::Impl::render(DisplayObject& root, cairo_t* cr, double scale, Color background, Damage const* damage)
{
    m_counts = {};
    if (!cr || !(scale > 0) || !std::isfinite(scale) || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    ++m_frame;
    bool whole = !damage || damage->everything();
    if (whole) {
        // Everything is drawn as drawing it does.
        m_resampled.clear();
        m_resampled_stage.clear();
    }
    // Nothing damaged: nothing changed, and the underlay stays as it is.
    if (!whole && damage->is_empty())
        return;
    bool underlay = prepare_underlay(root, cr, scale, background);
    if (whole)
        render_whole(root, cr, scale, background, underlay);
    else if (!render_damage(root, cr, scale, background, *damage, underlay))
        return;
    report_cairo_error(root, cr);
    if (m_frame % sweep_interval == 0)
        sweep();
}

void Renderer::Impl::render_whole(DisplayObject& root, cairo_t* cr, double scale, Color background, bool underlay)
{
    if (underlay) {
        copy_boxes(cr, m_underlay.surface.get(), { m_underlay.stage });
        draw_over_underlay(root, cr, scale);
    } else {
        draw_frame(root, cr, scale, background);
    }
}

bool Renderer::Impl::render_damage(DisplayObject& root, cairo_t* cr, double scale, Color background, Damage const& damage, bool underlay)
{
    auto bands = damaged_pixels(damage, cr, scale);
    if (bands.empty())
        return false;
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    Matrix to_stage = (from_cairo(base) * Matrix::scale(scale, scale)).inverted();
    m_device_to_stage = to_stage;
    m_may_resample = m_moving_art == MovingArt::Resampled && m_still_art == StillArt::Kept;
    for (auto const& band : bands)
        // An object's ink lies within its painted box and a pixel of antialiasing.
        m_cull.push_back(to_stage.apply(Rect::from_xywh(band.x, band.y, band.width, band.height)).inflated(2 / scale));
    // Kept art already looks only within a level of drawing it, so its repaints are drawn clipped to the
    // boxes straight onto the target: their cost follows the damaged area alone.
    if (cairo_t* scratch = m_still_art == StillArt::Kept ? nullptr : scratch_for(cr))
        repaint_on_scratch(root, cr, scratch, base, scale, background, bands, underlay);
    else
        repaint_clipped(root, cr, scale, background, bands, underlay);
    m_cull.clear();
    m_may_resample = false;
    return true;
}

void Renderer::Impl::repaint_on_scratch(DisplayObject& root, cairo_t* cr, cairo_t* scratch, cairo_matrix_t const& base, double scale,
    Color background, std::vector<PixelBox> const& bands, bool underlay)
{
    // Every object that reaches a box is drawn whole, unclipped, on a picture of the target's size
    // and origin: cairo then does the arithmetic of a full frame (a clip would move where its scan
    // converter starts an edge and where it centres a gradient's or picture's transform), and the
    // boxes are copied from there, so they hold exactly what a full frame has.
    cairo_set_matrix(scratch, &base);
    if (underlay) {
        copy_boxes(scratch, m_underlay.surface.get(), bands);
        draw_over_underlay(root, scratch, scale);
    } else {
        draw_frame(root, scratch, scale, background, &bands);
    }
    cairo_surface_flush(m_scratch.get());
    copy_boxes(cr, m_scratch.get(), bands);
}

void Renderer::Impl::repaint_clipped(DisplayObject& root, cairo_t* cr, double scale, Color background, std::vector<PixelBox> const& bands, bool underlay)
{
    // Clipped to the boxes, to within cairo's rounding at their edges (a few pixels a level or a few off).
    cairo_save(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    for (auto const& band : bands)
        cairo_rectangle(cr, band.x, band.y, band.width, band.height);
    cairo_restore(cr);
    cairo_clip(cr);
    if (underlay) {
        copy_boxes(cr, m_underlay.surface.get(), bands);
        draw_over_underlay(root, cr, scale);
    } else {
        draw_frame(root, cr, scale, background);
    }
    cairo_restore(cr);
}

void Renderer::Impl::report_cairo_error(DisplayObject const& root, cairo_t* cr)
{
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS || m_reported_error)
        return;
    m_reported_error = true;
    auto const* context = root.tick_context();
    debug_line(context ? context->debug_sink() : DebugSink {}, std::string("renderer: cairo failed: ") + cairo_status_to_string(cairo_status(cr)));
}

void Renderer::Impl::copy_boxes(cairo_t* to, cairo_surface_t* from, std::vector<PixelBox> const& boxes)
{
    cairo_save(to);
    cairo_identity_matrix(to);
    cairo_new_path(to);
    for (auto const& box : boxes)
        cairo_rectangle(to, box.x, box.y, box.width, box.height);
    cairo_set_source_surface(to, from, 0, 0);
    cairo_set_operator(to, CAIRO_OPERATOR_SOURCE);
    cairo_fill(to);
    cairo_restore(to);
}

std::optional<Renderer::Impl::PlainImage> Renderer::Impl::plain_image(cairo_t* cr)
{
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    PlainImage image { cairo_image_surface_get_width(target), cairo_image_surface_get_height(target), cairo_image_surface_get_format(target) };
    if (ox != 0 || oy != 0 || image.width <= 0 || image.height <= 0)
        return std::nullopt;
    return image;
}

bool Renderer::Impl::make_picture(CairoSurface& surface, CairoContext& cr, std::vector<unsigned char>& store, PlainImage const& like)
{
    if (surface && cairo_image_surface_get_width(surface.get()) == like.width && cairo_image_surface_get_height(surface.get()) == like.height
        && cairo_image_surface_get_format(surface.get()) == like.format)
        return true;
    cr.reset();
    surface.reset();
    int stride = cairo_format_stride_for_width(like.format, like.width);
    if (stride <= 0)
        return false;
    // The pixels live in a store that only ever grows: a window resized again and again reuses one block.
    size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(like.height);
    if (store.size() < bytes) {
        store.clear();
        store.shrink_to_fit();
        store.resize(bytes);
    }
    surface = CairoSurface(cairo_image_surface_create_for_data(store.data(), like.format, like.width, like.height, stride));
    cr = CairoContext(cairo_create(surface.get()));
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

cairo_t* Renderer::Impl::scratch_for(cairo_t* cr)
{
    auto image = plain_image(cr);
    if (!image)
        return nullptr;
    if (!make_picture(m_scratch, m_scratch_cr, m_scratch_store, *image)) {
        drop_scratch();
        return nullptr;
    }
    return m_scratch_cr.get();
}

void Renderer::Impl::drop_scratch()
{
    m_scratch_cr.reset();
    m_scratch.reset();
}

void Renderer::Impl::draw_frame(DisplayObject& root, cairo_t* cr, double scale, Color background, std::vector<PixelBox> const* bands)
{
    m_cr = cr;
    cairo_save(cr);
    if (bands) {
        // The background only where the bands are: the rest of the picture is not copied.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        for (auto const& band : *bands)
            cairo_rectangle(cr, band.x, band.y, band.width, band.height);
        cairo_restore(cr);
        cairo_clip(cr);
    }
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, m_stage_width, m_stage_height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    if (bands) {
        cairo_reset_clip(cr);
        cairo_rectangle(cr, 0, 0, m_stage_width, m_stage_height);
        cairo_clip(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_font_options(cr, m_font_options.get());
    cairo_new_path(cr);
    draw(root, DrawState {});
    cairo_restore(cr);
    m_cr = nullptr;
}

}
