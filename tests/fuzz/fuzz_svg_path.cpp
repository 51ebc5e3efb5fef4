// Fuzz target for SVG path data: parsing, then bounds, flattening and point tests on what parsed.
// Besides not crashing, the point tests must agree with plain tests over the whole flattened outline.
#include "engine/Art.h"
#include "engine/Path.h"
#include "engine/SvgPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using sc::Point;

double distance_squared_to_segment(Point p, Point a, Point b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = p.x - (a.x + dx * t), ey = p.y - (a.y + dy * t);
    return ex * ex + ey * ey;
}

// Within 1e-9 of an edge counts as inside, as the engine does; `nearest` gets the closest edge distance.
bool plain_fill_contains(std::vector<sc::Path::Polyline> const& lines, Point p, sc::FillRule rule, double& nearest)
{
    long winding = 0;
    bool on_edge = false;
    nearest = INFINITY;
    for (auto const& line : lines) {
        auto const& pts = line.points;
        size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            Point a = pts[i], b = pts[(i + 1) % n];
            double d2 = distance_squared_to_segment(p, a, b);
            nearest = std::min(nearest, std::sqrt(d2));
            on_edge = on_edge || d2 <= 1e-18;
            double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && side > 0)
                    ++winding;
            } else if (b.y <= p.y && side < 0) {
                --winding;
            }
        }
    }
    if (on_edge)
        return true;
    return rule == sc::FillRule::EvenOdd ? winding % 2 != 0 : winding != 0;
}

// Distance to the nearest segment or dot: round caps and round joins reach half the width from it.
double plain_stroke_distance(std::vector<sc::Path::Polyline> const& lines, Point p)
{
    double nearest = INFINITY;
    for (auto const& line : lines) {
        auto const& pts = line.points;
        size_t n = pts.size();
        if (n == 1)
            nearest = std::min(nearest, distance_squared_to_segment(p, pts[0], pts[0]));
        size_t segments = n < 2 ? 0 : line.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i)
            nearest = std::min(nearest, distance_squared_to_segment(p, pts[i], pts[(i + 1) % n]));
    }
    return std::sqrt(nearest);
}

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view text { reinterpret_cast<char const*>(data), size };
    auto result = sc::parse_svg_path(text);
    if (result.is_error()) {
        if (result.error().empty())
            std::abort(); // every failure says what went wrong
        return 0;
    }
    sc::Path const& path = result.value();
    sc::Rect bounds = path.bounds();
    auto lines = path.flatten();
    // Flattened points lie on the geometry, so inside its bounds (give or take rounding, which grows with the size
    // of the coordinates: far out, one step of a double is well above any fixed tolerance).
    double magnitude = std::max({ std::abs(bounds.min_x), std::abs(bounds.max_x), std::abs(bounds.min_y), std::abs(bounds.max_y) });
    sc::Rect slack = bounds.inflated(1e-9 * (1 + bounds.width() + bounds.height()) + 1e-12 * magnitude);
    for (auto const& line : lines)
        for (auto p : line.points)
            if (!slack.contains(p))
                std::abort();

    std::vector<Point> probes { { 0, 0 }, { (bounds.min_x + bounds.max_x) / 2, (bounds.min_y + bounds.max_y) / 2 },
        { bounds.min_x, bounds.max_y } };
    for (auto const& line : lines) {
        if (probes.size() >= 12)
            break;
        probes.push_back(line.points.front());
        probes.push_back({ line.points.back().x + 0.5, line.points.back().y - 0.25 });
    }
    // Where doubles have ample precision, compare with the plain tests (away from their thresholds,
    // where rounding may tip either way).
    bool moderate = std::abs(bounds.min_x) < 1e6 && std::abs(bounds.max_x) < 1e6 && std::abs(bounds.min_y) < 1e6
        && std::abs(bounds.max_y) < 1e6;
    auto fine = path.flatten(sc::hit_test_tolerance);
    for (auto p : probes) {
        for (auto rule : { sc::FillRule::NonZero, sc::FillRule::EvenOdd }) {
            double nearest = 0;
            bool expected = bounds.contains(p) && plain_fill_contains(fine, p, rule, nearest);
            bool near_threshold = std::abs(nearest - 1e-9) < 1e-9;
            if (path.fill_contains(p, rule) != expected && moderate && !near_threshold)
                std::abort();
        }
        bool round = path.stroke_contains(p, 3, sc::LineCap::Round, sc::LineJoin::Round);
        if (moderate && std::abs(plain_stroke_distance(fine, p) - 1.5) > 1e-6 && round != (plain_stroke_distance(fine, p) <= 1.5))
            std::abort();
        (void)path.stroke_contains(p, 3, sc::LineCap::Square, sc::LineJoin::Miter);
        (void)path.stroke_contains(p, 3, sc::LineCap::Butt, sc::LineJoin::Bevel);
    }
    sc::ArtItem item;
    item.path = path;
    item.fill = sc::Paint::solid({});
    item.stroke = sc::StrokeStyle { sc::Paint::solid({}), 2, sc::LineCap::Round, sc::LineJoin::Round };
    (void)item.bounds();
    (void)item.contains(probes[1]);
    return 0;
}
