// The cairo renderer: walks the display tree, composing transforms, colour transforms and alpha, with
// alpha groups where children overlap; the public entry points and screenshots.
#include "RendererImpl.h"

#include "engine/Debug.h"
#include "engine/TickContext.h"
#include "engine/Stage.h"

#include <cmath>

namespace sc {

namespace {

bool finite(Matrix const& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

Matrix from_cairo(cairo_matrix_t const& m) { return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 }; }

}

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
    if (!(alpha > 0) || culled(object))
        return;
    Matrix local = object.local_matrix();
    // A singular transform (scale 0) shows nothing and would break the cairo context.
    if (!finite(local) || std::abs(local.determinant()) < 1e-12)
        return;
    DrawState state;
    if (!compose_state(object, parent, alpha, state))
        return;

    cairo_matrix_t saved;
    cairo_get_matrix(m_cr, &saved);
    cairo_matrix_t m { local.a, local.b, local.c, local.d, local.tx, local.ty };
    cairo_transform(m_cr, &m);
    bool container = object.kind() == ObjectKind::Container || object.kind() == ObjectKind::Clip;
    bool unit = m_unit_depth == 0 && !m_in_cached
        && (!container || object.cache_as_bitmap() || draws_as_group(static_cast<Container const&>(object), state));
    if (unit && passes_over_unit(object, state)) {
        cairo_set_matrix(m_cr, &saved);
        return;
    }
    if (unit && container)
        ++m_unit_depth;
    if (!draw_from_bitmap(object, state, container))
        draw_contents(object, state);
    if (unit && container)
        --m_unit_depth;
    cairo_set_matrix(m_cr, &saved);
}

bool Renderer::Impl::compose_state(DisplayObject const& object, DrawState const& parent, double alpha, DrawState& state)
{
    state.alpha = std::min(alpha, 1.0);
    if (object.color_transform().is_identity()) {
        state.color_transform = parent.color_transform;
        state.plain_colors = parent.plain_colors;
    } else {
        state.color_transform = parent.color_transform.concat(object.color_transform());
        state.plain_colors = false;
        if (state.color_transform.alpha_multiplier <= 0 && state.color_transform.alpha_offset <= 0)
            return false;
    }
    return true;
}

bool Renderer::Impl::culled(DisplayObject const& object) const
{
    if (m_cull.empty() || m_in_cached || m_passing || m_walk != Walk::Draw)
        return false;
    Rect const& painted = object.painted_bounds();
    return std::none_of(m_cull.begin(), m_cull.end(), [&](Rect const& r) { return r.intersects(painted); });
}

bool Renderer::Impl::passes_over_unit(DisplayObject const& object, DrawState const& state)
{
    switch (m_walk) {
    case Walk::List:
        m_units.push_back(unit_signature(object, state));
        m_unit_objects.push_back(&object);
        return true;
    case Walk::Prefix:
        return m_unit_count++ >= m_stop_at;
    case Walk::Draw:
        break;
    }
    if (!m_passing)
        return false;
    m_passing = &object != m_resume;
    return m_passing;
}

