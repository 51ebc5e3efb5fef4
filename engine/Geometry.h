// Points, rectangles and 2D affine matrices used by the display tree, hit tests and the renderer.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc {

// Supplies the points, boxes and affine matrices as plain values without shared state. A Rect
// starts inside out, with infinite limits, so a box can be grown from nothing by include(). Matrix
// products run right to left, and mapping a Rect grows a new box from its mapped corners. Empty
// boxes stay empty through inflating and mapping.
struct Point {
    double x { 0 };
    double y { 0 };
    bool operator==(Point const&) const = default;
};

// Axis-aligned rectangle; an empty rectangle has min > max.
struct Rect {
    // With these limits the first include() needs no special case: min(inf, 3) and max(-inf, 3)
    // both give 3.
    double min_x { std::numeric_limits<double>::infinity() };
    double min_y { std::numeric_limits<double>::infinity() };
    double max_x { -std::numeric_limits<double>::infinity() };
    double max_y { -std::numeric_limits<double>::infinity() };

    static Rect from_xywh(double x, double y, double w, double h) { return { x, y, x + w, y + h }; }
    // A box of zero size is not empty, since min equals max. A negative size makes one: x 10 with
    // w -4 gives 10..6.
    bool is_empty() const { return min_x > max_x || min_y > max_y; }
    double width() const { return is_empty() ? 0 : max_x - min_x; }
    double height() const { return is_empty() ? 0 : max_y - min_y; }
    void include(Point p)
    {
        min_x = std::min(min_x, p.x);
        min_y = std::min(min_y, p.y);
        max_x = std::max(max_x, p.x);
        max_y = std::max(max_y, p.y);
    }
    void include(Rect const& r)
    {
        if (r.is_empty())
            return;
        include(Point { r.min_x, r.min_y });
        include(Point { r.max_x, r.max_y });
    }
    Rect inflated(double d) const
    {
        // Growing an inverted box could turn it into a real one: 10..6 inflated by 3 would become
        // 7..9.
        if (is_empty())
            return *this;
        return { min_x - d, min_y - d, max_x + d, max_y + d };
    }
    bool contains(Point p) const { return p.x >= min_x && p.x <= max_x && p.y >= min_y && p.y <= max_y; }
    bool intersects(Rect const& r) const
    {
        if (is_empty() || r.is_empty())
            return false;
        // Boxes that only share an edge or a corner count as intersecting.
        return min_x <= r.max_x && r.min_x <= max_x && min_y <= r.max_y && r.min_y <= max_y;
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };

    static Matrix translate(double x, double y) { return { 1, 0, 0, 1, x, y }; }
    static Matrix scale(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static Matrix rotate_degrees(double deg)
    {
        double r = deg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return { cs, sn, -sn, cs, 0, 0 };
    }
    // this * other: apply other first, then this.
    Matrix operator*(Matrix const& o) const
    {
        // Example: translate(10, 0) * scale(2, 2) takes (1, 1) to (2, 2) first, then to (12, 2).
        return { a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty };
    }
    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const
    {
        double det = determinant();
        // A matrix that flattens the plane has no inverse. The zero matrix returned instead sends
        // every finite point to the origin, so a caller that must tell the difference has to check
        // determinant() itself.
        if (det == 0)
            return { 0, 0, 0, 0, 0, 0 };
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return { ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty) };
    }
    Rect apply(Rect const& r) const
    {
        Rect out;
        if (r.is_empty())
            return out;
        // All four corners are needed, because a rotation can make any of them the extreme one.
        // The result is still axis-aligned, so a unit square turned by 45 degrees gets a box about
        // 1.414 wide.
        out.include(apply(Point { r.min_x, r.min_y }));
        out.include(apply(Point { r.max_x, r.min_y }));
        out.include(apply(Point { r.min_x, r.max_y }));
        out.include(apply(Point { r.max_x, r.max_y }));
        return out;
    }
};

}
