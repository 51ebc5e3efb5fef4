// Bitmaps of art kept between frames: cache_as_bitmap() subtrees and still leaf art.
#include "RendererImpl.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace sc {

namespace {

bool same_linear(cairo_matrix_t const& a, cairo_matrix_t const& b) { return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy; }

}

void Renderer::Impl::add_signature(Signature& s, DisplayObject const& object, SignatureOf part)
{
    s.add(static_cast<uint64_t>(object.kind()));
    s.add(&object);
    if (part == SignatureOf::Whole) {
        s.add(static_cast<uint64_t>(object.visible()));
        for (double v : { object.x(), object.y(), object.scale_x(), object.scale_y(), object.rotation(), object.alpha() })
            s.add(v);
        s.add(object.color_transform());
    }
    switch (object.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(object);
        s.add(shape.art().get());
        s.add(shape.content_version());
        break;
    }
    case ObjectKind::Text: {
        // The words too: a new field made where a freed one was starts from the same version.
        auto const& text = static_cast<TextField const&>(object);
        s.add(text.content_version());
        for (auto const& run : text.runs())
            s.add(static_cast<uint64_t>(std::hash<std::string> {}(run.text)));
        break;
    }
    case ObjectKind::Bitmap:
        s.add(static_cast<Bitmap const&>(object).image().get());
        break;
    case ObjectKind::Container:
    case ObjectKind::Clip: {
        auto const& children = static_cast<Container const&>(object).children();
        s.add(static_cast<uint64_t>(children.size()));
        for (auto const& child : children)
            add_signature(s, *child, SignatureOf::Whole);
        break;
    }
    }
}

bool Renderer::Impl::worth_keeping(DisplayObject const& object) const
{
    switch (object.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(object);
        return (shape.art() && !shape.art()->empty()) || !shape.drawn().empty();
    }
    case ObjectKind::Text: {
        // Plain text is drawn from cairo's glyph cache, which is as quick as a bitmap.
        auto const& style = static_cast<TextField const&>(object).style();
        return style.outline && style.outline_width > 0;
    }
    case ObjectKind::Bitmap:
    case ObjectKind::Container:
    case ObjectKind::Clip:
        break;
    }
    return false;
}

void Renderer::Impl::drop_surface(CachedEntry& entry)
{
    if (!entry.surface)
        return;
    entry.surface.reset();
    if (entry.mode == CacheMode::Kept)
        m_kept_bytes -= entry.bytes;
    entry.bytes = 0;
}

