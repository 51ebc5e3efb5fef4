// Vector shapes: art from the content plus lines drawn by code (line style, move, line, clear).
#pragma once

#include "Art.h"
#include "DisplayObject.h"

namespace sc {

using ArtList = std::vector<ArtItem>;
using ArtRef = std::shared_ptr<ArtList const>;

class Shape : public DisplayObject {
public:
    static std::shared_ptr<Shape> create(ArtRef art = nullptr);
    // Art of a library symbol, named by its class.
    static std::shared_ptr<Shape> create(ArtRef art, std::string class_name);
    ObjectKind kind() const override { return ObjectKind::Shape; }

    ArtRef const& art() const { return m_art; }
    void set_art(ArtRef art);
    // Lines drawn by code, drawn above the art.
    ArtList const& drawn() const { return m_drawn; }

    // Drawing API.
    void clear();
    void line_style(double width, uint32_t rgb, double alpha = 1.0, LineCap = LineCap::Round, LineJoin = LineJoin::Round);
    void move_to(Point);
    void line_to(Point);

    Rect local_bounds() const override;
    bool own_art_contains(Point) const override;

    // Increases whenever the drawn content changes (renderers cache by it).
    uint64_t content_version() const { return m_content_version; }

protected:
    Shape() = default;

private:
    ArtRef m_art;
    ArtList m_drawn;
    std::optional<StrokeStyle> m_line;
    uint64_t m_content_version { 0 };
};

}
