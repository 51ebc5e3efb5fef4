// Text fields: a box with plain or lightly styled text (runs of bold, italic, colour, size; line breaks).
#pragma once

#include "Color.h"
#include "DisplayObject.h"

namespace sc {

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Regular, Bold };
enum class FontSlant { Upright, Italic };
// Auto: each paragraph takes the direction of its first strong letter. A right-to-left field lays every
// paragraph out from the right and mirrors its left and right alignment (alignment names the start and end).
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextRun {
    std::string text; // UTF-8; '\n' breaks the line
    FontWeight weight { FontWeight::Regular };
    FontSlant slant { FontSlant::Upright };
    std::optional<Color> color; // none: the field's colour
    std::optional<double> size; // none: the field's size
};

struct TextStyle {
    double size { 24 };
    Color color { 0, 0, 0, 1 };
    FontWeight weight { FontWeight::Regular };
    TextAlign align { TextAlign::Center };
    std::optional<Color> outline; // drawn around the glyphs
    double outline_width { 0 };
    bool wrap { false };
};

class TextField : public DisplayObject {
public:
    static std::shared_ptr<TextField> create();
    ObjectKind kind() const override { return ObjectKind::Text; }

    // The box the text is laid out in, in local coordinates; also what hit tests and bounds use.
    Rect box() const { return m_box; }
    void set_box(Rect);
    TextStyle const& style() const { return m_style; }
    void set_style(TextStyle const&);

    void set_text(std::string plain);
    void set_runs(std::vector<TextRun>);
    std::vector<TextRun> const& runs() const { return m_runs; }
    // The visible text, markup left out.
    std::string plain_text() const;

    TextDirection direction() const { return m_direction; }
    void set_direction(TextDirection);
    // The message of the library's catalogue the field shows (empty: the field holds its own text). A keyed
    // field gets its text and direction from the catalogue in use, and again whenever the catalogue changes.
    std::string const& message_key() const { return m_message_key; }
    void set_message_key(std::string key) { m_message_key = std::move(key); }
    // The alignment the lines get in the field's direction.
    TextAlign effective_align() const;

    Rect local_bounds() const override { return m_box; }
    bool own_art_contains(Point p) const override { return m_box.contains(p); }

    uint64_t content_version() const { return m_content_version; }

protected:
    TextField() = default;

private:
    Rect m_box { Rect::from_xywh(-50, -20, 100, 40) };
    TextStyle m_style;
    std::vector<TextRun> m_runs;
    TextDirection m_direction { TextDirection::Auto };
    std::string m_message_key;
    uint64_t m_content_version { 0 };
};

}
