// Display objects with ordered children: timeline-placed children stay below the ones code added.
#pragma once

#include "DisplayObject.h"

namespace sc {

class Container : public DisplayObject {
public:
    static std::shared_ptr<Container> create();
    // Children that outlive their container (code may hold them) are left without a parent.
    ~Container() override;
    ObjectKind kind() const override { return ObjectKind::Container; }

    std::vector<ObjectRef> const& children() const { return m_children; }
    size_t child_count() const { return m_children.size(); }

    // Code adds on top (removing the child from any earlier parent first).
    void add_child(ObjectRef);
    void add_child_at(ObjectRef, size_t index);
    void remove_child(DisplayObject&);
    bool contains_child(DisplayObject const&) const;
    int child_index(DisplayObject const&) const;
    // The first child with that instance name, or null.
    DisplayObject* child_by_name(std::string const& name) const;
    ObjectRef child_ref_by_name(std::string const& name) const;
    // The first object of that name anywhere below, in display order.
    DisplayObject* descendant_by_name(std::string const& name) const;

    Rect local_bounds() const override;

    // Used by timelines: insert a placed child at its depth, below everything code added.
    void insert_placed_child(ObjectRef, int depth);

protected:
    Container() = default;

private:
    std::vector<ObjectRef> m_children;
};

// Finds a named child for app code. A missing name (or a parent that has no children) is a defect of the
// content: it writes a debug line naming the object and where the root playhead stands, and hands back an
// inert stand-in so nothing crashes.
DisplayObject& require_child(DisplayObject& parent, std::string const& name);
Clip& require_clip(DisplayObject& parent, std::string const& name);

}
