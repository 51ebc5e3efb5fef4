// Children of containers, and the lookup of named children for app code.
#include "Container.h"
#include "Clip.h"
#include "Damage.h"
#include "Debug.h"
#include "Stage.h"
#include "TickContext.h"

#include <algorithm>

namespace sc {

namespace {
class PlainContainer final : public Container {
public:
    PlainContainer() = default;
};
}

std::shared_ptr<Container> Container::create() { return std::make_shared<PlainContainer>(); }

Container::~Container()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Container::add_child(ObjectRef child) { add_child_at(std::move(child), m_children.size()); }

void Container::add_child_at(ObjectRef child, size_t index)
{
    if (!child || child.get() == this)
        return;
    close_gaps();
    if (child->m_parent == this) {
        // Moving within the same container: take it out first, then insert.
        long old = find_child(*child);
        m_children.erase(m_children.begin() + old);
        if (static_cast<size_t>(old) < m_placed_run)
            --m_placed_run; // what stays of the run is still placed and in order
        if (index > m_children.size())
            index = m_children.size();
    } else if (child->m_parent) {
        child->m_parent->remove_child(*child);
    }
    index = std::min(index, m_children.size());
    bool joins = child->m_parent != this;
    child->m_parent = this;
    child->m_added_by_code = true;
    auto& placed = *child;
    m_children.insert(m_children.begin() + static_cast<long>(index), std::move(child));
    if (index < m_placed_run)
        m_placed_run = index;
    if (joins)
        count_clips(placed, 1);
    note_child_placed(placed);
}

size_t Container::placed_position(int depth) const
{
    auto run_end = m_children.begin() + static_cast<long>(m_placed_run);
    auto it = std::upper_bound(m_children.begin(), run_end, depth, [](int d, ObjectRef const& c) { return d < c->m_placed_depth; });
    size_t pos = static_cast<size_t>(it - m_children.begin());
    if (it != run_end)
        return pos;
    // Past the sorted run, the children are walked as they come.
    for (; pos < m_children.size(); ++pos) {
        auto const& c = m_children[pos];
        if (c->m_added_by_code || c->m_placed_depth > depth)
            break;
    }
    return pos;
}

void Container::extend_placed_run(size_t from)
{
    m_placed_run = from;
    while (m_placed_run < m_children.size()) {
        auto const& c = m_children[m_placed_run];
        if (c->m_added_by_code || (m_placed_run > 0 && c->m_placed_depth < m_children[m_placed_run - 1]->m_placed_depth))
            break;
        ++m_placed_run;
    }
}

void Container::vacate_placed_child(DisplayObject& child)
{
    long index = child.m_added_by_code ? -1 : find_child(child);
    if (index < 0 || static_cast<size_t>(index) >= m_placed_run) {
        remove_child(child);
        return;
    }
    m_gaps.push_back(static_cast<size_t>(index));
    child.m_parent = nullptr; // the slot keeps it alive, and its depth keeps the run in order
    count_clips(child, -1);
    note_child_removed(child);
}

bool Container::fill_gap(ObjectRef& child, int depth)
{
    for (size_t g = 0; g < m_gaps.size(); ++g) {
        size_t at = m_gaps[g];
        // The run stays in order: the slots on either side.
        if (at > 0 && m_children[at - 1]->m_placed_depth > depth)
            continue;
        if (at + 1 < m_placed_run && m_children[at + 1]->m_placed_depth < depth)
            continue;
        // Where a walk over the siblings still there would put it: the next one above is code-added or deeper.
        size_t next = at + 1;
        while (next < m_children.size() && is_gap(next))
            ++next;
        if (next < m_children.size() && !m_children[next]->m_added_by_code && m_children[next]->m_placed_depth <= depth)
            continue;
        child->m_placed_depth = depth;
        child->m_parent = this;
        child->m_added_by_code = false;
        auto& placed = *child;
        m_children[at] = std::move(child); // the child taken off goes now
        m_gaps.erase(m_gaps.begin() + static_cast<long>(g));
        count_clips(placed, 1);
        note_child_placed(placed);
        return true;
    }
    return false;
}

void Container::close_gaps()
{
    if (m_gaps.empty())
        return;
    m_placed_run -= m_gaps.size();
    m_gaps.clear();
    std::vector<ObjectRef> gone;
    std::erase_if(m_children, [&](ObjectRef& c) {
        if (c->m_parent == this)
            return false;
        gone.push_back(std::move(c));
        return true;
    });
}

void Container::insert_placed_child(ObjectRef child, int depth)
{
    if (child->m_parent)
        child->m_parent->remove_child(*child);
    if (!m_gaps.empty()) {
        if (fill_gap(child, depth))
            return;
        close_gaps();
    }
    child->m_placed_depth = depth;
    size_t pos = placed_position(depth);
    child->m_parent = this;
    child->m_added_by_code = false;
    auto& placed = *child;
    m_children.insert(m_children.begin() + static_cast<long>(pos), std::move(child));
    if (pos < m_placed_run)
        ++m_placed_run; // at its place by depth within the run
    else if (pos == m_placed_run)
        extend_placed_run(pos + 1);
    count_clips(placed, 1);
    note_child_placed(placed);
}

long Container::find_child(DisplayObject const& child) const
{
    if (child.m_parent != this)
        return -1;
    if (!child.m_added_by_code) {
        // A placed child in the sorted run lies among the siblings of its depth.
        auto run_end = m_children.begin() + static_cast<long>(m_placed_run);
        int depth = child.m_placed_depth;
        auto it = std::lower_bound(m_children.begin(), run_end, depth, [](ObjectRef const& c, int d) { return c->m_placed_depth < d; });
        for (; it != run_end && (*it)->m_placed_depth == depth; ++it)
            if (it->get() == &child)
                return it - m_children.begin();
    }
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](ObjectRef const& c) { return c.get() == &child; });
    return it == m_children.end() ? -1 : it - m_children.begin();
}

