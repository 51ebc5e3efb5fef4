// Paths: building (lines, curves, arcs, shapes), bounds, flattening, point tests and SVG path data.
#include "Path.h"
#include "engine/Compat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace sc {

namespace {

// 4/3 (sqrt(2) - 1): the control distance that makes one cubic a close quarter circle.
constexpr double kappa = 0.5522847498307936;
// Each cubic flattens to at most 2^10 segments, whatever its size or the tolerance asked for.
constexpr int max_subdivision_depth = 10;
// And one flattening spends at most this many points on curves (16 MB), however many there are.
constexpr size_t max_flattened_points = size_t(1) << 20;
// Points this close to the outline of a fill count as inside it (even where it encloses nothing, as a
// line does: whether a subpath has area must not depend on how finely its curves were flattened).
constexpr double edge_epsilon = 1e-9;
// Path data may not place points further out than this: beyond it there is nothing to see, and
// products of coordinates would start to lose all precision or overflow.
constexpr double max_coordinate = 1e15;

Point operator+(Point a, Point b) { return { a.x + b.x, a.y + b.y }; }
Point operator-(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }
Point operator*(Point a, double s) { return { a.x * s, a.y * s }; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double length_squared(Point a) { return dot(a, a); }
// Halves first, so that the sum cannot overflow.
Point midpoint(Point a, Point b) { return { a.x * 0.5 + b.x * 0.5, a.y * 0.5 + b.y * 0.5 }; }
bool is_finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// Perpendicular, a quarter turn from `a`.
Point perpendicular(Point a) { return { -a.y, a.x }; }

Point unit(Point a)
{
    double len = std::sqrt(length_squared(a));
    if (!(len > 0))
        return {};
    return a * (1 / len);
}

Point cubic_point(Point p0, Point p1, Point p2, Point p3, double t)
{
    double mt = 1 - t;
    double w0 = mt * mt * mt, w1 = 3 * mt * mt * t, w2 = 3 * mt * t * t, w3 = t * t * t;
    return { w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y };
}

// Roots of a*t^2 + b*t + c, written to `out`; returns how many.
int quadratic_roots(double a, double b, double c, double out[2])
{
    if (a == 0) {
        if (b == 0)
            return 0;
        out[0] = -c / b;
        return 1;
    }
    double disc = b * b - 4 * a * c;
    if (!(disc >= 0))
        return 0;
    double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    int count = 0;
    out[count++] = q / a;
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
    if (points.empty() || points.back() != p)
        points.push_back(p);
}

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

// Splits the cubic in halves until each part is within the tolerance of its chord. The test bounds
// the distance of the control points from the chord, which bounds the curve's.
void flatten_cubic(Flattener& f, std::vector<Point>& out, Point p0, Point p1, Point p2, Point p3, int depth)
{
    double ux = 3 * p1.x - 2 * p0.x - p3.x, uy = 3 * p1.y - 2 * p0.y - p3.y;
    double vx = 3 * p2.x - p0.x - 2 * p3.x, vy = 3 * p2.y - p0.y - 2 * p3.y;
    double flatness = std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy);
    bool out_of_focus = false;
    if (f.focus) {
        Rect hull;
        for (Point p : { p0, p1, p2, p3 })
            hull.include(p);
        out_of_focus = !hull.intersects(*f.focus);
    }
    if (out_of_focus || depth >= max_subdivision_depth || f.budget == 0
        || flatness <= 16 * f.tolerance * f.tolerance) {
        append_point(out, p3);
        if (f.budget > 0)
            --f.budget;
        return;
    }
    Point p01 = midpoint(p0, p1), p12 = midpoint(p1, p2), p23 = midpoint(p2, p3);
    Point p012 = midpoint(p01, p12), p123 = midpoint(p12, p23);
    Point mid = midpoint(p012, p123);
    flatten_cubic(f, out, p0, p01, p012, mid, depth + 1);
    flatten_cubic(f, out, mid, p123, p23, p3, depth + 1);
}

std::vector<Path::Polyline> flatten_commands(std::vector<PathCommand> const& commands, Flattener f)
{
    std::vector<Path::Polyline> out;
    Path::Polyline line;
    bool drawn = false;
    auto finish = [&] {
        if (drawn) {
            if (line.closed && line.points.size() > 1 && line.points.back() == line.points.front())
                line.points.pop_back();
            out.push_back(std::move(line));
        }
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
            if (is_finite(current) && is_finite(c.p[0]) && is_finite(c.p[1]) && is_finite(c.p[2]))
                flatten_cubic(f, line.points, current, c.p[0], c.p[1], c.p[2], 0);
            else
                append_point(line.points, c.p[2]);
            current = c.p[2];
            drawn = true;
            break;
        case PathVerb::Close:
            line.closed = true;
            drawn = true;
            finish();
            break;
        }
    }
    finish();
    return out;
}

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

