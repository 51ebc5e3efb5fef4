// Paths: building (lines, curves, arcs, shapes), bounds and flattening.
#include "Path.h"
#include "PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace sc {

using namespace path_geometry;

namespace {

// 4/3 (sqrt(2) - 1): the control distance that makes one cubic a close quarter circle.
constexpr double kappa = 0.5522847498307936;
// Each cubic flattens to at most 2^10 segments, whatever its size or the tolerance asked for.
constexpr int max_subdivision_depth = 10;

// Roots of a*t^2 + b*t + c, written to `out`; returns how many.
int quadratic_roots(double a, double b, double c, double out[2])
{
    // Without a squared term the equation is linear. If b is zero too there is no single root to
    // report, even when c is also zero.
    if (a == 0) {
        if (b == 0)
            return 0;
        out[0] = -c / b;
        return 1;
    }
    double disc = b * b - 4 * a * c;
    // Written as a negation so that a NaN discriminant also ends here.
    if (!(disc >= 0))
        return 0;
    // Adding the square root with the sign of b avoids subtracting two nearly equal numbers; the
    // other root then follows from the product of the roots, c / a. Example: t^2 - 3t + 2 has disc
    // 1 and q 2, which gives 2 / 1 = 2 and 2 / 2 = 1.
    double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    int count = 0;
    out[count++] = q / a;
    // q is zero when b and c both are; the root 0 is then already written, and c / q would be 0 /
    // 0.
    if (q != 0)
        out[count++] = c / q;
    return count;
}

// Adds the points where the cubic turns in x or y: with both ends, they bound it exactly.
void include_cubic_extremes(Rect& r, Point p0, Point p1, Point p2, Point p3)
{
    // The derivative over 3, per axis: a t^2 + b t + c.
    double const coefficients[2][3] = {
        { p3.x - 3 * p2.x + 3 * p1.x - p0.x, 2 * (p2.x - 2 * p1.x + p0.x), p1.x - p0.x },
        { p3.y - 3 * p2.y + 3 * p1.y - p0.y, 2 * (p2.y - 2 * p1.y + p0.y), p1.y - p0.y },
    };
    // Only turns strictly inside the curve are added, since the caller includes both ends.
    // Example: y values 0, 3, 3, 0 give a = 0, b = -6, c = 3, so t = 0.5 and y = 2.25, well below
    // the control points at 3.
    for (auto const& k : coefficients) {
        double roots[2];
        int count = quadratic_roots(k[0], k[1], k[2], roots);
        for (int i = 0; i < count; ++i)
            if (roots[i] > 0 && roots[i] < 1)
                r.include(cubic_point(p0, p1, p2, p3, roots[i]));
    }
}

void append_point(std::vector<Point>& points, Point p)
{
    // Only a repeat of the previous point is dropped, by exact comparison, so a path that returns
    // to an earlier point keeps it.
    if (points.empty() || points.back() != p)
        points.push_back(p);
}

// Splits the cubic in halves until each part is within the tolerance of its chord. The test bounds
// the distance of the control points from the chord, which bounds the curve's.
void flatten_cubic(Flattener& f, std::vector<Point>& out, Point p0, Point p1, Point p2, Point p3, int depth)
{
    // u and v are three times the offsets of the control points from the points one and two thirds
    // along the chord. Example: (0,0), (1,3), (2,3), (3,0) gives flatness 81. At tolerance 0.25
    // the limit is 1; each halving divides 81 by 16, giving 5.06 and then 0.32, so the curve
    // becomes four segments.
    double ux = 3 * p1.x - 2 * p0.x - p3.x, uy = 3 * p1.y - 2 * p0.y - p3.y;
    double vx = 3 * p2.x - p0.x - 2 * p3.x, vy = 3 * p2.y - p0.y - 2 * p3.y;
    double flatness = std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy);
    bool out_of_focus = false;
    // A cubic lies within the box of its four control points, so if that box misses the focus the
    // curve does too.
    if (f.focus) {
        Rect hull;
        for (Point p : { p0, p1, p2, p3 })
            hull.include(p);
        out_of_focus = !hull.intersects(*f.focus);
    }
    if (out_of_focus || depth >= max_subdivision_depth || f.budget == 0
        || flatness <= 16 * f.tolerance * f.tolerance) {
        // Only the end is written, because the start is already in the list. This happens even
        // with the budget spent, so the outline stays connected and the output can run somewhat
        // past the budget.
        append_point(out, p3);
        // The budget is unsigned, so taking one from zero would wrap to a huge value.
        if (f.budget > 0)
            --f.budget;
        return;
    }
    // De Casteljau's construction at t = 0.5: mid lies on the curve, and the two halves share it.
    // Visiting the first half first keeps the points in path order.
    Point p01 = midpoint(p0, p1), p12 = midpoint(p1, p2), p23 = midpoint(p2, p3);
    Point p012 = midpoint(p01, p12), p123 = midpoint(p12, p23);
    Point mid = midpoint(p012, p123);
    flatten_cubic(f, out, p0, p01, p012, mid, depth + 1);
    flatten_cubic(f, out, mid, p123, p23, p3, depth + 1);
}

}