void Container::remove_child(DisplayObject& child)
{
    close_gaps();
    long index = find_child(child);
    if (index < 0)
        return;
    auto it = m_children.begin() + index;
    ObjectRef keep = *it; // keep it alive until the parent link is cleared
    m_children.erase(it);
    size_t at = static_cast<size_t>(index);
    if (at < m_placed_run)
        --m_placed_run;
    else if (at == m_placed_run)
        extend_placed_run(at); // a code-added child that cut the run short is gone
    keep->m_parent = nullptr;
    count_clips(*keep, -1);
    note_child_removed(*keep);
}

void Container::count_clips(DisplayObject const& child, int sign)
{
    uint32_t n = child.m_ticking_clips_within;
    if (n == 0)
        return;
    for (DisplayObject* p = this; p; p = p->m_parent)
        p->m_ticking_clips_within = sign > 0 ? p->m_ticking_clips_within + n : p->m_ticking_clips_within - n;
}

void Container::note_child_placed(DisplayObject& child)
{
    stale_hit_reach();
    // Objects made by no stage's library take their stamps from the first stage they join.
    if (child.m_serial == 0)
        if (auto* stage = this->stage())
            stage->tick_context().stamp_tree(child);
    // Flagged even when already marked: the marks above it belong to its old place.
    child.m_changed = true;
    child.flag_ancestors();
}

void Container::note_child_removed(DisplayObject& child)
{
    stale_hit_reach();
    if (!child.m_painted.is_empty()) {
        // A container off the stage can lose many children before anyone asks; keep the list short.
        if (m_lost.size() >= Damage::max_rects)
            m_lost.front().include(child.m_painted);
        else
            m_lost.push_back(child.m_painted);
        child.m_painted = {};
    }
    if (!m_changed_below) {
        m_changed_below = true;
        flag_ancestors();
    }
}

