// Collecting changed rectangles: contained ones are dropped, too many are merged by least wasted area.
#include "Damage.h"

namespace sc {

namespace {

double area(Rect const& r) { return r.width() * r.height(); }

Rect united(Rect a, Rect const& b)
{
    a.include(b);
    return a;
}

bool covers(Rect const& outer, Rect const& inner)
{
    return outer.min_x <= inner.min_x && outer.min_y <= inner.min_y && outer.max_x >= inner.max_x && outer.max_y >= inner.max_y;
}

}

void Damage::add(Rect const& r)
{
    // Once the whole stage is marked, single rectangles add nothing, so the list stops growing.
    if (m_everything || r.is_empty())
        return;
    // An infinite or NaN edge would defeat the comparisons in covers and the area sums of the
    // merge, so such a box counts as the whole stage.
    if (!std::isfinite(r.min_x) || !std::isfinite(r.min_y) || !std::isfinite(r.max_x) || !std::isfinite(r.max_y)) {
        m_everything = true;
        m_rects.clear();
        return;
    }
    for (auto const& have : m_rects)
        if (covers(have, r))
            return;
    // Together with the loop above, this keeps the list free of any rectangle that lies inside
    // another.
    std::erase_if(m_rects, [&](Rect const& have) { return covers(r, have); });
    m_rects.push_back(r);
    if (m_rects.size() > max_rects)
        merge_cheapest_pair();
}

// Waste is the area of the joint box less both areas. Two 10 by 10 boxes side by side waste 0;
// with a gap of 20 between them the joint box is 40 by 10 and wastes 200. Overlapping pairs can
// come out negative and so win.
void Damage::merge_cheapest_pair()
{
    size_t best_i = 0, best_j = 1;
    double best_waste = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_rects.size(); ++i) {
        for (size_t j = i + 1; j < m_rects.size(); ++j) {
            double waste = area(united(m_rects[i], m_rects[j])) - area(m_rects[i]) - area(m_rects[j]);
            if (waste < best_waste) {
                best_waste = waste;
                best_i = i;
                best_j = j;
            }
        }
    }
    Rect merged = united(m_rects[best_i], m_rects[best_j]);
    // best_j is always the larger index, so erasing it first leaves best_i pointing at the right
    // rectangle.
    m_rects.erase(m_rects.begin() + static_cast<long>(best_j));
    m_rects.erase(m_rects.begin() + static_cast<long>(best_i));
    // The merged box may now cover others.
    std::erase_if(m_rects, [&](Rect const& have) { return covers(merged, have); });
    m_rects.push_back(merged);
}

// The everything flag has no part in this box; ask everything() as well.
Rect Damage::bounds() const
{
    Rect r;
    for (auto const& have : m_rects)
        r.include(have);
    return r;
}

bool Damage::intersects(Rect const& r) const
{
    if (m_everything)
        return !r.is_empty();
    for (auto const& have : m_rects)
        if (have.intersects(r))
            return true;
    return false;
}

}
