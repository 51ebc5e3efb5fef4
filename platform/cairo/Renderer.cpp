// The cairo renderer: walks the display tree, composing transforms, colour transforms and alpha, with
// alpha groups where children overlap; the public entry points and screenshots. Frames and their damaged
// repaints are in Frames.cpp.
#include "RendererImpl.h"
#include "platform/cairo/PngFile.h"

#include "engine/Stage.h"

#include <cmath>

namespace sc {

namespace {

// Draw needs this beside its determinant test: a NaN determinant compares false with 1e-12 and
// would slip through, and an infinite translation does not show in the determinant at all.
bool finite(Matrix const& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

}

// Both maps are keyed by raw pointers, so an entry goes when its owner has expired as well as when
// it has gone unused too long.
void Renderer::Impl::sweep()
{
    // Frame numbers are unsigned, so the subtraction is guarded. At frame 100 entries last used
    // before frame 10 go; up to frame 90 the limit is 0 and none is dropped for its age.
    uint64_t oldest = m_frame > keep_frames ? m_frame - keep_frames : 0;
    m_art.sweep(oldest);
    m_images.sweep(oldest);
    std::erase_if(m_texts, [&](auto const& pair) { return pair.second.used < oldest || pair.second.owner.expired(); });
    // Erased by hand rather than with erase_if, as drop_surface must get each entry while it is
    // still in the map.
    for (auto it = m_cached.begin(); it != m_cached.end();) {
        if (it->second.used < oldest || it->second.owner.expired()) {
            drop_surface(it->second);
            it = m_cached.erase(it);
        } else {
            ++it;
        }
    }
}

// Paints one object and, through draw_children, what lies below it. The cheap rejections come
// first, before the context is touched; after cairo_transform both ways out put the saved matrix
// back, so siblings start from their parent's transform.
void Renderer::Impl::draw(DisplayObject& object, DrawState const& parent)
{
    if (!object.visible())
        return;
    double alpha = parent.alpha * object.alpha();
    // Written as a negation so that a NaN alpha is rejected too.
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
    // A plain container is no unit: the walk goes through it and its children are judged one by
    // one. The test has to follow cairo_transform, because draws_as_group reads the context's
    // matrix, and the container check in front guards the cast.
    bool unit = m_unit_depth == 0 && !m_in_cached
        && (!container || object.cache_as_bitmap() || draws_as_group(static_cast<Container const&>(object), state));
    if (unit && passes_over_unit(object, state)) {
        cairo_set_matrix(m_cr, &saved);
        return;
    }
    // Keeps everything below a group or cached container from counting as units. There must be no
    // return between this and the matching decrement, or later siblings would stop being units.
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
    // Object alphas may multiply to more than 1; 1 x 1.5 is held at 1.
    state.alpha = std::min(alpha, 1.0);
    if (object.color_transform().is_identity()) {
        state.color_transform = parent.color_transform;
        state.plain_colors = parent.plain_colors;
    } else {
        // From here down colours go through the transform, even if the two happen to cancel out;
        // plain_colors is not worked out again.
        state.color_transform = parent.color_transform.concat(object.color_transform());
        state.plain_colors = false;
        // Both must be zero or less to hide the object: with a multiplier of 0, a positive offset
        // alone can still make it show.
        if (state.color_transform.alpha_multiplier <= 0 && state.color_transform.alpha_offset <= 0)
            return false;
    }
    return true;
}

// Skipping is limited to the painting walk. A bitmap must hold its whole subtree, listing and
// counting must meet the same units whatever the damage is, and a walk looking for m_resume must
// not skip that very object.
bool Renderer::Impl::culled(DisplayObject const& object) const
{
    if (m_cull.empty() || m_in_cached || m_passing || m_walk != Walk::Draw)
        return false;
    Rect const& painted = object.painted_bounds();
    return std::none_of(m_cull.begin(), m_cull.end(), [&](Rect const& r) { return r.intersects(painted); });
}

// Changes the walk's state as it answers, so it must be called exactly once for each unit, in
// drawing order.
bool Renderer::Impl::passes_over_unit(DisplayObject const& object, DrawState const& state)
{
    switch (m_walk) {
    case Walk::List:
        // The two lists grow together: the same index gives a unit's signature and its object.
        m_units.push_back(unit_signature(object, state));
        m_unit_objects.push_back(&object);
        return true;
    case Walk::Prefix:
        // With m_stop_at at 3, the units counted 0, 1 and 2 are painted and the rest are passed
        // over, though still counted.
        return m_unit_count++ >= m_stop_at;
    case Walk::Draw:
        break;
    }
    if (!m_passing)
        return false;
    // The unit to resume at is itself painted, and so are those after it. A null m_resume matches
    // no object, so the whole walk is passed over.
    m_passing = &object != m_resume;
    return m_passing;
}

// The first case that fits decides: if draw_cached declines there, the others are not tried and
// draw falls back to draw_contents.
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

// The casts are unchecked and rely on kind() agreeing with the object's real class.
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
    // Without a group each child gets the container's alpha in its state and multiplies its own
    // into it.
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
    // The box is in device pixels, so the rectangle is laid down under the identity matrix. The
    // path is not part of what cairo_restore brings back, so it outlives the restore and becomes
    // the clip, while the children keep the container's matrix.
    cairo_identity_matrix(m_cr);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_restore(m_cr);
    cairo_save(m_cr);
    cairo_clip(m_cr);
    cairo_push_group(m_cr);
    DrawState inner = state;
    // The container's alpha is applied once, when the group is painted. At 0.5, two opaque
    // children overlapping would otherwise cover 0.75 of what lies behind them. The colour
    // transform still goes down with the state.
    inner.alpha = 1;
    for (auto const& child : container.children())
        draw(*child, inner);
    cairo_pop_group_to_source(m_cr);
    cairo_paint_with_alpha(m_cr, state.alpha);
    cairo_restore(m_cr);
}

// The context must already hold the container's own transform. The answer rests on boxes, not
// pixels, so children whose boxes meet get a group even if their ink does not.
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
        // Takes the child's ink from its own coordinates through the container's to device pixels,
        // so the margin added below is in pixels whatever the scale.
        Rect box = (to_device * child->local_matrix()).apply(ink_bounds(*child));
        if (box.is_empty())
            continue;
        // Antialiasing reaches a pixel out; a pixel more keeps rounding on the safe side.
        box = box.inflated(2);
        // Both boxes carry the margin of 2, so children 3 pixels apart count as meeting and
        // children 5 apart do not.
        for (auto const& other : m_child_boxes)
            if (other.intersects(box))
                return true;
        m_child_boxes.push_back(box);
    }
    return false;
}

