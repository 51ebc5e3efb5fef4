// Vector art items: bounds and point tests of their filled and stroked paths.
#include "Art.h"

namespace sc {

namespace {

// A stroke that paints nothing neither widens the bounds nor catches the pointer.
StrokeStyle const* visible_stroke(ArtItem const& item)
{
    if (!item.stroke || item.stroke->paint.is_none())
        return nullptr;
    return &*item.stroke;
}

}

Rect ArtItem::bounds() const
{
    Rect r = path.bounds();
    if (auto const* s = visible_stroke(*this); s && s->width > 0)
        r = r.inflated(s->width / 2);
    return r;
}

bool ArtItem::contains(Point p) const
{
    if (!fill.is_none() && path.fill_contains(p, fill_rule))
        return true;
    if (auto const* s = visible_stroke(*this))
        return path.stroke_contains(p, s->width, s->cap, s->join);
    return false;
}

}
