// Point arithmetic and curve flattening shared by the path files (building, point tests); not part of the
// engine's interface.
#pragma once

#include "Path.h"

#include <cmath>
#include <vector>

namespace sc::path_geometry {

inline Point operator+(Point a, Point b) { return { a.x + b.x, a.y + b.y }; }
inline Point operator-(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }
inline Point operator*(Point a, double s) { return { a.x * s, a.y * s }; }
inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double length_squared(Point a) { return dot(a, a); }
// Halves first, so that the sum cannot overflow.
inline Point midpoint(Point a, Point b) { return { a.x * 0.5 + b.x * 0.5, a.y * 0.5 + b.y * 0.5 }; }
inline bool is_finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// Perpendicular, a quarter turn from `a`.
inline Point perpendicular(Point a) { return { -a.y, a.x }; }

inline Point unit(Point a)
{
    double len = std::sqrt(length_squared(a));
    if (!(len > 0))
        return {};
    return a * (1 / len);
}

inline Point cubic_point(Point p0, Point p1, Point p2, Point p3, double t)
{
    double mt = 1 - t;
    double w0 = mt * mt * mt, w1 = 3 * mt * mt * t, w2 = 3 * mt * t * t, w3 = t * t * t;
    return { w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y };
}

// And one flattening spends at most this many points on curves (16 MB), however many there are.
inline constexpr size_t max_flattened_points = size_t(1) << 20;

// What a flattening produces and how much of it is left.
struct Flattener {
    double tolerance;
    // Pieces of curves whose control points all lie outside this rectangle are kept as chords: the point
    // tests use it, since such a piece gives the same winding and the same distances as its chord for
    // points inside the rectangle, so that only the curve next to the point is flattened finely.
    Rect const* focus { nullptr };
    // Points still to spend on subdividing; once spent, curves become chords.
    size_t budget { max_flattened_points };
};

// The polylines of a path's commands (see Path::flatten).
std::vector<Path::Polyline> flatten_commands(std::vector<PathCommand> const& commands, Flattener);

}
