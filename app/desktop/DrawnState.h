// A record of everything the renderer reads from the parts of a display tree it would draw, so a window can tell
// a change that shows (a redraw) from one inside hidden or transparent objects (nothing to do).
#pragma once

#include "engine/DisplayObject.h"

#include <cstdint>
#include <vector>

namespace sc::app {

class DrawnState {
public:
    // Records the tree's drawn state; true when it differs from the one recorded last time.
    bool update(DisplayObject& root);
    void clear() { m_values.clear(); }

private:
    void record(DisplayObject const&);
    void push(double);
    void push(uint64_t v) { m_next.push_back(v); }

    std::vector<uint64_t> m_values;
    std::vector<uint64_t> m_next;
};

}
