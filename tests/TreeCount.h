// Counting the display objects under a container, for soaks that check nothing piles up.
#pragma once

#include "engine/Container.h"

#include <cstddef>

namespace sc {

// Every object below `c`, at every depth (not `c` itself).
inline size_t objects_below(Container const& c)
{
    size_t n = 0;
    for (auto const& child : c.children()) {
        ++n;
        if (child->kind() == ObjectKind::Container || child->kind() == ObjectKind::Clip)
            n += objects_below(static_cast<Container const&>(*child));
    }
    return n;
}

}
