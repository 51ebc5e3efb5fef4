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

    // For a timeline's step: takes a placed child off but leaves its slot (a gap) for a fresh placed child
    // that belongs exactly there, so a swap does not shift every sibling above it twice. Gaps last only
    // until close_gaps, which the step calls before any other code runs.
    void vacate_placed_child(DisplayObject&);
    void close_gaps();

private:
    friend struct DamageWalk;
    // A child now shows here (added, moved or re-stacked): its place is measured afresh.
    void note_child_placed(DisplayObject&);
    // A child was taken off: where it showed needs drawing again.
    void note_child_removed(DisplayObject&);
    // A child's subtree joined (+) or left (-) this one: the clip counts up the chain follow.
    void count_clips(DisplayObject const& child, int sign);
    // Where a placed child of that depth goes: after every placed sibling of that depth or less, below the
    // first child code added.
    size_t placed_position(int depth) const;
    // The index of a child, or -1.
    long find_child(DisplayObject const&) const;
    // After the children changed from index `from` on: the sorted run of placed children is measured again there.
    void extend_placed_run(size_t from);
    // Fills a gap where a placed child of that depth belongs; false when none is such a place.
    bool fill_gap(ObjectRef&, int depth);
    bool is_gap(size_t index) const { return m_children[index]->m_parent != this; }

    std::vector<ObjectRef> m_children;
    std::vector<Rect> m_lost; // boxes of children removed since the damage was taken
    // The first m_placed_run children are timeline-placed and in order of depth, so a placed child's place is
    // found by halving rather than a walk.
    size_t m_placed_run { 0 };
    std::vector<size_t> m_gaps; // slots (within the run) still holding a child taken off
};

// Finds a named child for app code. A missing name (or a parent that has no children) is a defect of the
// content: it writes a debug line naming the object and where the root playhead stands, and hands back an
// inert stand-in so nothing crashes.
DisplayObject& require_child(DisplayObject& parent, std::string const& name);
Clip& require_clip(DisplayObject& parent, std::string const& name);

}
