// The vector art of a shape: filled and stroked paths with solid or gradient paints.
#pragma once

#include "Color.h"
#include "Path.h"

#include <optional>
#include <vector>

namespace sc {

struct GradientStop {
    double offset { 0 };
    Color color;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind { Kind::None };
    Color color;          // Solid
    Point from, to;       // Linear: from -> to; Radial: from = centre, to.x = radius
    std::vector<GradientStop> stops;
    bool is_none() const { return kind == Kind::None; }
    static Paint solid(Color c) { return { Kind::Solid, c, {}, {}, {} }; }
};

struct StrokeStyle {
    Paint paint;
    double width { 1 };
    LineCap cap { LineCap::Round };
    LineJoin join { LineJoin::Round };
};

struct ArtItem {
    Path path;
    Paint fill;
    FillRule fill_rule { FillRule::NonZero };
    std::optional<StrokeStyle> stroke;
    double alpha { 1 };

    // Local bounds including half the stroke width.
    Rect bounds() const;
    // Whether the filled or stroked geometry covers the point (local coordinates).
    bool contains(Point) const;
};

}
