// The underlay: the background and the lowest unchanged units of the tree kept as a picture of the target's
// geometry, so that full and damaged frames start from it and draw only what lies above.
#include "RendererImpl.h"

#include <cmath>

namespace sc {

namespace {

// Frames in a row in which more units stayed as they were than the underlay holds before it is made again
// to hold them.
constexpr int regrow_frames = 30;

// Whether cairo places this device coordinate on a pixel's edge (its fixed point has 8 fraction bits).
bool on_pixel_edge(double v) { return std::isfinite(v) && std::abs(v - std::round(v)) < 1.0 / 1024; }

size_t common_prefix(std::vector<uint64_t> const& a, std::vector<uint64_t> const& b)
{
    size_t n = std::min(a.size(), b.size()), i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

}

uint64_t Renderer::Impl::unit_signature(DisplayObject const& object, DrawState const& state)
{
    Signature s;
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    for (double v : { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 })
        s.add(v);
    s.add(state.alpha);
    s.add(state.plain_colors ? ColorTransform {} : state.color_transform);
    s.add(static_cast<uint64_t>(object.cache_as_bitmap()));
    add_signature(s, object, SignatureOf::Contents);
    return s.value();
}

void Renderer::Impl::collect_units(DisplayObject& root, cairo_t* cr, double scale)
{
    std::swap(m_units, m_previous_units);
    m_units.clear();
    m_unit_objects.clear();
    m_cr = cr;
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    m_walk = Walk::List;
    draw(root, DrawState {});
    m_walk = Walk::Draw;
    cairo_restore(cr);
    m_cr = nullptr;
}

std::optional<PixelBox> Renderer::Impl::stage_pixels(cairo_matrix_t const& base, double scale, PlainImage const& image) const
{
    // The stage must cover whole pixels, so that the underlay's copy of it holds all a frame paints there.
    double left = base.x0, top = base.y0;
    double right = base.x0 + base.xx * scale * m_stage_width, bottom = base.y0 + base.yy * scale * m_stage_height;
    if (base.yx != 0 || base.xy != 0 || !(base.xx > 0) || !(base.yy > 0)
        || !on_pixel_edge(left) || !on_pixel_edge(top) || !on_pixel_edge(right) || !on_pixel_edge(bottom))
        return std::nullopt;
    double width = image.width, height = image.height;
    PixelBox stage;
    stage.x = static_cast<int>(std::clamp(std::round(left), 0.0, width));
    stage.y = static_cast<int>(std::clamp(std::round(top), 0.0, height));
    stage.width = static_cast<int>(std::clamp(std::round(right), 0.0, width)) - stage.x;
    stage.height = static_cast<int>(std::clamp(std::round(bottom), 0.0, height)) - stage.y;
    if (stage.width <= 0 || stage.height <= 0)
        return std::nullopt;
    return stage;
}

uint64_t Renderer::Impl::underlay_key(PlainImage const& image, cairo_matrix_t const& base, double scale, Color background) const
{
    Signature key;
    key.add(static_cast<uint64_t>(image.width));
    key.add(static_cast<uint64_t>(image.height));
    key.add(static_cast<uint64_t>(image.format));
    for (double v : { base.xx, base.yy, base.x0, base.y0, scale, m_stage_width, m_stage_height, background.r, background.g, background.b, background.a })
        key.add(v);
    return key.value();
}

bool Renderer::Impl::prepare_underlay(DisplayObject& root, cairo_t* cr, double scale, Color background)
{
    auto image = plain_image(cr);
    if (!image)
        return false;
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    auto stage = stage_pixels(base, scale, *image);
    if (!stage)
        return false;
    uint64_t key = underlay_key(*image, base, scale, background);

    collect_units(root, cr, scale);
    bool same_geometry = m_underlay.surface && m_underlay.key == key;
    size_t stable = same_geometry ? common_prefix(m_units, m_previous_units) : 0;
    if (same_geometry && underlay_serves(stable))
        return true;

    m_regrow_frames = 0;
    m_underlay.units.clear();
    m_underlay.owners.clear();
    if (!same_geometry) {
        // Nothing to compare with yet: remember the geometry, make the picture, and wait for the next frame.
        if (!make_picture(m_underlay.surface, m_underlay.cr, m_underlay_store, *image)) {
            drop_underlay();
            return false;
        }
        m_underlay.key = key;
        return false;
    }
    if (stable == 0)
        return false;
    m_underlay.stage = *stage;
    return fill_underlay(root, base, scale, background, stable);
}

bool Renderer::Impl::underlay_serves(size_t& stable)
{
    auto const& held = m_underlay.units;
    bool valid = !held.empty() && held.size() <= m_units.size() && std::equal(held.begin(), held.end(), m_units.begin());
    for (size_t i = 0; valid && i < held.size(); ++i)
        valid = m_underlay.owners[i].lock().get() == m_unit_objects[i];
    if (!valid)
        return false;
    if (stable <= held.size()) {
        m_regrow_frames = 0;
        return true;
    }
    // An underlay that holds fewer units than keep still is made again once that has lasted a while, to
    // hold as many as stayed still all that time.
    m_regrow_to = m_regrow_frames == 0 ? stable : std::min(m_regrow_to, stable);
    if (++m_regrow_frames < regrow_frames)
        return true;
    stable = m_regrow_to;
    return false;
}

bool Renderer::Impl::fill_underlay(DisplayObject& root, cairo_matrix_t const& base, double scale, Color background, size_t stable)
{
    // The units that stayed as they were since the last frame are drawn onto the underlay as a full frame
    // draws them.
    cairo_set_matrix(m_underlay.cr.get(), &base);
    m_walk = Walk::Prefix;
    m_stop_at = stable;
    m_unit_count = 0;
    draw_frame(root, m_underlay.cr.get(), scale, background);
    m_walk = Walk::Draw;
    cairo_surface_flush(m_underlay.surface.get());
    if (cairo_status(m_underlay.cr.get()) != CAIRO_STATUS_SUCCESS) {
        drop_underlay();
        return false;
    }
    m_underlay.units.assign(m_units.begin(), m_units.begin() + static_cast<std::ptrdiff_t>(stable));
    for (size_t i = 0; i < stable; ++i)
        m_underlay.owners.push_back(m_unit_objects[i]->weak_from_this());
    return true;
}

void Renderer::Impl::draw_over_underlay(DisplayObject& root, cairo_t* cr, double scale)
{
    size_t held = m_underlay.units.size();
    m_counts.underlaid = static_cast<int>(held);
    if (held >= m_unit_objects.size())
        return;
    m_cr = cr;
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, m_stage_width, m_stage_height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_font_options(cr, m_font_options.get());
    cairo_new_path(cr);
    m_passing = true;
    m_resume = m_unit_objects[held];
    draw(root, DrawState {});
    m_passing = false;
    m_resume = nullptr;
    cairo_restore(cr);
    m_cr = nullptr;
}

void Renderer::Impl::drop_underlay()
{
    m_underlay = {};
}

}
