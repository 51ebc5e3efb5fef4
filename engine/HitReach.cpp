// Where a subtree can take the pointer, kept per object so that the pointer's hit walk passes over subtrees far
// from the point instead of testing every object in them.
#include "Container.h"
#include "Path.h"
#include "Shape.h"

namespace sc {

namespace {

// The box within which an object's own art can answer own_art_contains, in its own coordinates.
Rect own_hit_reach(DisplayObject const& o)
{
    switch (o.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(o);
        Rect r;
        auto add = [&](ArtItem const& item) {
            // A stroke reaches past its geometry by at most a miter tip (bounds() hold half the width).
            double widen = item.stroke ? item.stroke->width * std::max(default_miter_limit, 1.5) : 0;
            r.include(item.bounds().inflated(std::isfinite(widen) ? widen : 0));
        };
        if (shape.art())
            for (auto const& item : *shape.art())
                add(item);
        for (auto const& item : shape.drawn())
            if (item.stroke)
                add(item);
        return r;
    }
    case ObjectKind::Text:
    case ObjectKind::Bitmap:
        return o.local_bounds();
    case ObjectKind::Container:
    case ObjectKind::Clip:
        break;
    }
    return {};
}

}

Rect const& DisplayObject::hit_reach() const
{
    if (!m_hit_reach_stale)
        return m_hit_reach;
    Rect r = own_hit_reach(*this);
    if (kind() == ObjectKind::Container || kind() == ObjectKind::Clip)
        for (auto const& child : static_cast<Container const&>(*this).children())
            if (child->visible())
                r.include(child->local_matrix().apply(child->hit_reach()));
    // A little more, so that rounding in the transforms never leaves a point on the edge outside.
    m_hit_reach = r.inflated(1e-6 * std::max({ 1.0, std::abs(r.min_x), std::abs(r.min_y), std::abs(r.max_x), std::abs(r.max_y) }));
    m_hit_reach_stale = false;
    return m_hit_reach;
}

void DisplayObject::stale_hit_reach()
{
    // The whole chain: an ancestor may have been recomputed while this object, hidden then, stayed stale.
    for (DisplayObject* o = this; o; o = o->m_parent)
        o->m_hit_reach_stale = true;
}

}
