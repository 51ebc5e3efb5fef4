// Shapes: content art plus lines drawn by code.
#include "Shape.h"

namespace sc {

namespace {
// Shape's constructor is protected, so std::make_shared needs this derived type with a public one.
class PlainShape final : public Shape {
public:
    PlainShape() = default;
};
}

std::shared_ptr<Shape> Shape::create(ArtRef art) { return create(std::move(art), "Shape"); }

std::shared_ptr<Shape> Shape::create(ArtRef art, std::string class_name)
{
    auto s = std::make_shared<PlainShape>();
    s->set_class_name(std::move(class_name));
    s->m_art = std::move(art);
    return s;
}

// Replaces only the content art; lines already drawn by code stay above it.
void Shape::set_art(ArtRef art)
{
    m_art = std::move(art);
    ++m_content_version;
    note_change();
}

// Also forgets the line style, so lines drawn next go into an item without a stroke, which bounds
// and hit tests skip until line_style is called again.
void Shape::clear()
{
    m_drawn.clear();
    m_line.reset();
    ++m_content_version;
    note_change();
}

void Shape::line_style(double width, uint32_t rgb, double alpha, LineCap cap, LineJoin join)
{
    StrokeStyle s;
    s.paint = Paint::solid(Color::from_rgb(rgb, alpha));
    s.width = width;
    s.cap = cap;
    s.join = join;
    m_line = s;
    // A new line style starts a new stroked item at the current point.
    Point at {};
    bool had_point = false;
    if (!m_drawn.empty() && !m_drawn.back().path.is_empty()) {
        at = m_drawn.back().path.current_point();
        had_point = true;
    }
    ArtItem item;
    item.stroke = s;
    // Carries the pen over: after line_to(10, 0), a new style and line_to(10, 10), the second
    // stroke starts at (10, 0), not at the origin.
    if (had_point)
        item.path.move_to(at);
    m_drawn.push_back(std::move(item));
}

void Shape::move_to(Point p)
{
    if (m_drawn.empty()) {
        ArtItem item;
        item.stroke = m_line;
        m_drawn.push_back(std::move(item));
    }
    m_drawn.back().path.move_to(p);
    ++m_content_version;
    note_change();
}

void Shape::line_to(Point p)
{
    // move_to makes the first item, without which back() below would have nothing to refer to.
    if (m_drawn.empty())
        move_to({ 0, 0 });
    auto& path = m_drawn.back().path;
    // line_style can leave an item with an empty path, and its first line then starts at the
    // origin.
    if (path.is_empty())
        path.move_to({ 0, 0 });
    path.line_to(p);
    ++m_content_version;
    note_change();
}

Rect Shape::local_bounds() const
{
    Rect r;
    if (m_art)
        for (auto const& item : *m_art)
            r.include(item.bounds());
    for (auto const& item : m_drawn)
        if (item.stroke)
            r.include(item.bounds());
    return r;
}

bool Shape::own_art_contains(Point p) const
{
    if (m_art)
        for (auto const& item : *m_art)
            if (item.contains(p))
                return true;
    for (auto const& item : m_drawn)
        if (item.stroke && item.contains(p))
            return true;
    return false;
}

}