bool Renderer::Impl::paint_resampled(CachedEntry& entry, cairo_matrix_t const& m, double alpha)
{
    // The bitmap was made under the linear part L0 at the origin t0; the art is now shown under L at t: each of its
    // device pixels p goes to R (p - t0) + t with R = L L0^-1, painted resampled. Only while R scales by half to twice
    // (a turn is fine) and the alpha only falls, so the picture stays close to drawing it while it moves.
    double det = entry.a * entry.d - entry.b * entry.c;
    if (!(std::abs(det) > 1e-12) || !(entry.alpha > 0) || alpha > entry.alpha * (1 + 1e-9))
        return false;
    double ia = entry.d / det, ib = -entry.b / det, ic = -entry.c / det, id = entry.a / det;
    // R in cairo's order: x' = xx x + xy y, y' = yx x + yy y.
    double rxx = m.xx * ia + m.xy * ib, rxy = m.xx * ic + m.xy * id;
    double ryx = m.yx * ia + m.yy * ib, ryy = m.yx * ic + m.yy * id;
    double e = (rxx + ryy) / 2, f = (rxx - ryy) / 2, g = (ryx + rxy) / 2, h = (ryx - rxy) / 2;
    double q = std::hypot(e, h), r = std::hypot(f, g);
    double largest = q + r, smallest = std::abs(q - r);
    if (!(largest <= 2 + 1e-9 && smallest >= 0.5 - 1e-9))
        return false;
    cairo_matrix_t to { rxx, ryx, rxy, ryy, m.x0 - (rxx * entry.tx + rxy * entry.ty), m.y0 - (ryx * entry.tx + ryy * entry.ty) };
    double paint_alpha = alpha >= entry.alpha ? 1 : alpha / entry.alpha;
    // A half-resolution bitmap turned is turned at half resolution and then scaled up: pixman has no fast path
    // for a turned picture, and this way its slow path covers a quarter of the pixels.
    if (!(entry.coarse && (std::abs(rxy) > 1e-9 || std::abs(ryx) > 1e-9) && paint_turned_at_half(entry, to, paint_alpha))) {
        cairo_save(m_cr);
        if (std::abs(rxy) < 1e-9 && std::abs(ryx) < 1e-9)
            clip_to_samples(to, entry.x, entry.y, cairo_image_surface_get_width(entry.surface.get()), cairo_image_surface_get_height(entry.surface.get()));
        cairo_set_matrix(m_cr, &to);
        cairo_set_source_surface(m_cr, entry.surface.get(), entry.x, entry.y);
        // Plain bilinear: the bitmap is scaled by half to twice its size, where cairo's better filters cost several
        // times as much for no visible difference.
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_BILINEAR);
        if (paint_alpha >= 1)
            cairo_paint(m_cr);
        else
            cairo_paint_with_alpha(m_cr, paint_alpha);
        cairo_restore(m_cr);
    }
    // Its device box, and a pixel more for the resampling, for the next frame's damage.
    double w = cairo_image_surface_get_width(entry.surface.get()), hgt = cairo_image_surface_get_height(entry.surface.get());
    Rect box;
    for (auto [u, v] : { std::pair { 0.0, 0.0 }, { w, 0.0 }, { 0.0, hgt }, { w, hgt } }) {
        double px = entry.x + u, py = entry.y + v;
        box.include(Point { to.xx * px + to.xy * py + to.x0, to.yx * px + to.yy * py + to.y0 });
    }
    PixelBox pixels { static_cast<int>(std::floor(box.min_x)) - 1, static_cast<int>(std::floor(box.min_y)) - 1, 0, 0 };
    pixels.width = static_cast<int>(std::ceil(box.max_x)) + 1 - pixels.x;
    pixels.height = static_cast<int>(std::ceil(box.max_y)) + 1 - pixels.y;
    m_resampled.push_back(pixels);
    m_resampled_stage.push_back(m_device_to_stage.apply(Rect::from_xywh(pixels.x, pixels.y, pixels.width, pixels.height)));
    m_resampled_tick = m_damage_tick;
    ++m_counts.resampled;
    ++m_counts.cached_painted;
    return true;
}