void Path::ensure_subpath()
{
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
    if (!(rx > 0) || !(ry > 0)) {
        line_to(end);
        return;
    }
    double phi = x_axis_rotation * M_PI / 180.0;
    double cos_phi = std::cos(phi), sin_phi = std::sin(phi);
    double hx = (start.x - end.x) / 2, hy = (start.y - end.y) / 2;
    double x1 = cos_phi * hx + sin_phi * hy;
    double y1 = -sin_phi * hx + cos_phi * hy;
    // Radii too small to reach the end grow until they just do.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        double grow = std::sqrt(lambda);
        rx *= grow;
        ry *= grow;
        lambda = 1;
    }
    double coefficient = std::sqrt(std::max(0.0, (1 - lambda) / lambda));
    if (large_arc == sweep)
        coefficient = -coefficient;
    double cxp = coefficient * rx * y1 / ry;
    double cyp = -coefficient * ry * x1 / rx;
    double cx = cos_phi * cxp - sin_phi * cyp + (start.x + end.x) / 2;
    double cy = sin_phi * cxp + cos_phi * cyp + (start.y + end.y) / 2;
    double theta1 = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
    double theta2 = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx);
    double delta = theta2 - theta1;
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
    int pieces = static_cast<int>(std::ceil(std::abs(delta) / (M_PI / 2) - 1e-9));
    pieces = std::clamp(pieces, 1, 4);
    double step = delta / pieces;
    double k = 4.0 / 3.0 * std::tan(step / 4);
    Point from = start;
    for (int i = 0; i < pieces; ++i) {
        double t0 = theta1 + step * i, t1 = theta1 + step * (i + 1);
        Point to = i == pieces - 1 ? end : point_at(t1);
        cubic_to(from + tangent_at(t0) * k, to - tangent_at(t1) * k, to);
        from = to;
    }
}

void Path::close()
{
    if (m_commands.empty() || m_commands.back().verb == PathVerb::Close)
        return;
    m_commands.push_back({ PathVerb::Close, {} });
    m_current = m_subpath_start;
}

void Path::add_rect(double x, double y, double w, double h, double corner_radius)
{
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
            r.include(current);
            break;
        }
    }
    return r;
}

