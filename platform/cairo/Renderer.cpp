// The cairo renderer: walks the display tree, composing transforms, colour transforms and alpha, and draws
// shapes, text and pictures; keeps paths, patterns, text layouts and cached bitmaps between frames.
#include "Renderer.h"

#include "ArtCache.h"
#include "ImageSurfaces.h"
#include "TextLayout.h"

#include "engine/Bitmap.h"
#include "engine/Container.h"
#include "engine/Debug.h"
#include "engine/Shape.h"

#include <bit>
#include <cmath>
#include <unordered_map>

namespace sc {

namespace {

// Cached things not drawn for this many frames are let go.
constexpr uint64_t keep_frames = 90;
constexpr uint64_t sweep_interval = 30;
// Largest bitmap made for cache_as_bitmap(), in device pixels; bigger subtrees are drawn directly.
constexpr double max_cached_pixels = 4096.0 * 4096.0;
// Leaf art kept as a bitmap without being asked: at most this big each, and this many bytes in all.
constexpr double max_kept_pixels = 512.0 * 512.0;
constexpr size_t max_kept_bytes = 48u << 20;

enum class CacheMode { Requested, Kept };

struct DrawState {
    ColorTransform color_transform;
    bool plain_colors { true }; // the colour transform is the identity
    double alpha { 1 };
};

Color transformed(Color c, DrawState const& s) { return s.plain_colors ? c : s.color_transform.apply(c); }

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

bool finite(Matrix const& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

Matrix from_cairo(cairo_matrix_t const& m) { return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 }; }

// A hash of what a cached subtree looks like.
class Signature {
public:
    void add(uint64_t v)
    {
        m_hash ^= v;
        m_hash *= 0x100000001b3ull;
    }
    void add(double v) { add(std::bit_cast<uint64_t>(v)); }
    void add(void const* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void add(ColorTransform const& t)
    {
        for (double v : { t.red_multiplier, t.green_multiplier, t.blue_multiplier, t.alpha_multiplier, t.red_offset, t.green_offset, t.blue_offset, t.alpha_offset })
            add(v);
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash { 0xcbf29ce484222325ull };
};

}

class Renderer::Impl {
public:
    explicit Impl(std::shared_ptr<Fonts> fonts)
        : m_fonts(std::move(fonts))
        , m_font_options(cairo_font_options_create())
    {
        // Smooth, unhinted outlines: text is scaled freely and must look the same at every size.
        cairo_font_options_set_hint_style(m_font_options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(m_font_options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(m_font_options, CAIRO_ANTIALIAS_GRAY);
    }
    ~Impl()
    {
        for (auto& [key, entry] : m_cached)
            if (entry.surface)
                cairo_surface_destroy(entry.surface);
        cairo_font_options_destroy(m_font_options);
    }

    void render(DisplayObject& root, cairo_t*, double scale, Color background);
    Rect measure_text(TextField const& field) { return layout_for(field).logical; }

    double m_stage_width { 800 };
    double m_stage_height { 480 };
    FrameCounts m_counts;

private:
    void draw(DisplayObject&, DrawState const& parent);
    void draw_contents(DisplayObject&, DrawState const&);
    void draw_children(Container&, DrawState const&);
    void draw_shape(Shape&, DrawState const&);
    void draw_item(ArtItem const&, ItemCache*, DrawState const&);
    bool set_source(Paint const&, DrawState const&, double alpha, PatternSlot*);
    void draw_text(TextField&, DrawState const&);
    void draw_bitmap(Bitmap&, DrawState const&);
    bool draw_cached(DisplayObject&, DrawState const&, CacheMode);
    bool worth_keeping(DisplayObject const&) const;
    void add_signature(Signature&, DisplayObject const&, bool own);
    TextLayout const& layout_for(TextField const&);
    Rect ink_bounds(DisplayObject const&);
    // A device-pixel box around local bounds under the current transform (empty when nothing shows).
    bool device_box(Rect const& local, int& x, int& y, int& width, int& height);
    void sweep();

    std::shared_ptr<Fonts> m_fonts;
    cairo_font_options_t* m_font_options;
    cairo_t* m_cr { nullptr };
    uint64_t m_frame { 0 };
    bool m_in_cached { false };
    bool m_reported_error { false };

    ArtCache m_art;
    ImageSurfaces m_images;

    struct TextEntry {
        std::weak_ptr<DisplayObject const> owner;
        uint64_t version { 0 };
        TextLayout layout;
        uint64_t used { 0 };
    };
    std::unordered_map<TextField const*, TextEntry> m_texts;

    // Bitmaps of art, made at the device transform they are shown with and painted in later frames.
    //
    // cache_as_bitmap() (CacheMode::Requested): the subtree is rendered into a surface the first time and
    // made again only when the transform's linear part (scale, rotation) or the subtree's signature
    // changes: a hash over the kind, identity, art, content version, transform, alpha, visibility and
    // colour transform of every object below, plus the colour transform coming from above. The object's
    // own position, alpha and visibility are applied when painting (the position moved by whole device
    // pixels), so moving or fading cached art costs nothing. An animating clip inside cached art is
    // simply made again each frame; cached objects inside cached art are drawn into the outer surface.
    //
    // Leaf art (CacheMode::Kept): a shape, or a text with an outline, that is shown twice in a row with the
    // same look and transform (up to whole device pixels) is kept as a bitmap, because painting it is far
    // cheaper than filling and stroking it again. It is only used while it looks exactly as drawing it
    // would: moving by fractions of a pixel, scaling or turning draws directly again.
    struct CachedEntry {
        std::weak_ptr<DisplayObject const> owner;
        cairo_surface_t* surface { nullptr };
        CacheMode mode { CacheMode::Requested };
        double a { 0 }, b { 0 }, c { 0 }, d { 0 };
        double tx { 0 }, ty { 0 }; // device position of the object's origin when the surface was made
        int x { 0 }, y { 0 };      // device position of the surface's top left corner then
        uint64_t signature { 0 };
        uint64_t used { 0 };
        size_t bytes { 0 };
    };
    size_t m_kept_bytes { 0 };
    void drop_surface(CachedEntry&);
    std::unordered_map<DisplayObject const*, CachedEntry> m_cached;
};

void Renderer::Impl::render(DisplayObject& root, cairo_t* cr, double scale, Color background)
{
    m_counts = {};
    if (!cr || !(scale > 0) || !std::isfinite(scale) || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    m_cr = cr;
    ++m_frame;
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, m_stage_width, m_stage_height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_font_options(cr, m_font_options);
    cairo_new_path(cr);
    draw(root, DrawState {});
    cairo_restore(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS && !m_reported_error) {
        m_reported_error = true;
        debug_line(std::string("renderer: cairo failed: ") + cairo_status_to_string(cairo_status(cr)));
    }
    m_cr = nullptr;
    if (m_frame % sweep_interval == 0)
        sweep();
}

void Renderer::Impl::sweep()
{
    uint64_t oldest = m_frame > keep_frames ? m_frame - keep_frames : 0;
    m_art.sweep(oldest);
    m_images.sweep(oldest);
    std::erase_if(m_texts, [&](auto const& pair) { return pair.second.used < oldest || pair.second.owner.expired(); });
    for (auto it = m_cached.begin(); it != m_cached.end();) {
        if (it->second.used < oldest || it->second.owner.expired()) {
            drop_surface(it->second);
            it = m_cached.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Impl::draw(DisplayObject& object, DrawState const& parent)
{
    if (!object.visible())
        return;
    double alpha = parent.alpha * object.alpha();
    if (!(alpha > 0))
        return;
    Matrix local = object.local_matrix();
    // A singular transform (scale 0) shows nothing and would break the cairo context.
    if (!finite(local) || std::abs(local.determinant()) < 1e-12)
        return;

    DrawState state;
    state.alpha = std::min(alpha, 1.0);
    if (object.color_transform().is_identity()) {
        state.color_transform = parent.color_transform;
        state.plain_colors = parent.plain_colors;
    } else {
        state.color_transform = parent.color_transform.concat(object.color_transform());
        state.plain_colors = false;
        if (state.color_transform.alpha_multiplier <= 0 && state.color_transform.alpha_offset <= 0)
            return;
    }

    cairo_matrix_t saved;
    cairo_get_matrix(m_cr, &saved);
    cairo_matrix_t m { local.a, local.b, local.c, local.d, local.tx, local.ty };
    cairo_transform(m_cr, &m);
    bool done = false;
    if (!m_in_cached) {
        if (object.cache_as_bitmap())
            done = draw_cached(object, state, CacheMode::Requested);
        else if (worth_keeping(object))
            done = draw_cached(object, state, CacheMode::Kept);
    }
    if (!done)
        draw_contents(object, state);
    cairo_set_matrix(m_cr, &saved);
}

void Renderer::Impl::draw_contents(DisplayObject& object, DrawState const& state)
{
    switch (object.kind()) {
    case ObjectKind::Shape:
        draw_shape(static_cast<Shape&>(object), state);
        break;
    case ObjectKind::Text:
        draw_text(static_cast<TextField&>(object), state);
        break;
    case ObjectKind::Bitmap:
        draw_bitmap(static_cast<Bitmap&>(object), state);
        break;
    case ObjectKind::Container:
    case ObjectKind::Clip:
        draw_children(static_cast<Container&>(object), state);
        break;
    }
}

void Renderer::Impl::draw_children(Container& container, DrawState const& state)
{
    int showing = 0;
    for (auto const& child : container.children())
        if (child->visible() && child->alpha() > 0 && ++showing > 1)
            break;
    if (showing == 0)
        return;
    // Alpha is multiplied into the paints below, which is exact for one child. Several children at
    // partial alpha are drawn into a group clipped to their box, so overlaps do not show through.
    if (state.alpha >= 1 || showing == 1) {
        for (auto const& child : container.children())
            draw(*child, state);
        return;
    }
    int x, y, width, height;
    if (!device_box(ink_bounds(container), x, y, width, height))
        return;
    ++m_counts.groups;
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_restore(m_cr);
    cairo_save(m_cr);
    cairo_clip(m_cr);
    cairo_push_group(m_cr);
    DrawState inner = state;
    inner.alpha = 1;
    for (auto const& child : container.children())
        draw(*child, inner);
    cairo_pop_group_to_source(m_cr);
    cairo_paint_with_alpha(m_cr, state.alpha);
    cairo_restore(m_cr);
}

bool Renderer::Impl::device_box(Rect const& local, int& x, int& y, int& width, int& height)
{
    if (local.is_empty())
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    Rect r = from_cairo(m).apply(local);
    if (!std::isfinite(r.min_x) || !std::isfinite(r.min_y) || !std::isfinite(r.max_x) || !std::isfinite(r.max_y))
        return false;
    // One pixel more on each side for antialiasing.
    double x0 = std::floor(r.min_x) - 1, y0 = std::floor(r.min_y) - 1;
    double x1 = std::ceil(r.max_x) + 1, y1 = std::ceil(r.max_y) + 1;
    // Keep to what a cairo surface can address.
    constexpr double limit = 1 << 22;
    x0 = std::clamp(x0, -limit, limit);
    y0 = std::clamp(y0, -limit, limit);
    x1 = std::clamp(x1, -limit, limit);
    y1 = std::clamp(y1, -limit, limit);
    if (x1 <= x0 || y1 <= y0)
        return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    width = static_cast<int>(x1 - x0);
    height = static_cast<int>(y1 - y0);
    return true;
}

Rect Renderer::Impl::ink_bounds(DisplayObject const& object)
{
    switch (object.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(object);
        Rect r;
        if (shape.art() && !shape.art()->empty())
            r = m_art.ink_bounds(shape.art(), m_frame);
        if (!shape.drawn().empty())
            r.include(art_ink_bounds(shape.drawn()));
        return r;
    }
    case ObjectKind::Text: {
        auto const& layout = layout_for(static_cast<TextField const&>(object));
        Rect r = layout.ink;
        for (auto const& m : layout.missing)
            r.include(m.box);
        return r;
    }
    case ObjectKind::Bitmap:
        return object.local_bounds();
    case ObjectKind::Container:
    case ObjectKind::Clip:
        break;
    }
    Rect r;
    for (auto const& child : static_cast<Container const&>(object).children())
        if (child->visible() && child->alpha() > 0)
            r.include(child->local_matrix().apply(ink_bounds(*child)));
    return r;
}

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
    if (slot && slot->pattern && slot->alpha == alpha && slot->color_transform == state.color_transform) {
        cairo_set_source(m_cr, slot->pattern);
        return true;
    }
    cairo_pattern_t* pattern = paint.kind == Paint::Kind::Linear
        ? cairo_pattern_create_linear(paint.from.x, paint.from.y, paint.to.x, paint.to.y)
        : cairo_pattern_create_radial(paint.from.x, paint.from.y, 0, paint.from.x, paint.from.y, std::max(paint.to.x, 1e-6));
    for (auto const& stop : paint.stops) {
        Color c = transformed(stop.color, state);
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.offset, 0.0, 1.0), c.r, c.g, c.b, c.a * alpha);
    }
    cairo_set_source(m_cr, pattern);
    if (slot) {
        if (slot->pattern)
            cairo_pattern_destroy(slot->pattern);
        slot->pattern = pattern;
        slot->alpha = alpha;
        slot->color_transform = state.color_transform;
    } else {
        cairo_pattern_destroy(pattern);
    }
    return true;
}

void Renderer::Impl::draw_item(ArtItem const& item, ItemCache* cache, DrawState const& state)
{
    if (item.path.is_empty())
        return;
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
    cairo_new_path(m_cr);
}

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
        cairo_new_path(m_cr);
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
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    if (state.alpha >= 1) {
        cairo_fill(m_cr);
    } else {
        cairo_save(m_cr);
        cairo_clip(m_cr);
        cairo_paint_with_alpha(m_cr, state.alpha);
        cairo_restore(m_cr);
    }
    // Let go of the surface: the context must not keep a picture alive (or point into a freed one).
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void Renderer::Impl::add_signature(Signature& s, DisplayObject const& object, bool own)
{
    s.add(static_cast<uint64_t>(object.kind()));
    s.add(&object);
    if (!own) {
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
    case ObjectKind::Text:
        s.add(static_cast<TextField const&>(object).content_version());
        break;
    case ObjectKind::Bitmap:
        s.add(static_cast<Bitmap const&>(object).image().get());
        break;
    case ObjectKind::Container:
    case ObjectKind::Clip: {
        auto const& children = static_cast<Container const&>(object).children();
        s.add(static_cast<uint64_t>(children.size()));
        for (auto const& child : children)
            add_signature(s, *child, false);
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
    cairo_surface_destroy(entry.surface);
    entry.surface = nullptr;
    if (entry.mode == CacheMode::Kept)
        m_kept_bytes -= entry.bytes;
    entry.bytes = 0;
}

bool Renderer::Impl::draw_cached(DisplayObject& object, DrawState const& state, CacheMode mode)
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    Rect ink = ink_bounds(object);
    if (ink.is_empty())
        return true;
    Rect linear = Matrix { m.xx, m.yx, m.xy, m.yy, 0, 0 }.apply(ink);
    double x0 = std::floor(m.x0 + linear.min_x) - 1, y0 = std::floor(m.y0 + linear.min_y) - 1;
    double x1 = std::ceil(m.x0 + linear.max_x) + 1, y1 = std::ceil(m.y0 + linear.max_y) + 1;
    double limit = mode == CacheMode::Requested ? max_cached_pixels : max_kept_pixels;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || (x1 - x0) * (y1 - y0) > limit
        || std::abs(x0) > (1 << 22) || std::abs(y0) > (1 << 22))
        return false;

    Signature signature;
    signature.add(state.plain_colors ? ColorTransform {} : state.color_transform);
    add_signature(signature, object, true);

    auto& entry = m_cached[&object];
    entry.used = m_frame;
    bool same_look = entry.owner.lock().get() == &object && entry.mode == mode && entry.signature == signature.value()
        && entry.a == m.xx && entry.b == m.yx && entry.c == m.xy && entry.d == m.yy;
    double shift_x = std::round(m.x0 - entry.tx), shift_y = std::round(m.y0 - entry.ty);
    if (mode == CacheMode::Kept) {
        bool same_place = same_look && std::abs(m.x0 - entry.tx - shift_x) < 1e-6 && std::abs(m.y0 - entry.ty - shift_y) < 1e-6;
        if (!same_place) {
            // Remember how it looked; it is kept if the next frame shows it the same.
            drop_surface(entry);
            entry.owner = object.weak_from_this();
            entry.mode = mode;
            entry.signature = signature.value();
            entry.a = m.xx;
            entry.b = m.yx;
            entry.c = m.xy;
            entry.d = m.yy;
            entry.tx = m.x0;
            entry.ty = m.y0;
            return false;
        }
        if (!entry.surface && m_kept_bytes + static_cast<size_t>((x1 - x0) * (y1 - y0) * 4) > max_kept_bytes)
            return false;
    }
    if (!entry.surface || !same_look) {
        drop_surface(entry);
        entry.owner = object.weak_from_this();
        entry.mode = mode;
        entry.signature = signature.value();
        entry.a = m.xx;
        entry.b = m.yx;
        entry.c = m.xy;
        entry.d = m.yy;
        entry.tx = m.x0;
        entry.ty = m.y0;
        entry.x = static_cast<int>(x0);
        entry.y = static_cast<int>(y0);
        shift_x = shift_y = 0;
        int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
        entry.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        entry.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (mode == CacheMode::Kept)
            m_kept_bytes += entry.bytes;
        cairo_t* cr = cairo_create(entry.surface);
        cairo_matrix_t into { m.xx, m.yx, m.xy, m.yy, m.x0 - x0, m.y0 - y0 };
        cairo_set_matrix(cr, &into);
        cairo_set_font_options(cr, m_font_options);
        cairo_t* outer = m_cr;
        m_cr = cr;
        m_in_cached = true;
        DrawState inner = state;
        inner.alpha = 1;
        draw_contents(object, inner);
        m_in_cached = false;
        m_cr = outer;
        cairo_destroy(cr);
        cairo_surface_flush(entry.surface);
        ++m_counts.cached_rendered;
    }
    ++m_counts.cached_painted;

    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, entry.surface, entry.x + shift_x, entry.y + shift_y);
    if (state.alpha >= 1)
        cairo_paint(m_cr);
    else
        cairo_paint_with_alpha(m_cr, state.alpha);
    cairo_restore(m_cr);
    return true;
}

Renderer::Renderer()
    : Renderer(Fonts::standard())
{
}

Renderer::Renderer(std::shared_ptr<Fonts> fonts)
    : m_impl(std::make_unique<Impl>(fonts ? std::move(fonts) : Fonts::standard()))
{
}

Renderer::~Renderer() = default;

void Renderer::set_stage_size(double width, double height)
{
    if (width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) {
        m_impl->m_stage_width = width;
        m_impl->m_stage_height = height;
    }
}

double Renderer::stage_width() const { return m_impl->m_stage_width; }
double Renderer::stage_height() const { return m_impl->m_stage_height; }

void Renderer::render(DisplayObject& root, cairo_t* cr, double scale, Color background)
{
    m_impl->render(root, cr, scale, background);
}

ErrorOr Renderer::write_png(DisplayObject& root, Color background, std::string const& path, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return Error { "screenshot: the scale must be a positive number" };
    double width = std::ceil(m_impl->m_stage_width * scale - 1e-9);
    double height = std::ceil(m_impl->m_stage_height * scale - 1e-9);
    if (width > 16384 || height > 16384)
        return Error { "screenshot: " + std::to_string(static_cast<long>(width)) + " x " + std::to_string(static_cast<long>(height)) + " pixels is too large" };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return Error { "screenshot: cannot make an image: " + why };
    }
    cairo_t* cr = cairo_create(surface);
    m_impl->render(root, cr, scale, background);
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_status_t written = drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(surface, path.c_str()) : drawn;
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS)
        return Error { "screenshot: cannot write " + path + ": " + cairo_status_to_string(written) };
    return Empty {};
}

Rect Renderer::measure_text(TextField const& field) { return m_impl->measure_text(field); }

Renderer::FrameCounts const& Renderer::last_frame() const { return m_impl->m_counts; }

}
