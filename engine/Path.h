// Vector paths: SVG path-data parsing, flattening, bounds and point-in-shape tests on our own geometry.
#pragma once

#include "Geometry.h"
#include "Result.h"

#include <string_view>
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

    // Bounds of the geometry itself (curves bounded by flattening), without any stroke width.
    Rect bounds() const;

    // Each subpath as a polyline; `closed` tells whether it ends with Close.
    struct Polyline {
        std::vector<Point> points;
        bool closed { false };
    };
    std::vector<Polyline> flatten(double tolerance = 0.25) const;

    // Point tests in the path's own coordinates.
    bool fill_contains(Point, FillRule = FillRule::NonZero) const;
    bool stroke_contains(Point, double width, LineCap = LineCap::Round) const;

private:
    std::vector<PathCommand> m_commands;
    Point m_current {};
    Point m_subpath_start {};
};

// Parses SVG path data (M m L l H h V v C c S s Q q T t A a Z z, implicit repeats).
Result<Path> parse_svg_path(std::string_view);

}
