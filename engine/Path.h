// Vector paths: building, flattening, bounds and point-in-shape tests on our own geometry.
#pragma once

#include "Geometry.h"

#include <vector>

namespace sc {

enum class PathVerb { Move, Line, Cubic, Close };

struct PathCommand {
    PathVerb verb;
    Point p[3]; // Move/Line: p[0]; Cubic: control 1, control 2, end
};

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Round, Butt, Square };
enum class LineJoin { Round, Miter, Bevel };

// Miter joins longer than this many half widths from the corner are drawn as bevels.
inline constexpr double default_miter_limit = 4.0;
// Flattening tolerance used by the point tests, finer than drawing needs so that
// points just inside a curve are not lost to its chords.
inline constexpr double hit_test_tolerance = 0.01;

class Path {
public:
    void move_to(Point);
    void line_to(Point);
    void quad_to(Point control, Point end);
    void cubic_to(Point c1, Point c2, Point end);
    // SVG elliptical arc, converted to cubics.
    void arc_to(double rx, double ry, double x_axis_rotation, bool large_arc, bool sweep, Point end);
    void close();
    void clear() { m_commands.clear(); }

    void add_rect(double x, double y, double w, double h, double corner_radius = 0);
    void add_ellipse(double cx, double cy, double rx, double ry);

    std::vector<PathCommand> const& commands() const { return m_commands; }
    bool is_empty() const { return m_commands.empty(); }
    Point current_point() const { return m_current; }

    // Tight bounds of the geometry itself (curves bounded at their turning points), without any stroke
    // width; a move with nothing drawn after it adds nothing.
    Rect bounds() const;

    // Each subpath as a polyline; `closed` tells whether it ends with Close. A move with nothing drawn
    // after it gives no polyline; repeated points are dropped, so a one-point polyline is a dot.
    struct Polyline {
        std::vector<Point> points;
        bool closed { false };
    };
    std::vector<Polyline> flatten(double tolerance = 0.25) const;

    // Point tests in the path's own coordinates.
    bool fill_contains(Point, FillRule = FillRule::NonZero) const;
    // Joins apply at every corner of the flattened outline; square caps reach half the width past the ends.
    bool stroke_contains(Point, double width, LineCap = LineCap::Round, LineJoin = LineJoin::Round,
        double miter_limit = default_miter_limit) const;

private:
    // Starts a subpath at the current point when none is open (no move yet, or the last one was closed).
    void ensure_subpath();

    std::vector<PathCommand> m_commands;
    Point m_current {};
    Point m_subpath_start {};
};

}
