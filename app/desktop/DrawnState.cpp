// Walking the drawn part of a display tree the way the cairo renderer does and recording what it reads.
#include "app/desktop/DrawnState.h"
#include "engine/Bitmap.h"
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

#include <bit>

namespace sc::app {

bool DrawnState::update(DisplayObject& root)
{
    m_next.clear();
    m_next.reserve(m_values.size());
    record(root);
    if (m_next == m_values)
        return false;
    std::swap(m_values, m_next);
    return true;
}

void DrawnState::push(double v)
{
    push(std::bit_cast<uint64_t>(v));
}

void DrawnState::record(DisplayObject const& object)
{
    // The renderer skips these objects with everything below them.
    if (!object.visible() || !(object.alpha() > 0))
        return;
    // Objects are told apart by creation order: an address can be reused by a later object.
    push(object.serial());
    push(static_cast<uint64_t>(object.kind()));
    Matrix m = object.local_matrix();
    for (double v : { m.a, m.b, m.c, m.d, m.tx, m.ty, object.alpha() })
        push(v);
    auto const& t = object.color_transform();
    for (double v : { t.red_multiplier, t.green_multiplier, t.blue_multiplier, t.alpha_multiplier, t.red_offset, t.green_offset, t.blue_offset, t.alpha_offset })
        push(v);
    push(uint64_t { object.cache_as_bitmap() });
    switch (object.kind()) {
    case ObjectKind::Shape: {
        auto const& shape = static_cast<Shape const&>(object);
        push(reinterpret_cast<uintptr_t>(shape.art().get()));
        push(shape.content_version());
        break;
    }
    case ObjectKind::Text:
        // Box, style and runs all count in the version.
        push(static_cast<TextField const&>(object).content_version());
        break;
    case ObjectKind::Bitmap:
        push(reinterpret_cast<uintptr_t>(static_cast<Bitmap const&>(object).image().get()));
        break;
    case ObjectKind::Container:
    case ObjectKind::Clip: {
        auto const& children = static_cast<Container const&>(object).children();
        push(uint64_t { children.size() });
        for (auto const& child : children)
            record(*child);
        // Marks where this container's children end, so a child moving out of a group shows as a change.
        push(~uint64_t { 0 });
        break;
    }
    }
}

}