std::vector<Path::Polyline> Path::flatten(double tolerance) const
{
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        tolerance = 0.25;
    return flatten_commands(m_commands, { tolerance });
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

namespace {

bool is_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_command_letter(char c)
{
    switch (c) {
    case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v': case 'C': case 'c':
    case 'S': case 's': case 'Q': case 'q': case 'T': case 't': case 'A': case 'a': case 'Z': case 'z':
        return true;
    default:
        return false;
    }
}

// Recursive-descent reader of SVG path data into a Path; stops at the first error.
class PathDataParser {
public:
    explicit PathDataParser(std::string_view text)
        : m_text(text)
    {
    }

    Result<Path> parse()
    {
        skip_whitespace();
        if (at_end())
            return Path {};
        if (peek() != 'M' && peek() != 'm')
            return Error { describe("path data must start with a moveto (M or m)") };
        while (true) {
            skip_whitespace();
            if (at_end())
                break;
            char letter = peek();
            if (!is_command_letter(letter))
                return Error { describe("expected a command letter") };
            ++m_pos;
            if (!command(letter))
                return Error { m_error };
        }
        return std::move(m_path);
    }

private:
    bool at_end() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }
    void skip_whitespace()
    {
        while (!at_end() && is_whitespace(peek()))
            ++m_pos;
    }
    // Between two arguments: optional whitespace, at most one comma, optional whitespace.
    void separator()
    {
        skip_whitespace();
        if (!at_end() && peek() == ',') {
            ++m_pos;
            skip_whitespace();
        }
    }
    bool starts_number() const
    {
        if (at_end())
            return false;
        char c = peek();
        return is_digit(c) || c == '.' || c == '-' || c == '+';
    }

    std::string describe(std::string_view what) const
    {
        std::string out { what };
        out += " at offset " + std::to_string(m_pos);
        if (at_end()) {
            out += " (end of data)";
            return out;
        }
        unsigned char c = static_cast<unsigned char>(peek());
        if (c >= 0x20 && c < 0x7f) {
            out += " ('";
            out += static_cast<char>(c);
            out += "')";
        } else {
            static constexpr char hex[] = "0123456789abcdef";
            out += " (byte 0x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
            out += ")";
        }
        return out;
    }
    bool fail(std::string_view what)
    {
        m_error = describe(what);
        return false;
    }

    // number: sign? (digits ('.' digits?)? | '.' digits) (('e' | 'E') sign? digits)?
    bool number(double& value)
    {
        size_t const n = m_text.size();
        size_t start = m_pos, i = m_pos;
        if (i < n && (m_text[i] == '+' || m_text[i] == '-'))
            ++i;
        size_t int_begin = i;
        while (i < n && is_digit(m_text[i]))
            ++i;
        size_t int_end = i, frac_begin = i, frac_end = i;
        if (i < n && m_text[i] == '.') {
            frac_begin = ++i;
            while (i < n && is_digit(m_text[i]))
                ++i;
            frac_end = i;
        }
        if (int_end == int_begin && frac_end == frac_begin) {
            m_pos = start;
            return fail("expected a number");
        }
        long exponent = 0;
        if (i < n && (m_text[i] == 'e' || m_text[i] == 'E')) {
            size_t j = i + 1;
            bool negative = false;
            if (j < n && (m_text[j] == '+' || m_text[j] == '-'))
                negative = m_text[j++] == '-';
            if (j < n && is_digit(m_text[j])) {
                while (j < n && is_digit(m_text[j])) {
                    if (exponent < 1000000)
                        exponent = exponent * 10 + (m_text[j] - '0');
                    ++j;
                }
                if (negative)
                    exponent = -exponent;
                i = j;
            }
            // An 'e' without digits is not part of the number; the caller trips over it.
        }
        size_t text_begin = m_text[start] == '+' ? start + 1 : start;
        char const* first = m_text.data() + text_begin;
        char const* last = m_text.data() + i;
        auto [end, ec] = sc::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) {
            // Too small to represent reads as zero; too large is an error.
            if (decimal_magnitude(int_begin, int_end, frac_begin, frac_end) + exponent >= 0) {
                m_pos = start;
                return fail("number out of range");
            }
            value = m_text[start] == '-' ? -0.0 : 0.0;
        } else if (ec != std::errc() || end != last || !std::isfinite(value)) {
            m_pos = start;
            return fail("expected a number");
        }
        m_pos = i;
        return true;
    }

    // Power of ten of the first significant digit (0 for "5", -1 for ".5"); a zero mantissa gives -1.
    long decimal_magnitude(size_t int_begin, size_t int_end, size_t frac_begin, size_t frac_end) const
    {
        for (size_t k = int_begin; k < int_end; ++k)
            if (m_text[k] != '0')
                return static_cast<long>(int_end - k - 1);
        for (size_t k = frac_begin; k < frac_end; ++k)
            if (m_text[k] != '0')
                return -static_cast<long>(k - frac_begin + 1);
        return -1;
    }

    bool flag(bool& value)
    {
        if (at_end() || (peek() != '0' && peek() != '1'))
            return fail("expected an arc flag (0 or 1)");
        value = peek() == '1';
        ++m_pos;
        return true;
    }

    // Reads `count` numbers, the first right here and the rest after separators.
    bool numbers(double* out, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                separator();
            if (!number(out[i]))
                return false;
        }
        return true;
    }

    // Checks the points a set of arguments produced; an error points at the set's start.
    bool in_range_or_fail(size_t set_start, std::initializer_list<Point> points)
    {
        for (auto p : points) {
            if (!(std::abs(p.x) <= max_coordinate) || !(std::abs(p.y) <= max_coordinate)) {
                m_pos = set_start;
                return fail("coordinate out of range");
            }
        }
        return true;
    }

    // All argument sets of one command; a moveto's extra pairs are linetos.
    bool command(char letter)
    {
        bool relative = letter >= 'a' && letter <= 'z';
        char kind = relative ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (kind == 'Z') {
            m_path.close();
            m_last_cubic_control.reset();
            m_last_quad_control.reset();
            return true;
        }
        skip_whitespace();
        bool first = true;
        while (true) {
            if (!argument_set(kind, relative, first))
                return false;
            if (kind == 'M')
                kind = 'L';
            first = false;
            skip_whitespace();
            if (!at_end() && peek() == ',') {
                ++m_pos;
                skip_whitespace();
                if (!starts_number())
                    return fail("expected a number");
                continue;
            }
            if (!starts_number())
                return true;
        }
    }

    bool argument_set(char kind, bool relative, bool first)
    {
        size_t const set_start = m_pos;
        Point current = m_path.current_point();
        Point base = relative ? current : Point {};
        auto at = [&](double x, double y) { return Point { base.x + x, base.y + y }; };
        double v[7];
        std::optional<Point> cubic_control, quad_control;
        switch (kind) {
        case 'M':
        case 'L': {
            if (!numbers(v, 2))
                return false;
            Point p = at(v[0], v[1]);
            if (!in_range_or_fail(set_start, { p }))
                return false;
            if (kind == 'M' && first)
                m_path.move_to(p);
            else
                m_path.line_to(p);
            break;
        }
        case 'H':
        case 'V': {
            if (!numbers(v, 1))
                return false;
            Point p = current;
            if (kind == 'H')
                p.x = relative ? current.x + v[0] : v[0];
            else
                p.y = relative ? current.y + v[0] : v[0];
            if (!in_range_or_fail(set_start, { p }))
                return false;
            m_path.line_to(p);
            break;
        }
        case 'C':
        case 'S': {
            Point c1 = current;
            Point c2, end;
            if (kind == 'C') {
                if (!numbers(v, 6))
                    return false;
                c1 = at(v[0], v[1]);
                c2 = at(v[2], v[3]);
                end = at(v[4], v[5]);
            } else {
                if (!numbers(v, 4))
                    return false;
                if (m_last_cubic_control)
                    c1 = current * 2 - *m_last_cubic_control;
                c2 = at(v[0], v[1]);
                end = at(v[2], v[3]);
            }
            if (!in_range_or_fail(set_start, { c1, c2, end }))
                return false;
            m_path.cubic_to(c1, c2, end);
            cubic_control = c2;
            break;
        }
        case 'Q':
        case 'T': {
            Point control = current;
            Point end;
            if (kind == 'Q') {
                if (!numbers(v, 4))
                    return false;
                control = at(v[0], v[1]);
                end = at(v[2], v[3]);
            } else {
                if (!numbers(v, 2))
                    return false;
                if (m_last_quad_control)
                    control = current * 2 - *m_last_quad_control;
                end = at(v[0], v[1]);
            }
            if (!in_range_or_fail(set_start, { control, end }))
                return false;
            m_path.quad_to(control, end);
            quad_control = control;
            break;
        }
        case 'A': {
            bool large_arc = false, sweep = false;
            if (!numbers(v, 3))
                return false;
            separator();
            if (!flag(large_arc))
                return false;
            separator();
            if (!flag(sweep))
                return false;
            separator();
            if (!numbers(v + 3, 2))
                return false;
            Point end = at(v[3], v[4]);
            if (!in_range_or_fail(set_start, { end }))
                return false;
            size_t first_new = m_path.commands().size();
            m_path.arc_to(v[0], v[1], v[2], large_arc, sweep, end);
            // A long thin ellipse can reach far beyond its two ends.
            for (size_t i = first_new; i < m_path.commands().size(); ++i) {
                auto const& c = m_path.commands()[i];
                if (!in_range_or_fail(set_start, { c.p[0], c.p[1], c.p[2] }))
                    return false;
            }
            break;
        }
        default:
            return fail("expected a command letter");
        }
        m_last_cubic_control = cubic_control;
        m_last_quad_control = quad_control;
        return true;
    }

    std::string_view m_text;
    size_t m_pos { 0 };
    Path m_path;
    std::string m_error;
    // The second control point of the last cubic and the control of the last quadratic, for S and T.
    std::optional<Point> m_last_cubic_control;
    std::optional<Point> m_last_quad_control;
};

}

Result<Path> parse_svg_path(std::string_view text)
{
    return PathDataParser { text }.parse();
}

}