bool Container::contains_child(DisplayObject const& child) const { return child.m_parent == this; }

int Container::child_index(DisplayObject const& child) const { return static_cast<int>(find_child(child)); }

DisplayObject* Container::child_by_name(std::string const& name) const
{
    for (auto const& c : m_children)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

ObjectRef Container::child_ref_by_name(std::string const& name) const
{
    for (auto const& c : m_children)
        if (c->name() == name)
            return c;
    return nullptr;
}

DisplayObject* Container::descendant_by_name(std::string const& name) const
{
    for (auto const& c : m_children) {
        if (c->name() == name)
            return c.get();
    }
    for (auto const& c : m_children) {
        if (c->kind() == ObjectKind::Container || c->kind() == ObjectKind::Clip)
            if (auto* found = static_cast<Container*>(c.get())->descendant_by_name(name))
                return found;
    }
    return nullptr;
}

// The box, under `m`, of an object's art and its visible children's: each piece of art is carried through
// its whole chain of transforms, so turns that cancel out give a tight box rather than a box of boxes.
Rect transformed_bounds(DisplayObject const& o, Matrix const& m)
{
    if (o.kind() != ObjectKind::Container && o.kind() != ObjectKind::Clip)
        return m.apply(o.local_bounds());
    Rect r;
    for (auto const& c : static_cast<Container const&>(o).children())
        if (c->visible())
            r.include(transformed_bounds(*c, m * c->local_matrix()));
    return r;
}

Rect Container::local_bounds() const { return transformed_bounds(*this, Matrix {}); }

Rect DisplayObject::bounds_in_parent() const { return transformed_bounds(*this, local_matrix()); }
Rect DisplayObject::stage_bounds() const { return transformed_bounds(*this, global_matrix()); }

static std::string where_is_the_playhead(DisplayObject const& near)
{
    auto* stage = near.stage();
    if (!stage || !stage->root_ref())
        return "no stage";
    auto& root = stage->root();
    auto const* scene = root.current_scene();
    return std::string("scene ") + (scene ? scene->name : "?") + " frame " + std::to_string(root.current_local_frame());
}

// The stand-in for a missing object: one per stage, and one for the objects of no stage.
static Clip& inert_clip(DisplayObject const& near)
{
    static std::shared_ptr<Clip> of_no_stage;
    auto* context = near.tick_context();
    auto& inert = context ? context->stand_in() : of_no_stage;
    if (!inert) {
        auto def = std::make_shared<TimelineDef>();
        inert = Clip::create(def, nullptr);
        inert->set_name("(missing)");
    }
    // Whatever code did to the stand-in last time is forgotten.
    inert->set_visible(false);
    return *inert;
}

static std::string describe(DisplayObject const& o) { return o.name().empty() ? o.class_name() : o.name(); }

static DisplayObject* child_named(DisplayObject& parent, std::string const& name)
{
    if (parent.kind() != ObjectKind::Container && parent.kind() != ObjectKind::Clip)
        return nullptr;
    return static_cast<Container&>(parent).child_by_name(name);
}

DisplayObject& require_child(DisplayObject& parent, std::string const& name)
{
    if (auto* c = child_named(parent, name))
        return *c;
    content_defect(parent, "missing object '" + name + "' in '" + describe(parent) + "' at " + where_is_the_playhead(parent));
    return inert_clip(parent);
}

Clip& require_clip(DisplayObject& parent, std::string const& name)
{
    auto* c = child_named(parent, name);
    if (c && c->kind() == ObjectKind::Clip)
        return *static_cast<Clip*>(c);
    if (c)
        content_defect(parent, "object '" + name + "' is not a clip at " + where_is_the_playhead(parent));
    else
        content_defect(parent, "missing object '" + name + "' in '" + describe(parent) + "' at " + where_is_the_playhead(parent));
    return inert_clip(parent);
}

}