// On false the four outputs are left unset, so callers must not read them.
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
    // A span from 10.2 to 20.7 becomes 9 to 22, which is 13 pixels wide.
    double x1 = std::ceil(r.max_x) + 1, y1 = std::ceil(r.max_y) + 1;
    // Keep to what a cairo surface can address.
    constexpr double limit = 1 << 22;
    x0 = std::clamp(x0, -limit, limit);
    y0 = std::clamp(y0, -limit, limit);
    x1 = std::clamp(x1, -limit, limit);
    y1 = std::clamp(y1, -limit, limit);
    // A box wholly beyond the limit has both edges clamped to the same value and ends here. What
    // remains is at most 2^23 wide, which fits an int.
    if (x1 <= x0 || y1 <= y0)
        return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    width = static_cast<int>(x1 - x0);
    height = static_cast<int>(y1 - y0);
    return true;
}

// Gives bounds before the object's own transform, alpha and visibility, which the caller applies.
// A container is measured by recursion, leaving out children that draw would not show.
Rect Renderer::Impl::ink_bounds(DisplayObject const& object)
{
    switch (object.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(object);
        Rect r;
        // A shape can have both shared art and its own drawn content; the result covers the two.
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

// Given fonts win over a folder, and a folder over the standard fonts.
Renderer::Renderer(RendererOptions options)
    : m_impl(std::make_unique<Impl>(options.fonts ? std::move(options.fonts)
                  : options.font_folder.empty()   ? Fonts::standard()
                                                  : Fonts::in(options.font_folder),
        options.still_art, options.moving_art))
{
}

// Defined here because unique_ptr needs the complete Impl to delete it, and Renderer.h only
// declares that class.
Renderer::~Renderer() = default;

// A size that is zero, negative, infinite or NaN is ignored and the previous one stays.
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
    // Boxes painted during the current tick stay pending. has_damage_due makes the same test, so
    // the two must change together.
    if (!pending.empty() && stage.tick_count() != m_impl->m_resampled_tick) {
        for (auto const& r : pending)
            damage.add(r);
        // Both lists describe the same boxes, in stage units and in device pixels, and are emptied
        // together.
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

// Refers to the live list, which take_damage may empty; copy it to keep it longer.
std::vector<PixelBox> const& Renderer::resampled_pixels() const { return m_impl->m_resampled; }

Rect Renderer::ink_bounds(DisplayObject const& object) { return m_impl->ink_bounds(object); }

ErrorOr Renderer::write_png(DisplayObject& root, Color background, std::string const& path, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return Error { "screenshot: the scale must be a positive number" };
    // The small subtraction absorbs floating-point error: 800 x 1.1 comes out a hair above 880 and
    // would round up to 881. A real fraction such as 480.48 still gives 481.
    double width = std::ceil(m_impl->m_stage_width * scale - 1e-9);
    double height = std::ceil(m_impl->m_stage_height * scale - 1e-9);
    if (width > 16384 || height > 16384)
        return Error { "screenshot: " + std::to_string(static_cast<long>(width)) + " x " + std::to_string(static_cast<long>(height)) + " pixels is too large" };
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
    // Cairo reports failure through the surface's status, not with a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Error { std::string("screenshot: cannot make an image: ") + cairo_status_to_string(cairo_surface_status(surface.get())) };
    cairo_status_t drawn;
    {
        CairoContext cr(cairo_create(surface.get()));
        m_impl->render(root, cr.get(), scale, background);
        // An error stays on a cairo context once it has happened, so one look after drawing covers
        // the whole render. It must be read before the scope ends and the context goes.
        drawn = cairo_status(cr.get());
    }
    // Returning before write_png_file leaves a file already at the path as it was.
    if (drawn != CAIRO_STATUS_SUCCESS)
        return Error { "screenshot: cannot draw " + path + ": " + cairo_status_to_string(drawn) };
    if (auto written = write_png_file(surface.get(), path); written.is_error())
        return Error { "screenshot: " + written.error() };
    return Empty {};
}

Rect Renderer::measure_text(TextField const& field) { return m_impl->measure_text(field); }

// Refers to the live counts, which later drawing changes; copy them to compare frames.
Renderer::FrameCounts const& Renderer::last_frame() const { return m_impl->m_counts; }

}