// The Flattener is taken by value, so each call has its own budget, which all curves of that call
// then share.
std::vector<Path::Polyline> path_geometry::flatten_commands(std::vector<PathCommand> const& commands, Flattener f)
{
    std::vector<Path::Polyline> out;
    Path::Polyline line;
    bool drawn = false;
    auto finish = [&] {
        if (drawn) {
            // The closed flag already implies the last edge, so a final point equal to the first
            // would add an edge of no length. A single point is kept, as a dot.
            if (line.closed && line.points.size() > 1 && line.points.back() == line.points.front())
                line.points.pop_back();
            out.push_back(std::move(line));
        }
        // Clears the moved-from line, and also throws away the point of a move that nothing
        // followed.
        line = {};
        drawn = false;
    };
    Point current {};
    for (auto const& c : commands) {
        switch (c.verb) {
        case PathVerb::Move:
            finish();
            line.points.push_back(c.p[0]);
            current = c.p[0];
            break;
        case PathVerb::Line:
            append_point(line.points, c.p[0]);
            current = c.p[0];
            drawn = true;
            break;
        case PathVerb::Cubic:
            // Coordinates that are not finite can keep the flatness test from passing, and the
            // curve would then split down to the depth limit. It becomes a straight line to its
            // end instead.
            if (is_finite(current) && is_finite(c.p[0]) && is_finite(c.p[1]) && is_finite(c.p[2]))
                flatten_cubic(f, line.points, current, c.p[0], c.p[1], c.p[2], 0);
            else
                append_point(line.points, c.p[2]);
            current = c.p[2];
            drawn = true;
            break;
        case PathVerb::Close:
            // The current point is not moved back here: the Path builders put a Move after a Close
            // before they draw again.
            line.closed = true;
            drawn = true;
            finish();
            break;
        }
    }
    finish();
    return out;
}

void Path::ensure_subpath()
{
    // After a Close the current point is the start of the closed subpath, so drawing goes on from
    // there.
    if (m_commands.empty() || m_commands.back().verb == PathVerb::Close)
        move_to(m_current);
}

void Path::move_to(Point p)
{
    // A move straight after a move draws nothing: keep only the last.
    if (!m_commands.empty() && m_commands.back().verb == PathVerb::Move)
        m_commands.back().p[0] = p;
    else
        m_commands.push_back({ PathVerb::Move, { p, {}, {} } });
    m_current = p;
    m_subpath_start = p;
}

void Path::line_to(Point p)
{
    ensure_subpath();
    m_commands.push_back({ PathVerb::Line, { p, {}, {} } });
    m_current = p;
}

void Path::quad_to(Point control, Point end)
{
    ensure_subpath();
    Point start = m_current;
    // Raises the quadratic to an equivalent cubic, with controls two thirds of the way from each
    // end to the old one. Example: heights 0, 3, 0 become 0, 2, 2, 0.
    cubic_to(start + (control - start) * (2.0 / 3.0), end + (control - end) * (2.0 / 3.0), end);
}

