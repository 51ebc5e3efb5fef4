// Point tests on paths: inside a fill (by winding) or within a stroke (with its caps and joins), computed from the
// path's own geometry.
#include "Path.h"
#include "PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace sc {

using namespace path_geometry;

namespace {

// Points this close to the outline of a fill count as inside it (even where it encloses nothing, as a
// line does: whether a subpath has area must not depend on how finely its curves were flattened).
constexpr double edge_epsilon = 1e-9;

double distance_squared_to_segment(Point p, Point a, Point b)
{
    Point d = b - a;
    double len2 = length_squared(d);
    double t = len2 > 0 ? std::clamp(dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    return length_squared(p - (a + d * t));
}

// Inclusive test against a convex polygon given in either winding order.
bool convex_polygon_contains(Point p, Point const* corners, size_t count)
{
    bool positive = false, negative = false;
    for (size_t i = 0; i < count; ++i) {
        Point a = corners[i], b = corners[(i + 1) % count];
        double side = cross(b - a, p - a);
        positive = positive || side > 0;
        negative = negative || side < 0;
    }
    return !(positive && negative);
}

// The piece a join adds on the outer side of the corner at `v`, beyond the two segments' own rectangles.
bool join_contains(Point p, Point prev, Point v, Point next, double half_width, LineJoin join, double miter_limit)
{
    Point in = unit(v - prev), out = unit(next - v);
    if (join == LineJoin::Round) {
        // Only the wedge past the end of the one segment and before the start of the next: the rest of a
        // disc around the corner would reach back past a short segment (a flattened curve is made of
        // them) and over a butt or square end.
        Point q = p - v;
        return length_squared(q) <= half_width * half_width && dot(q, in) >= 0 && dot(q, out) <= 0;
    }
    double turn = cross(in, out);
    if (turn == 0)
        return false; // straight on (no gap) or a full reversal (a miter would be infinite)
    double outward = turn > 0 ? -1 : 1;
    Point n1 = perpendicular(in) * outward, n2 = perpendicular(out) * outward;
    Point a = v + n1 * half_width, b = v + n2 * half_width;
    if (join == LineJoin::Miter) {
        Point sum = n1 + n2;
        double sum2 = length_squared(sum);
        // The tip lies 2 / |n1 + n2| half widths from the corner.
        if (sum2 > 0 && 4 <= miter_limit * miter_limit * sum2) {
            Point tip = v + sum * (2 * half_width / sum2);
            Point const kite[4] { v, a, tip, b };
            return convex_polygon_contains(p, kite, 4);
        }
    }
    Point const bevel[3] { v, a, b };
    return convex_polygon_contains(p, bevel, 3);
}

bool polyline_stroke_contains(Point p, Path::Polyline const& line, double half_width, LineCap cap, LineJoin join,
    double miter_limit)
{
    auto const& pts = line.points;
    size_t n = pts.size();
    if (n == 0)
        return false;
    if (n == 1) {
        // A subpath that stays on one point: round caps make a dot, square caps a square.
        Point d = p - pts[0];
        if (cap == LineCap::Round)
            return length_squared(d) <= half_width * half_width;
        if (cap == LineCap::Square)
            return std::abs(d.x) <= half_width && std::abs(d.y) <= half_width;
        return false;
    }
    bool closed = line.closed;
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        Point d = b - a;
        double len = std::sqrt(length_squared(d));
        if (!(len > 0))
            continue;
        Point u = d * (1 / len);
        double along = dot(p - a, u), across = cross(u, p - a);
        double from = 0, to = len;
        if (!closed && cap == LineCap::Square) {
            if (i == 0)
                from = -half_width;
            if (i == segments - 1)
                to = len + half_width;
        }
        if (std::abs(across) <= half_width && along >= from && along <= to)
            return true;
    }
    if (!closed && cap == LineCap::Round) {
        double r2 = half_width * half_width;
        if (length_squared(p - pts.front()) <= r2 || length_squared(p - pts.back()) <= r2)
            return true;
    }
    size_t first_join = closed ? 0 : 1;
    size_t end_join = closed ? n : n - 1;
    for (size_t i = first_join; i < end_join; ++i) {
        Point prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        if (join_contains(p, prev, pts[i], next, half_width, join, miter_limit))
            return true;
    }
    return false;
}

}

bool Path::fill_contains(Point p, FillRule rule) const
{
    if (!is_finite(p) || !bounds().contains(p))
        return false;
    Rect focus = Rect { p.x, p.y, p.x, p.y }.inflated(edge_epsilon);
    long winding = 0;
    for (auto const& line : flatten_commands(m_commands, { hit_test_tolerance, &focus })) {
        auto const& pts = line.points;
        size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            Point a = pts[i], b = pts[(i + 1) % n];
            if (distance_squared_to_segment(p, a, b) <= edge_epsilon * edge_epsilon)
                return true;
            double side = cross(b - a, p - a);
            if (a.y <= p.y) {
                if (b.y > p.y && side > 0)
                    ++winding;
            } else if (b.y <= p.y && side < 0) {
                --winding;
            }
        }
    }
    if (rule == FillRule::EvenOdd)
        return winding % 2 != 0;
    return winding != 0;
}

bool Path::stroke_contains(Point p, double width, LineCap cap, LineJoin join, double miter_limit) const
{
    double half_width = width / 2;
    if (!(half_width > 0) || !std::isfinite(half_width) || !is_finite(p))
        return false;
    if (!(miter_limit >= 1))
        miter_limit = 1;
    // Nothing of the stroke reaches further from the geometry than a miter tip or a square cap's corner.
    double reach = half_width * (join == LineJoin::Miter ? std::max(miter_limit, 1.5) : 1.5);
    if (!bounds().inflated(reach).contains(p))
        return false;
    Rect focus = Rect { p.x, p.y, p.x, p.y }.inflated(reach);
    for (auto const& line : flatten_commands(m_commands, { hit_test_tolerance, &focus }))
        if (polyline_stroke_contains(p, line, half_width, cap, join, miter_limit))
            return true;
    return false;
}

}