bool Renderer::Impl::paint_turned_at_half(CachedEntry const& entry, cairo_matrix_t const& to, double alpha)
{
    // The device pixels the bitmap covers under `to`, within the clip.
    double w = cairo_image_surface_get_width(entry.surface.get()), h = cairo_image_surface_get_height(entry.surface.get());
    Rect box;
    for (auto [u, v] : { std::pair { 0.0, 0.0 }, { w, 0.0 }, { 0.0, h }, { w, h } }) {
        double px = entry.x + u, py = entry.y + v;
        box.include(Point { to.xx * px + to.xy * py + to.x0, to.yx * px + to.yy * py + to.y0 });
    }
    double cx0, cy0, cx1, cy1;
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_clip_extents(m_cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(m_cr);
    // The half-resolution picture: its pixel (i, j) is the device's 2x2 block at (2 (x0 + i), 2 (y0 + j)), a pixel
    // more on each side so that scaling it up fades out at the art's edge and not at the picture's.
    double x0 = std::floor(std::max(box.min_x, cx0) / 2) - 1, y0 = std::floor(std::max(box.min_y, cy0) / 2) - 1;
    double x1 = std::ceil(std::min(box.max_x, cx1) / 2) + 1, y1 = std::ceil(std::min(box.max_y, cy1) / 2) + 1;
    if (!(x1 > x0 && y1 > y0))
        return true;
    if (!(std::abs(x0) <= (1 << 22) && std::abs(y0) <= (1 << 22) && (x1 - x0) * (y1 - y0) <= max_cached_pixels))
        return false;
    int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    // Its pixels live in a store that only grows: the board turns away over several frames, each a little smaller.
    if (m_half_store.size() < bytes) {
        m_half_store.clear();
        m_half_store.shrink_to_fit();
        m_half_store.resize(bytes);
    }
    CairoSurface half(cairo_image_surface_create_for_data(m_half_store.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
    {
        CairoContext cr(cairo_create(half.get()));
        cairo_matrix_t into { to.xx / 2, to.yx / 2, to.xy / 2, to.yy / 2, to.x0 / 2 - x0, to.y0 / 2 - y0 };
        cairo_set_matrix(cr.get(), &into);
        cairo_set_source_surface(cr.get(), entry.surface.get(), entry.x, entry.y);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        // The alpha goes in here, on a quarter of the pixels (the store still holds the last frame's, so it is
        // cleared first): scaling up without it is what pixman does fastest.
        std::memset(m_half_store.data(), 0, bytes);
        cairo_surface_mark_dirty(half.get());
        if (alpha >= 1)
            cairo_paint(cr.get());
        else
            cairo_paint_with_alpha(cr.get(), alpha);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return false;
    }
    cairo_surface_flush(half.get());
    cairo_save(m_cr);
    cairo_matrix_t up { 2, 0, 0, 2, 2 * x0, 2 * y0 };
    clip_to_samples(up, 0, 0, width, height);
    cairo_set_matrix(m_cr, &up);
    cairo_set_source_surface(m_cr, half.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    return true;
}

void Renderer::Impl::clip_to_samples(cairo_matrix_t const& to, double left, double top, int width, int height)
{
    // A device pixel whose centre maps to within half a pixel of the picture's edge, or beyond, mixes only the
    // picture's outermost pixels (clear: every bitmap has a clear pixel around its art) and what lies outside it
    // (clear too): leaving it out changes nothing. With it left out, every sample lies inside the picture, where
    // pixman has a fast path for a scaled picture (without it, the page's build has none).
    auto inside = [](double scale, double offset, double start, int size, double& from, double& to_end) {
        double a = scale * (start + 0.5) + offset, b = scale * (start + size - 0.5) + offset;
        if (a > b)
            std::swap(a, b);
        from = std::ceil(a - 0.5);
        to_end = std::floor(b - 0.5) + 1;
    };
    double x0, x1, y0, y1;
    inside(to.xx, to.x0, left, width, x0, x1);
    inside(to.yy, to.y0, top, height, y0, y1);
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_rectangle(m_cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    cairo_restore(m_cr);
    cairo_clip(m_cr);
}

bool Renderer::Impl::draw_cached(DisplayObject& object, DrawState const& state, CacheMode mode)
{
    CacheRequest request { mode };
    cairo_get_matrix(m_cr, &request.m);
    Rect ink = ink_bounds(object);
    if (ink.is_empty())
        return true;
    if (!fit_bitmap_box(request, ink))
        return false;
    double paint_alpha = sign_request(request, object, state);

    auto& entry = m_cached[&object];
    entry.used = m_frame;
    compare_with_bitmap(request, entry, object, state.alpha);
    CacheStep step = CacheStep::Reuse;
    if (mode == CacheMode::Requested && m_may_resample && request.same_art && entry.surface)
        step = follow_moving_group(entry, request, state.alpha);
    else if (mode == CacheMode::Kept)
        step = follow_kept_art(entry, request, object, state.alpha);
    if (step == CacheStep::Painted)
        return true;
    if (step == CacheStep::Declined)
        return false;
    bool remake = step == CacheStep::Remake;
    if ((!entry.surface || !request.same_look || remake) && make_bitmap(entry, request, object, state, ink, remake))
        return true;
    ++m_counts.cached_painted;
    paint_bitmap(entry, request.shift_x, request.shift_y, paint_alpha);
    return true;
}

bool Renderer::Impl::fit_bitmap_box(CacheRequest& request, Rect const& ink) const
{
    auto const& m = request.m;
    Rect linear = Matrix { m.xx, m.yx, m.xy, m.yy, 0, 0 }.apply(ink);
    request.x0 = std::floor(m.x0 + linear.min_x) - 1;
    request.y0 = std::floor(m.y0 + linear.min_y) - 1;
    request.x1 = std::ceil(m.x0 + linear.max_x) + 1;
    request.y1 = std::ceil(m.y0 + linear.max_y) + 1;
    double limit = request.mode == CacheMode::Requested ? max_cached_pixels : max_kept_pixels;
    return std::isfinite(request.x0) && std::isfinite(request.y0) && std::isfinite(request.x1) && std::isfinite(request.y1)
        && request.pixels() <= limit && std::abs(request.x0) <= (1 << 22) && std::abs(request.y0) <= (1 << 22);
}

double Renderer::Impl::sign_request(CacheRequest& request, DisplayObject const& object, DrawState const& state)
{
    Signature signature;
    signature.add(state.plain_colors ? ColorTransform {} : state.color_transform);
    add_signature(signature, object, SignatureOf::Contents);
    request.art_signature = signature.value();
    // Kept art is drawn with its alpha, as drawing it directly multiplies alpha into each paint (where
    // its items overlap, the lower ones show through); cache_as_bitmap() art is flattened first.
    double paint_alpha = state.alpha;
    if (request.mode == CacheMode::Kept) {
        signature.add(state.alpha);
        paint_alpha = 1;
    }
    request.signature = signature.value();
    return paint_alpha;
}

void Renderer::Impl::compare_with_bitmap(CacheRequest& request, CachedEntry const& entry, DisplayObject const& object, double alpha)
{
    auto const& m = request.m;
    request.same_art = entry.owner.lock().get() == &object && entry.mode == request.mode && entry.art_signature == request.art_signature;
    request.same_look = request.same_art && entry.signature == request.signature && entry.a == m.xx && entry.b == m.yx && entry.c == m.xy
        && entry.d == m.yy;
    request.shift_x = std::round(m.x0 - entry.tx);
    request.shift_y = std::round(m.y0 - entry.ty);
    request.whole_pixels = std::abs(m.x0 - entry.tx - request.shift_x) < 1e-6 && std::abs(m.y0 - entry.ty - request.shift_y) < 1e-6;
    request.same_shape = same_linear(m, entry.shown) && alpha == entry.shown_alpha;
    request.standing = request.same_shape && m.x0 == entry.shown.x0 && m.y0 == entry.shown.y0;
}

Renderer::Impl::CacheStep Renderer::Impl::follow_moving_group(CachedEntry& entry, CacheRequest const& request, double alpha)
{
    entry.shown = request.m;
    entry.shown_alpha = alpha;
    bool fractional = std::abs(request.m.x0 - entry.tx - request.shift_x) > 1e-6 || std::abs(request.m.y0 - entry.ty - request.shift_y) > 1e-6;
    if (request.same_look && !fractional)
        return CacheStep::Reuse;
    // A half-resolution bitmap serves only while the group also turns, scales or fades: one that only slides
    // (or stands) is made again exactly, and then slides from that.
    if (!request.standing && !(entry.coarse && request.same_shape) && paint_resampled(entry, request.m, alpha))
        return CacheStep::Painted;
    return CacheStep::Remake;
}

Renderer::Impl::CacheStep Renderer::Impl::follow_kept_art(CachedEntry& entry, CacheRequest const& request, DisplayObject& object, double alpha)
{
    auto const& m = request.m;
    bool same_place = request.same_look && request.whole_pixels;
    entry.shown = m;
    entry.shown_alpha = alpha;
    CacheStep step = CacheStep::Reuse;
    if (!same_place && request.same_art && m_may_resample) {
        if (entry.surface && !request.standing && paint_resampled(entry, m, alpha))
            return CacheStep::Painted;
        // Moving with no bitmap yet, too far from the one there is, or come to rest: made here, exactly.
        step = CacheStep::Remake;
        same_place = true;
    }
    if (!same_place) {
        // Remember how it looked; it is kept if the next frame shows it the same.
        drop_surface(entry);
        entry.owner = object.weak_from_this();
        entry.mode = request.mode;
        entry.signature = request.signature;
        entry.art_signature = request.art_signature;
        entry.alpha = alpha;
        entry.a = m.xx;
        entry.b = m.yx;
        entry.c = m.xy;
        entry.d = m.yy;
        entry.tx = m.x0;
        entry.ty = m.y0;
        return CacheStep::Declined;
    }
    if (!entry.surface && m_kept_bytes + static_cast<size_t>(request.pixels() * 4) > max_kept_bytes)
        return CacheStep::Declined;
    return step;
}

bool Renderer::Impl::make_bitmap(CachedEntry& entry, CacheRequest& request, DisplayObject& object, DrawState const& state, Rect const& ink, bool remake)
{
    auto const& m = request.m;
    // A big group that starts to move (and fade) is made at half its resolution: drawing it whole is most of
    // such a frame, and it is painted resampled while it moves anyway. Once it stands it is made again exactly.
    bool coarse = request.mode == CacheMode::Requested && !object.cache_as_bitmap() && m_may_resample && !remake && !request.standing
        && request.pixels() > max_kept_pixels;
    cairo_matrix_t made = m;
    if (coarse) {
        double detail = 0.5;
        made.xx *= detail;
        made.yx *= detail;
        made.xy *= detail;
        made.yy *= detail;
        Rect box = Matrix { made.xx, made.yx, made.xy, made.yy, 0, 0 }.apply(ink);
        request.x0 = std::floor(m.x0 + box.min_x) - 1;
        request.y0 = std::floor(m.y0 + box.min_y) - 1;
        request.x1 = std::ceil(m.x0 + box.max_x) + 1;
        request.y1 = std::ceil(m.y0 + box.max_y) + 1;
    }
    drop_surface(entry);
    entry.owner = object.weak_from_this();
    entry.mode = request.mode;
    entry.coarse = coarse;
    entry.signature = request.signature;
    entry.art_signature = request.art_signature;
    entry.alpha = request.mode == CacheMode::Kept ? state.alpha : 1;
    entry.a = made.xx;
    entry.b = made.yx;
    entry.c = made.xy;
    entry.d = made.yy;
    entry.tx = m.x0;
    entry.ty = m.y0;
    entry.x = static_cast<int>(request.x0);
    entry.y = static_cast<int>(request.y0);
    request.shift_x = request.shift_y = 0;
    draw_into_bitmap(entry, request, made, object, state);
    if (request.mode == CacheMode::Requested && m_may_resample) {
        entry.shown = m;
        entry.shown_alpha = state.alpha;
    }
    m_counts.coarse += coarse;
    return coarse && paint_resampled(entry, m, state.alpha);
}

void Renderer::Impl::draw_into_bitmap(CachedEntry& entry, CacheRequest const& request, cairo_matrix_t const& made, DisplayObject& object, DrawState const& state)
{
    int width = static_cast<int>(request.x1 - request.x0), height = static_cast<int>(request.y1 - request.y0);
    entry.surface = CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    entry.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (request.mode == CacheMode::Kept)
        m_kept_bytes += entry.bytes;
    {
        CairoContext cr(cairo_create(entry.surface.get()));
        cairo_matrix_t into { made.xx, made.yx, made.xy, made.yy, request.m.x0 - request.x0, request.m.y0 - request.y0 };
        cairo_set_matrix(cr.get(), &into);
        cairo_set_font_options(cr.get(), m_font_options.get());
        cairo_t* outer = m_cr;
        m_cr = cr.get();
        m_in_cached = true;
        DrawState inner = state;
        inner.alpha = request.mode == CacheMode::Kept ? state.alpha : 1;
        draw_contents(object, inner);
        m_in_cached = false;
        m_cr = outer;
    }
    cairo_surface_flush(entry.surface.get());
    ++m_counts.cached_rendered;
}

void Renderer::Impl::paint_bitmap(CachedEntry const& entry, double shift_x, double shift_y, double alpha)
{
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, entry.surface.get(), entry.x + shift_x, entry.y + shift_y);
    if (alpha >= 1)
        cairo_paint(m_cr);
    else
        cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

}