void Path::cubic_to(Point c1, Point c2, Point end)
{
    ensure_subpath();
    m_commands.push_back({ PathVerb::Cubic, { c1, c2, end } });
    m_current = end;
}

// Endpoint to centre parameterisation, then at most four cubics of a quarter turn or less.
void Path::arc_to(double rx, double ry, double x_axis_rotation, bool large_arc, bool sweep, Point end)
{
    ensure_subpath();
    Point start = m_current;
    if (start == end)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Also catches NaN radii. An arc without extent along either axis is drawn as a line.
    if (!(rx > 0) || !(ry > 0)) {
        line_to(end);
        return;
    }
    double phi = x_axis_rotation * M_PI / 180.0;
    double cos_phi = std::cos(phi), sin_phi = std::sin(phi);
    // Moves the origin to the middle of the chord and turns to the ellipse's own axes, where the
    // start is (x1, y1) and the end is (-x1, -y1).
    double hx = (start.x - end.x) / 2, hy = (start.y - end.y) / 2;
    double x1 = cos_phi * hx + sin_phi * hy;
    double y1 = -sin_phi * hx + cos_phi * hy;
    // Radii too small to reach the end grow until they just do.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Example: from (0,0) to (10,0) with both radii 2, lambda is 25 / 4 = 6.25, so the radii grow
    // 2.5 times to 5. Setting lambda to 1 then puts the centre on the middle of the chord.
    if (lambda > 1) {
        double grow = std::sqrt(lambda);
        rx *= grow;
        ry *= grow;
        lambda = 1;
    }
    double coefficient = std::sqrt(std::max(0.0, (1 - lambda) / lambda));
    // Two ellipses pass through both ends, and the sign picks the centre. Example: (0,0) to
    // (10,10), radii 10, small arc with sweep: lambda is 0.5, the coefficient 1 and the centre
    // (0,10); delta is a quarter turn. With equal flags the centre would be (10,0).
    if (large_arc == sweep)
        coefficient = -coefficient;
    double cxp = coefficient * rx * y1 / ry;
    double cyp = -coefficient * ry * x1 / rx;
    double cx = cos_phi * cxp - sin_phi * cyp + (start.x + end.x) / 2;
    double cy = sin_phi * cxp + cos_phi * cyp + (start.y + end.y) / 2;
    double theta1 = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
    double theta2 = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx);
    double delta = theta2 - theta1;
    // atan2 gives each angle within half a turn of zero, so the difference may run the wrong way
    // round; a full turn brings it to the side that sweep asks for.
    if (sweep && delta < 0)
        delta += 2 * M_PI;
    else if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) || !std::isfinite(delta)
        || !std::isfinite(rx) || !std::isfinite(ry)) {
        // Radii so far out of scale that no centre can be found: the arc is a line to the eye.
        line_to(end);
        return;
    }

    auto point_at = [&](double t) {
        double ct = std::cos(t), st = std::sin(t);
        return Point { cx + rx * cos_phi * ct - ry * sin_phi * st, cy + rx * sin_phi * ct + ry * cos_phi * st };
    };
    auto tangent_at = [&](double t) {
        double ct = std::cos(t), st = std::sin(t);
        return Point { -rx * cos_phi * st - ry * sin_phi * ct, -rx * sin_phi * st + ry * cos_phi * ct };
    };
    // The small allowance keeps rounding from turning an exact quarter or half turn into one piece
    // more. The clamp gives even a tiny arc one piece.
    int pieces = static_cast<int>(std::ceil(std::abs(delta) / (M_PI / 2) - 1e-9));
    pieces = std::clamp(pieces, 1, 4);
    double step = delta / pieces;
    // Control distance as a fraction of the tangent. A quarter turn gives about 0.5523, the same
    // as kappa; a negative step makes k negative, so the controls follow the arc backwards.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    Point from = start;
    for (int i = 0; i < pieces; ++i) {
        double t0 = theta1 + step * i, t1 = theta1 + step * (i + 1);
        // The last piece ends on the given point itself, so rounding in the trigonometry leaves no
        // gap before the next command.
        Point to = i == pieces - 1 ? end : point_at(t1);
        cubic_to(from + tangent_at(t0) * k, to - tangent_at(t1) * k, to);
        from = to;
    }
}