bool Renderer::Impl::draw_from_bitmap(DisplayObject& object, DrawState const& state, bool container)
{
    if (m_in_cached)
        return false;
    if (object.cache_as_bitmap())
        return draw_cached(object, state, CacheMode::Requested);
    if (m_still_art == StillArt::Kept && worth_keeping(object))
        return draw_cached(object, state, CacheMode::Kept);
    if (container && m_may_resample && draws_as_group(static_cast<Container const&>(object), state))
        // A group fading (and moving, turning or scaling) as a whole is drawn once and then painted from
        // that bitmap, which is what a group paints.
        return draw_cached(object, state, CacheMode::Requested);
    return false;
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
    if (!draws_as_group(container, state)) {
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

bool Renderer::Impl::draws_as_group(Container const& container, DrawState const& state)
{
    // Alpha is multiplied into the paints below, which is exact for one child, and for children whose pixels
    // never meet. Other children at partial alpha are drawn into a group clipped to their box, so overlaps do not
    // show through.
    if (state.alpha >= 1)
        return false;
    int showing = 0;
    for (auto const& child : container.children())
        if (child->visible() && child->alpha() > 0 && ++showing > 1)
            break;
    if (showing <= 1)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    Matrix to_device = from_cairo(m);
    m_child_boxes.clear();
    for (auto const& child : container.children()) {
        if (!child->visible() || !(child->alpha() > 0))
            continue;
        Rect box = (to_device * child->local_matrix()).apply(ink_bounds(*child));
        if (box.is_empty())
            continue;
        // Antialiasing reaches a pixel out; a pixel more keeps rounding on the safe side.
        box = box.inflated(2);
        for (auto const& other : m_child_boxes)
            if (other.intersects(box))
                return true;
        m_child_boxes.push_back(box);
    }
    return false;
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

Renderer::Renderer()
    : Renderer(Fonts::standard())
{
}

Renderer::Renderer(std::shared_ptr<Fonts> fonts)
    : Renderer(RendererOptions { std::move(fonts) })
{
}

Renderer::Renderer(RendererOptions options)
    : m_impl(std::make_unique<Impl>(options.fonts ? std::move(options.fonts)
                  : options.font_folder.empty()   ? Fonts::standard()
                                                  : Fonts::in(options.font_folder),
        options.still_art, options.moving_art))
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

void Renderer::render(DisplayObject& root, cairo_t* cr, double scale, Color background, Damage const& damage)
{
    m_impl->render(root, cr, scale, background, &damage);
}

std::vector<PixelBox> Renderer::damaged_pixels(Damage const& damage, cairo_t* cr, double scale) const
{
    return m_impl->damaged_pixels(damage, cr, scale);
}

Damage Renderer::take_damage(Stage& stage)
{
    Damage damage = stage.take_damage([this](DisplayObject const& object) { return m_impl->ink_bounds(object); });
    // Art resampled at a tick is painted exactly from the next tick on, if it then stands still: a frame drawn
    // between two ticks would see it standing only because nothing has moved yet.
    auto& pending = m_impl->m_resampled_stage;
    if (!pending.empty() && stage.tick_count() != m_impl->m_resampled_tick) {
        for (auto const& r : pending)
            damage.add(r);
        pending.clear();
        m_impl->m_resampled.clear();
    }
    m_impl->m_damage_tick = stage.tick_count();
    return damage;
}

bool Renderer::has_pending_damage() const { return !m_impl->m_resampled_stage.empty(); }

bool Renderer::has_damage_due(Stage const& stage) const
{
    return !m_impl->m_resampled_stage.empty() && stage.tick_count() != m_impl->m_resampled_tick;
}

std::vector<PixelBox> const& Renderer::resampled_pixels() const { return m_impl->m_resampled; }

Rect Renderer::ink_bounds(DisplayObject const& object) { return m_impl->ink_bounds(object); }

ErrorOr Renderer::write_png(DisplayObject& root, Color background, std::string const& path, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return Error { "screenshot: the scale must be a positive number" };
    double width = std::ceil(m_impl->m_stage_width * scale - 1e-9);
    double height = std::ceil(m_impl->m_stage_height * scale - 1e-9);
    if (width > 16384 || height > 16384)
        return Error { "screenshot: " + std::to_string(static_cast<long>(width)) + " x " + std::to_string(static_cast<long>(height)) + " pixels is too large" };
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error { std::string("screenshot: cannot make an image: ") + cairo_status_to_string(cairo_surface_status(surface.get())) };
    cairo_status_t drawn;
    {
        CairoContext cr(cairo_create(surface.get()));
        m_impl->render(root, cr.get(), scale, background);
        drawn = cairo_status(cr.get());
    }
    cairo_status_t written = drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(surface.get(), path.c_str()) : drawn;
    if (written != CAIRO_STATUS_SUCCESS)
        return Error { "screenshot: cannot write " + path + ": " + cairo_status_to_string(written) };
    return Empty {};
}

Rect Renderer::measure_text(TextField const& field) { return m_impl->measure_text(field); }

Renderer::FrameCounts const& Renderer::last_frame() const { return m_impl->m_counts; }

}
