// Children of containers, and the lookup of named children for app code.
#include "Container.h"
#include "Clip.h"
#include "Debug.h"
#include "Stage.h"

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
    if (child->m_parent == this) {
        // Moving within the same container: take it out first, then insert.
        int old = child_index(*child);
        m_children.erase(m_children.begin() + old);
        if (index > m_children.size())
            index = m_children.size();
    } else if (child->m_parent) {
        child->m_parent->remove_child(*child);
    }
    index = std::min(index, m_children.size());
    child->m_parent = this;
    child->m_added_by_code = true;
    m_children.insert(m_children.begin() + static_cast<long>(index), std::move(child));
    mark_display_changed();
}

void Container::insert_placed_child(ObjectRef child, int depth)
{
    if (child->m_parent)
        child->m_parent->remove_child(*child);
    child->m_placed_depth = depth;
    size_t pos = 0;
    for (; pos < m_children.size(); ++pos) {
        auto const& c = m_children[pos];
        if (c->m_added_by_code)
            break;
        if (c->m_placed_depth > depth)
            break;
    }
    child->m_parent = this;
    child->m_added_by_code = false;
    m_children.insert(m_children.begin() + static_cast<long>(pos), std::move(child));
    mark_display_changed();
}

void Container::remove_child(DisplayObject& child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](ObjectRef const& c) { return c.get() == &child; });
    if (it == m_children.end())
        return;
    ObjectRef keep = *it; // keep it alive until the parent link is cleared
    m_children.erase(it);
    keep->m_parent = nullptr;
    mark_display_changed();
}

bool Container::contains_child(DisplayObject const& child) const { return child.m_parent == this; }

int Container::child_index(DisplayObject const& child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child)
            return static_cast<int>(i);
    return -1;
}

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

static Clip& inert_clip()
{
    static std::shared_ptr<Clip> inert;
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
    content_defect("missing object '" + name + "' in '" + describe(parent) + "' at " + where_is_the_playhead(parent));
    return inert_clip();
}

Clip& require_clip(DisplayObject& parent, std::string const& name)
{
    auto* c = child_named(parent, name);
    if (c && c->kind() == ObjectKind::Clip)
        return *static_cast<Clip*>(c);
    if (c)
        content_defect("object '" + name + "' is not a clip at " + where_is_the_playhead(parent));
    else
        content_defect("missing object '" + name + "' in '" + describe(parent) + "' at " + where_is_the_playhead(parent));
    return inert_clip();
}

}