void Path::close()
{
    // Closing nothing, or closing twice, adds no command.
    if (m_commands.empty() || m_commands.back().verb == PathVerb::Close)
        return;
    m_commands.push_back({ PathVerb::Close, {} });
    m_current = m_subpath_start;
}

void Path::add_rect(double x, double y, double w, double h, double corner_radius)
{
    // A negative size means the opposite corner was given: x 10 with w -4 becomes x 6 with w 4.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (w == 0 || h == 0)
        return;
    // The radius is held to half the shorter side so that corners cannot overlap: 100 by 20 with
    // radius 30 uses 10. The short sides then have no straight part, and the checks below leave
    // out their lines.
    double r = corner_radius > 0 ? std::min(corner_radius, std::min(w, h) / 2) : 0;
    if (r == 0) {
        move_to({ x, y });
        line_to({ x + w, y });
        line_to({ x + w, y + h });
        line_to({ x, y + h });
        close();
        return;
    }
    double k = kappa * r;
    double right = x + w, bottom = y + h;
    move_to({ x + r, y });
    if (w > 2 * r)
        line_to({ right - r, y });
    cubic_to({ right - r + k, y }, { right, y + r - k }, { right, y + r });
    if (h > 2 * r)
        line_to({ right, bottom - r });
    cubic_to({ right, bottom - r + k }, { right - r + k, bottom }, { right - r, bottom });
    if (w > 2 * r)
        line_to({ x + r, bottom });
    cubic_to({ x + r - k, bottom }, { x, bottom - r + k }, { x, bottom - r });
    if (h > 2 * r)
        line_to({ x, y + r });
    cubic_to({ x, y + r - k }, { x + r - k, y }, { x + r, y });
    close();
}

void Path::add_ellipse(double cx, double cy, double rx, double ry)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0)
        return;
    double kx = kappa * rx, ky = kappa * ry;
    // Starts at the +x end and goes through +y, one cubic per quarter, each ending exactly on an
    // axis.
    move_to({ cx + rx, cy });
    cubic_to({ cx + rx, cy + ky }, { cx + kx, cy + ry }, { cx, cy + ry });
    cubic_to({ cx - kx, cy + ry }, { cx - rx, cy + ky }, { cx - rx, cy });
    cubic_to({ cx - rx, cy - ky }, { cx - kx, cy - ry }, { cx, cy - ry });
    cubic_to({ cx + kx, cy - ry }, { cx + rx, cy - ky }, { cx + rx, cy });
    close();
}

// A move with nothing drawn after it adds nothing: it paints nothing either.
Rect Path::bounds() const
{
    Rect r;
    Point current {};
    for (auto const& c : m_commands) {
        switch (c.verb) {
        case PathVerb::Move:
            current = c.p[0];
            break;
        case PathVerb::Line:
            // The start is added only once something is drawn from it, which is how a lone move
            // stays out.
            r.include(current);
            r.include(c.p[0]);
            current = c.p[0];
            break;
        case PathVerb::Cubic:
            r.include(current);
            include_cubic_extremes(r, current, c.p[0], c.p[1], c.p[2]);
            r.include(c.p[2]);
            current = c.p[2];
            break;
        case PathVerb::Close:
            // Matters for a move closed at once, which counts as a single point; after drawn
            // segments this point is already included.
            r.include(current);
            break;
        }
    }
    return r;
}

std::vector<Path::Polyline> Path::flatten(double tolerance) const
{
    // Zero, negative, NaN and infinite tolerances fall back to the default of the declaration.
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        tolerance = 0.25;
    return flatten_commands(m_commands, { tolerance });
}

}
