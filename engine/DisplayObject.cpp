// Display object basics: transform, visibility, fields, listeners.
#include "DisplayObject.h"
#include "Container.h"
#include "Library.h"
#include "Stage.h"
#include "TickContext.h"

#include <cmath>

namespace sc {

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
// -90, -190 becomes 170, and 540 becomes 180. Both -180 and 180 are kept as they are.
double wrap_rotation(double d)
{
    // NaN never equals itself, so letting it through would make set_rotation see a change on every
    // call.
    if (!std::isfinite(d))
        return 0;
    if (d >= -180 && d <= 180)
        return d;
    d = std::fmod(d, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

DisplayObject::DisplayObject() = default;

// Serials start at 1 because the counter is raised first, which leaves 0 to mean unstamped. A
// second stamp changes nothing, so an object keeps its first serial and tick.
void TickContext::stamp(DisplayObject& o)
{
    if (o.m_serial != 0)
        return;
    o.m_serial = ++m_last_serial;
    o.m_created_tick = m_tick;
}

// Parents are stamped before their children. The walk goes on below objects that already have a
// serial, so new children under an old parent are still reached.
void TickContext::stamp_tree(DisplayObject& o)
{
    stamp(o);
    if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
        for (auto const& child : static_cast<Container&>(o).children())
            stamp_tree(*child);
}

DisplayObject::~DisplayObject() = default;

DisplayObject& DisplayObject::root()
{
    DisplayObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return *o;
}

Stage* DisplayObject::stage() const
{
    DisplayObject const* o = this;
    while (o->m_parent)
        o = o->m_parent;
    // Only the topmost object's pointer counts, so a detached subtree has no stage.
    return o->m_owned_by_stage;
}

TickContext* DisplayObject::tick_context() const
{
    if (auto* s = stage())
        return &s->tick_context();
    // A clip without a library, or whose library has no context, is passed over and the climb goes
    // on.
    for (DisplayObject const* o = this; o; o = o->m_parent)
        if (o->kind() == ObjectKind::Clip)
            if (auto* library = static_cast<Clip const*>(o)->library(); library && library->tick_context())
                return library->tick_context().get();
    return nullptr;
}

// Setting an equal value returns before note_change, so writing the same number again causes no
// damage.
#define SC_SETTER(fn, member)            \
    void DisplayObject::fn(double v)     \
    {                                    \
        if (member == v)                 \
            return;                      \
        member = v;                      \
        note_change();          \
    }
SC_SETTER(set_x, m_x)
SC_SETTER(set_y, m_y)
SC_SETTER(set_scale_x, m_scale_x)
SC_SETTER(set_scale_y, m_scale_y)
SC_SETTER(set_alpha, m_alpha)
#undef SC_SETTER

void DisplayObject::set_rotation(double d)
{
    // Wrapped before the comparison, so setting 370 on an object at 10 is no change.
    d = wrap_rotation(d);
    if (d == m_rotation)
        return;
    m_rotation = d;
    note_change();
}

void DisplayObject::set_visible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    note_change();
}

void DisplayObject::set_color_transform(ColorTransform const& t)
{
    if (t == m_color_transform)
        return;
    m_color_transform = t;
    note_change();
}

void DisplayObject::set_cache_as_bitmap(bool b)
{
    if (b == m_cache_as_bitmap)
        return;
    m_cache_as_bitmap = b;
    note_change();
}

void DisplayObject::note_change()
{
    // Done before the early return, because the hit reach can be measured again while m_changed
    // still waits for the next damage to be taken.
    stale_hit_reach();
    if (m_changed)
        return;
    m_changed = true;
    flag_ancestors();
}

void DisplayObject::flag_ancestors()
{
    // Stops at the first ancestor already flagged: everything above it is flagged too.
    for (Container* p = m_parent; p && !p->m_changed_below; p = p->m_parent)
        p->m_changed_below = true;
}

Value const& DisplayObject::field(std::string const& name) const
{
    // Gives missing names a shared empty value that outlives the call, so the returned reference
    // stays valid.
    static Value const none;
    auto it = m_fields.find(name);
    return it == m_fields.end() ? none : it->second;
}

// Does not call note_change: a field by itself causes no damage.
void DisplayObject::set_field(std::string const& name, Value v) { m_fields[name] = std::move(v); }

// The rightmost factor acts first: a point is scaled, then rotated, then moved. With x 10, scale 2
// and no rotation, (3, 0) lands at (16, 0).
Matrix DisplayObject::local_matrix() const
{
    Matrix m = Matrix::translate(m_x, m_y);
    if (m_rotation != 0)
        m = m * Matrix::rotate_degrees(m_rotation);
    if (m_scale_x != 1 || m_scale_y != 1)
        m = m * Matrix::scale(m_scale_x, m_scale_y);
    return m;
}

Matrix DisplayObject::global_matrix() const
{
    Matrix m = local_matrix();
    // Each parent goes on the left, so it acts after everything below it; the root's own matrix is
    // included.
    for (DisplayObject const* p = m_parent; p; p = p->m_parent)
        m = p->local_matrix() * m;
    return m;
}

bool DisplayObject::hit_test_point(Point stage_point, HitTest mode) const
{
    // Invisible objects are never hit, by either test.
    if (!m_visible)
        return false;
    if (mode == HitTest::BoundingBox)
        return stage_bounds().contains(stage_point);
    Point local = global_to_local(stage_point);
    if (own_art_contains(local))
        return true;
    if (kind() == ObjectKind::Container || kind() == ObjectKind::Clip) {
        // Children get the stage point, not the local one, since each converts it through its own
        // full chain of transforms.
        for (auto const& c : static_cast<Container const*>(this)->children())
            if (c->visible() && c->hit_test_point(stage_point, HitTest::Shape))
                return true;
    }
    return false;
}

// Looks at neither m_mouse_enabled nor visibility, only at button mode and the three listener
// types.
bool DisplayObject::is_pointer_target() const
{
    return m_button_mode || m_listeners.has_any(EventType::PointerDown) || m_listeners.has_any(EventType::PointerUp)
        || m_listeners.has_any(EventType::Click);
}

Rect grown_to_minimum_hit_size(Rect const& r)
{
    if (r.is_empty())
        return r;
    // Half of what is missing goes on each side, which keeps the centre: a box 20 wide and 50 high
    // grows by 8 left and right and not at all in height.
    double const grow_x = std::max(0.0, minimum_hit_size - r.width()) / 2;
    double const grow_y = std::max(0.0, minimum_hit_size - r.height()) / 2;
    return { r.min_x - grow_x, r.min_y - grow_y, r.max_x + grow_x, r.max_y + grow_y };
}

void DisplayObject::add_listener(EventType t, std::string const& key, Handler h) { m_listeners.add(t, key, std::move(h)); }
void DisplayObject::remove_listener(EventType t, std::string const& key) { m_listeners.remove(t, key); }

void DisplayObject::remove_from_parent()
{
    if (m_parent)
        m_parent->remove_child(*this);
}

}
