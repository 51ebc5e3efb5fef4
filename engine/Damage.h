// The parts of the stage that changed since the last frame: a short list of rectangles in stage units.
#pragma once

#include "Geometry.h"

#include <vector>

namespace sc {

class Damage {
public:
    // More rectangles than this are merged, the pair that wastes least area first.
    static constexpr size_t max_rects = 8;

    void add(Rect const&);
    // The whole stage changed (a new root, or something that cannot be measured).
    void add_everything() { m_everything = true; }

    bool everything() const { return m_everything; }
    bool is_empty() const { return !m_everything && m_rects.empty(); }
    std::vector<Rect> const& rects() const { return m_rects; }
    // The box around every rectangle (empty when nothing changed).
    Rect bounds() const;
    bool intersects(Rect const&) const;

private:
    void merge_cheapest_pair();

    std::vector<Rect> m_rects;
    bool m_everything { false };
};

}
