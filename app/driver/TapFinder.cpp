// Finding a point a pointer can tap.
#include "app/driver/TapFinder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc::app {

// Reads `X,Y` text into a point, and searches an object's visible box for a point where the
// stage's hit test lands on it. reachable_point clips the object's bounds to the screen, takes
// sample points from candidate_points, and keeps the first whose target_at result is the object or
// a descendant, which is_within decides by climbing the parents.
bool parse_point(std::string const& s, Point& p)
{
    auto comma = s.find(',');
    if (comma == std::string::npos)
        return false;
    // stod throws when a half holds no number or one out of range, and both cases become false.
    // p.x may be written by then, so p means nothing after a false.
    try {
        size_t a = 0, b = 0;
        p.x = std::stod(s.substr(0, comma), &a);
        p.y = std::stod(s.substr(comma + 1), &b);
        // stod stops at the first character it cannot use, so both counts must cover their halves:
        // `4x,5` gives a = 1 against comma = 2 and is refused.
        return a == comma && b == s.size() - comma - 1;
    } catch (...) {
        return false;
    }
}

static bool is_within(DisplayObject const* o, DisplayObject const* ancestor)
{
    // The climb starts at o itself, so an object counts as within itself; a null o gives false.
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The centre of the box, then a coarse and a fine grid over it, nearest the centre first.
static std::vector<Point> candidate_points(Rect box)
{
    Point centre { (box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2 };
    std::vector<Point> candidates;
    for (int n : { 8, 24 }) {
        for (int ix = 0; ix <= n; ++ix)
            for (int iy = 0; iy <= n; ++iy)
                candidates.push_back({ box.min_x + box.width() * ix / n, box.min_y + box.height() * iy / n });
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](Point a, Point b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    // Added after the sort so that it comes first: 1 + 81 + 625 = 707 points in all, some of them
    // repeated because the fine grid contains the coarse one.
    candidates.insert(candidates.begin(), centre);
    return candidates;
}

bool reachable_point(Stage& stage, DisplayObject& o, std::string const& target, Point& p, std::string& why)
{
    if (!o.on_stage()) {
        why = target + " is not on screen";
        return false;
    }
    Rect box = o.stage_bounds();
    Rect screen = Rect::from_xywh(0, 0, stage.size().width, stage.size().height);
    // Clipping first moves the centre into the visible part: a box from -50 to 100 across becomes
    // 0 to 100, so the search starts at 50, not 25.
    box = Rect { std::max(box.min_x, screen.min_x), std::max(box.min_y, screen.min_y), std::min(box.max_x, screen.max_x), std::min(box.max_y, screen.max_y) };
    if (box.is_empty()) {
        why = target + " has nothing on screen to tap";
        return false;
    }
    for (auto const& c : candidate_points(box)) {
        if (is_within(stage.target_at(c), &o)) {
            p = c;
            return true;
        }
    }
    // A pointer never reaches bare art itself: the clip, container, text or bitmap holding it takes the tap.
    why = o.kind() == ObjectKind::Shape ? target + " is a shape: a tap there reaches what holds it, not the shape"
                                        : target + " cannot be reached by the pointer (hidden or covered)";
    return false;
}

}
