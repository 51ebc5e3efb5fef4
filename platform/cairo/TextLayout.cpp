// Text layout: split into lines and script runs, pick the face that covers each character, shape the runs
// with HarfBuzz, order them for display (a small subset of the bidi rules), wrap and align in the box.
#include "TextLayout.h"
#include "engine/Utf8.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

// Turns a field's styled text into positioned glyph runs, fallback boxes and two bounding
// rectangles. Layouter::run drives it: collect flattens the runs into paragraphs, wrap cuts each
// paragraph into lines through layout_line, and run then stacks the lines, centres the block
// vertically and shifts everything from line to field coordinates. Characters and items refer to
// their style by an index into m_attributes, which collect must fill before the other steps read
// it. Shaping works on logical order, so items are put in display order only after they have been
// shaped and measured.
struct Attributes {
    FontWeight weight;
    FontSlant slant;
    Color color;
    double size;
};

struct Char {
    uint32_t codepoint;
    // Index into Layouter::m_attributes. An index stays valid while that vector grows, which a
    // pointer would not.
    int attributes;
};

// Digits are kept apart from letters because they never decide a paragraph's direction, yet end a
// stretch of neutrals as letters do.
enum class CharClass { RightToLeft, LeftToRight, Digit, Neutral };

bool in(uint32_t c, uint32_t low, uint32_t high) { return c >= low && c <= high; }

bool is_digit(uint32_t c) { return in(c, '0', '9') || in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9); }

bool is_arabic_block(uint32_t c)
{
    return in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF);
}

CharClass classify(uint32_t c)
{
    // Must come before the block test: U+0660 to U+0669 and U+06F0 to U+06F9 lie inside the Arabic
    // block and would otherwise count as right-to-left letters.
    if (is_digit(c))
        return CharClass::Digit;
    if (is_arabic_block(c) || in(c, 0x0590, 0x05FF))
        return CharClass::RightToLeft;
    // The two exceptions are the multiplication and division signs, which sit among the Latin
    // letters. From U+0370 up, whatever is not in an excluded range of symbols or punctuation
    // counts as a left-to-right letter; U+FFFD falls in the last excluded range and so is neutral.
    if (in(c, 'A', 'Z') || in(c, 'a', 'z') || (in(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || (c >= 0x0370 && !in(c, 0x2000, 0x2BFF) && !in(c, 0x3000, 0x303F) && !in(c, 0xFE00, 0xFE6F) && !in(c, 0xFFF0, 0xFFFF)))
        return CharClass::LeftToRight;
    return CharClass::Neutral;
}

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
void decode_utf8(std::string const& text, int attributes, std::vector<Char>& out)
{
    // The loop has no step of its own: the decoding call moves i past the bytes it has read.
    for (size_t i = 0; i < text.size();)
        out.push_back({ sc::decode_utf8(text, i), attributes });
}

// A piece of a line between two changes of face, direction or attributes, shaped, in line coordinates
// (pen from 0, baseline at 0).
struct Item {
    FontFace const* face;
    int attributes;
    // Odd means right-to-left, even left-to-right. It picks the shaping direction and steers the
    // reordering.
    int level;
    std::vector<cairo_glyph_t> glyphs;
    // Boxes used in place of glyphs when the item has no face, in the same line coordinates.
    std::vector<Rect> missing;
    // Doubles as the pen position while the item is being shaped, and is its total advance
    // afterwards.
    double width { 0 };
};

struct Line {
    std::vector<Item> items; // in display order
    double width { 0 };
    double ascent { 0 };
    double descent { 0 };
};

// Holds the state of one layout_text call. The field and the fonts are kept by reference, so they
// must outlive it.
class Layouter {
public:
    Layouter(TextField const& field, Fonts const& fonts)
        : m_field(field)
        , m_fonts(fonts)
        , m_buffer(hb_buffer_create())
    {
    }

    TextLayout run();

private:
    void collect(std::vector<std::vector<Char>>& paragraphs);
    int base_level(std::vector<Char> const&) const;
    Line layout_line(std::vector<Char> const& text, size_t start, size_t end, int base);
    // The line's characters from start split into items at each change of face, attributes or level, each
    // shaped; in logical order.
    std::vector<Item> shaped_items(std::vector<Char> const& text, size_t start, std::vector<uint32_t> const& codepoints, std::vector<int> const& levels);
    void shape(Item&, std::vector<uint32_t> const& codepoints, size_t start, size_t length);
    FontFace const* face_for(uint32_t codepoint, Attributes const&, FontFace const* previous) const;
    void wrap(std::vector<Char> const& paragraph, std::vector<Line>& lines);

    TextField const& m_field;
    Fonts const& m_fonts;
    // One buffer reused for each item; shape clears it before filling it.
    Owned<hb_buffer_t, hb_buffer_destroy> m_buffer;
    std::vector<Attributes> m_attributes;
};

void Layouter::collect(std::vector<std::vector<Char>>& paragraphs)
{
    auto const& style = m_field.style();
    // There is always a paragraph to append to, even before the first newline and when the field
    // has no text.
    paragraphs.emplace_back();
    for (auto const& run : m_field.runs()) {
        Attributes a;
        // Bold adds up: a regular run in a bold field is still bold.
        a.weight = run.weight == FontWeight::Bold || style.weight == FontWeight::Bold ? FontWeight::Bold : FontWeight::Regular;
        a.slant = run.slant;
        a.color = run.color.value_or(style.color);
        a.size = run.size.value_or(style.size);
        // A run with an unusable size is dropped whole, its newlines included, and gets no entry
        // in m_attributes.
        if (!std::isfinite(a.size) || a.size <= 0)
            continue;
        a.size = std::min(a.size, 4000.0);
        m_attributes.push_back(a);
        std::vector<Char> chars;
        decode_utf8(run.text, static_cast<int>(m_attributes.size() - 1), chars);
        for (auto const& ch : chars) {
            // Each newline opens a paragraph, so "a\n" gives two, the second empty, and the
            // trailing line takes up height. Tabs become single spaces; other control characters,
            // carriage return among them, are dropped.
            if (ch.codepoint == '\n')
                paragraphs.emplace_back();
            else if (ch.codepoint == '\t')
                paragraphs.back().push_back({ ' ', ch.attributes });
            else if (ch.codepoint >= 0x20 && !in(ch.codepoint, 0x7F, 0x9F))
                paragraphs.back().push_back(ch);
        }
    }
}

int Layouter::base_level(std::vector<Char> const& text) const
{
    if (m_field.direction() == TextDirection::RightToLeft)
        return 1;
    if (m_field.direction() == TextDirection::LeftToRight)
        return 0;
    // With no fixed direction the first letter decides. Digits and neutrals are passed over, so
    // "12 ab" is left-to-right; text without letters falls through to 0.
    for (auto const& ch : text) {
        auto c = classify(ch.codepoint);
        if (c == CharClass::RightToLeft)
            return 1;
        if (c == CharClass::LeftToRight)
            return 0;
    }
    return 0;
}

FontFace const* Layouter::face_for(uint32_t codepoint, Attributes const& a, FontFace const* previous) const
{
    // Spaces and punctuation stay with the face before them, so they do not cut a run in two.
    if (previous && classify(codepoint) == CharClass::Neutral && previous->covers(codepoint))
        return previous;
    FontScript script = is_arabic_block(codepoint) ? FontScript::Arabic : FontScript::Latin;
    FontScript other = script == FontScript::Arabic ? FontScript::Latin : FontScript::Arabic;
    FontFace const* preferred = m_fonts.face(script, a.weight, a.slant);
    if (preferred && preferred->covers(codepoint))
        return preferred;
    FontFace const* second = m_fonts.face(other, a.weight, a.slant);
    if (second && second->covers(codepoint))
        return second;
    // Neither face covers the character, so the text goes to a face that will show its own
    // missing-glyph shape. The result is null only when neither face exists, and shape then draws
    // boxes.
    return preferred ? preferred : second;
}

void Layouter::shape(Item& item, std::vector<uint32_t> const& codepoints, size_t start, size_t length)
{
    Attributes const& a = m_attributes[item.attributes];
    if (!item.face) {
        // No font at all: a plain box per visible character.
        for (size_t i = start; i < start + length; ++i) {
            if (codepoints[i] == ' ') {
                item.width += 0.3 * a.size;
                continue;
            }
            // At size 20 the box starts 1.2 after the pen, is 9.6 wide and stands 14 high on the
            // baseline; the pen then moves 12, which leaves 1.2 free on each side.
            item.missing.push_back(Rect::from_xywh(item.width + 0.06 * a.size, -0.7 * a.size, 0.48 * a.size, 0.7 * a.size));
            item.width += 0.6 * a.size;
        }
        return;
    }
    // Removes the previous item's glyphs along with its direction, script and language.
    hb_buffer_clear_contents(m_buffer.get());
    // The whole line is passed with the item as a window into it, so that HarfBuzz sees the
    // neighbouring characters and Arabic letters at an item's edge can still take their joining
    // forms.
    hb_buffer_add_utf32(m_buffer.get(), codepoints.data(), static_cast<int>(codepoints.size()), static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_set_direction(m_buffer.get(), item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    bool arabic = item.face == m_fonts.face(FontScript::Arabic, a.weight, a.slant);
    hb_buffer_set_language(m_buffer.get(), hb_language_from_string(arabic ? "ar" : "en", -1));
    // A run of Arabic letters is shaped as Arabic script (joining forms, marks); others by their letters.
    bool arabic_letters = std::any_of(codepoints.begin() + static_cast<long>(start), codepoints.begin() + static_cast<long>(start + length), is_arabic_block);
    if (arabic_letters)
        hb_buffer_set_script(m_buffer.get(), HB_SCRIPT_ARABIC);
    // Fills in only what is still unset: the script when the item has no Arabic characters. The
    // direction and language set above stay.
    hb_buffer_guess_segment_properties(m_buffer.get());
    hb_shape(item.face->hb_font(), m_buffer.get(), nullptr, 0);

    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer.get(), &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer.get(), &count);
    // Positions are in font units: at size 20 with 1000 units per em, an advance of 500 becomes
    // 10.
    double scale = a.size / item.face->units_per_em();
    item.glyphs.reserve(count);
    // HarfBuzz returns right-to-left glyphs already in visual order, so the pen moves rightwards
    // for both directions.
    for (unsigned i = 0; i < count; ++i) {
        cairo_glyph_t g;
        g.index = infos[i].codepoint;
        g.x = item.width + positions[i].x_offset * scale;
        // HarfBuzz's y axis points up and cairo's down, hence the sign.
        g.y = -positions[i].y_offset * scale;
        item.glyphs.push_back(g);
        item.width += positions[i].x_advance * scale;
    }
}

// Levels: right-to-left letters 1; left-to-right letters and digits the base's even level; neutrals
// take the direction on both sides when it agrees (digits count as right-to-left in a right-to-left
// line), else the base's. Digits always keep their logical order.
std::vector<int> bidi_levels(std::vector<uint32_t> const& codepoints, int base)
{
    size_t n = codepoints.size();
    auto strong_rtl = [&](size_t i) {
        auto c = classify(codepoints[i]);
        return c == CharClass::RightToLeft || (c == CharClass::Digit && base == 1);
    };
    // In a right-to-left line, left-to-right text needs a level above 1, so that it is reversed
    // twice and ends up in reading order.
    int even = base == 1 ? 2 : 0;
    std::vector<int> levels(n, base);
    for (size_t i = 0; i < n; ++i) {
        auto c = classify(codepoints[i]);
        if (c == CharClass::RightToLeft)
            levels[i] = 1;
        else if (c != CharClass::Neutral)
            levels[i] = even;
    }
    // Each stretch of neutrals is settled as a whole from its two neighbours, with the line's ends
    // counting as the base direction. For a Hebrew letter, a space and a digit, base 1 sees
    // right-to-left on both sides and gives the space level 1; base 0 sees a disagreement and
    // gives it 0.
    for (size_t i = 0; i < n;) {
        if (classify(codepoints[i]) != CharClass::Neutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && classify(codepoints[j]) == CharClass::Neutral)
            ++j;
        bool before = i > 0 ? strong_rtl(i - 1) : base == 1;
        bool after = j < n ? strong_rtl(j) : base == 1;
        int level = before == after ? (before ? 1 : even) : base;
        std::fill(levels.begin() + static_cast<long>(i), levels.begin() + static_cast<long>(j), level);
        i = j;
    }
    return levels;
}

// Display order: reverse every run of items at or above each odd level, highest first.
void to_display_order(std::vector<Item>& items)
{
    int highest = 0;
    for (auto const& item : items)
        highest = std::max(highest, item.level);
    // Items A B C D with levels 1 2 2 1 become A C B D at level 2, then D B C A at level 1: the
    // line runs from the right while B and C keep their order. Only whole items move, as the
    // glyphs inside are already in visual order.
    for (int level = highest; level >= 1; --level) {
        for (size_t i = 0; i < items.size();) {
            if (items[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < items.size() && items[j].level >= level)
                ++j;
            std::reverse(items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(j));
            i = j;
        }
    }
}

Line Layouter::layout_line(std::vector<Char> const& text, size_t start, size_t end, int base)
{
    std::vector<uint32_t> codepoints;
    codepoints.reserve(end - start);
    for (size_t i = start; i < end; ++i)
        codepoints.push_back(text[i].codepoint);
    // The copied code points and their levels count from 0 at the line's start, whereas text is
    // indexed from the paragraph's start; shaped_items adds start back for the attributes.
    auto levels = bidi_levels(codepoints, base);
    auto items = shaped_items(text, start, codepoints, levels);
    to_display_order(items);
    Line line;
    for (auto& item : items) {
        Attributes const& a = m_attributes[item.attributes];
        double ascent = item.face ? item.face->ascent() : 0.9;
        double descent = item.face ? item.face->descent() : 0.3;
        // Ascent and descent are taken separately, so text of mixed sizes shares one baseline. An
        // empty range leaves both at 0, and run then gives the line a height.
        line.ascent = std::max(line.ascent, ascent * a.size);
        line.descent = std::max(line.descent, descent * a.size);
        line.width += item.width;
    }
    line.items = std::move(items);
    return line;
}

std::vector<Item> Layouter::shaped_items(std::vector<Char> const& text, size_t start, std::vector<uint32_t> const& codepoints, std::vector<int> const& levels)
{
    std::vector<Item> items;
    size_t n = codepoints.size();
    // Starts null for each line, so a leading space picks its face without looking at the line
    // above.
    FontFace const* previous = nullptr;
    size_t item_start = 0;
    for (size_t i = 0; i < n; ++i) {
        int attributes = text[start + i].attributes;
        FontFace const* face = face_for(codepoints[i], m_attributes[attributes], previous);
        previous = face;
        bool same = !items.empty() && items.back().face == face && items.back().attributes == attributes && items.back().level == levels[i];
        if (!same) {
            // An item's length is known only when the next one begins, so each is shaped at that
            // point and the last one after the loop.
            if (!items.empty())
                shape(items.back(), codepoints, item_start, i - item_start);
            items.push_back({ face, attributes, levels[i], {}, {}, 0 });
            item_start = i;
        }
    }
    if (!items.empty())
        shape(items.back(), codepoints, item_start, n - item_start);
    return items;
}

void Layouter::wrap(std::vector<Char> const& paragraph, std::vector<Line>& lines)
{
    // Decided once from the whole paragraph, so a wrapped line that starts with a word in the
    // other script keeps the paragraph's direction.
    int base = base_level(paragraph);
    // Spaces at a line's end are left out so that they neither push a word to the next line nor
    // shift centred or right-aligned text.
    auto trimmed_end = [&](size_t start, size_t end) {
        while (end > start && paragraph[end - 1].codepoint == ' ')
            --end;
        return end;
    };
    double limit = m_field.box().width();
    // Written as a negation so that a NaN width also means no wrapping.
    if (!m_field.style().wrap || !(limit > 0)) {
        lines.push_back(layout_line(paragraph, 0, paragraph.size(), base));
        return;
    }
    // Break opportunities: the start of each word after a space.
    std::vector<size_t> breaks;
    // Spaces belong to the word before them: "ab  cd" gives the breaks 4 and 6, and a first line
    // ending at 4 is trimmed back to 2.
    for (size_t i = 1; i < paragraph.size(); ++i)
        if (paragraph[i - 1].codepoint == ' ' && paragraph[i].codepoint != ' ')
            breaks.push_back(i);
    breaks.push_back(paragraph.size());

    size_t start = 0;
    size_t next_break = 0;
    size_t first_line = lines.size();
    // The second condition lets an empty paragraph through once. Its only break is 0, which is
    // skipped, so the branch below adds one empty line and leaves.
    while (start < paragraph.size() || lines.size() == first_line) {
        while (next_break < breaks.size() && breaks[next_break] <= start)
            ++next_break;
        if (next_break == breaks.size()) {
            lines.push_back(layout_line(paragraph, start, trimmed_end(start, paragraph.size()), base));
            break;
        }
        // Take the first word even when it alone is too wide, then words while they fit.
        Line best = layout_line(paragraph, start, trimmed_end(start, breaks[next_break]), base);
        size_t best_end = breaks[next_break];
        for (size_t k = next_break + 1; k < breaks.size() && best.width <= limit; ++k) {
            // The line is shaped again from its start for each added word, because joining, item
            // borders and neutral levels can change with what follows; adding up word widths could
            // miss that.
            Line candidate = layout_line(paragraph, start, trimmed_end(start, breaks[k]), base);
            if (candidate.width > limit)
                break;
            best = std::move(candidate);
            best_end = breaks[k];
        }
        lines.push_back(std::move(best));
        // best_end is a break beyond start, so each pass moves forward and the loop ends.
        start = best_end;
    }
}

TextLayout Layouter::run()
{
    TextLayout layout;
    std::vector<std::vector<Char>> paragraphs;
    collect(paragraphs);
    // Only wholly empty text stops here. A lone newline makes two empty paragraphs and still
    // yields a logical height.
    if (paragraphs.size() == 1 && paragraphs[0].empty())
        return layout;

    std::vector<Line> lines;
    for (auto const& paragraph : paragraphs) {
        size_t before = lines.size();
        wrap(paragraph, lines);
        for (size_t i = before; i < lines.size(); ++i) {
            if (lines[i].items.empty()) {
                // An empty line is as tall as the field's own size.
                FontFace const* face = m_fonts.face(FontScript::Latin, m_field.style().weight, FontSlant::Upright);
                double size = m_field.style().size > 0 ? m_field.style().size : 24;
                lines[i].ascent = (face ? face->ascent() : 0.9) * size;
                lines[i].descent = (face ? face->descent() : 0.3) * size;
            }
        }
    }

    Rect box = m_field.box();
    double total = 0;
    double largest = 0;
    for (auto const& line : lines)
        total += line.ascent + line.descent;
    for (auto const& a : m_attributes)
        largest = std::max(largest, a.size);
    // Centres the block: in a box from 0 to 100, a total of 60 starts at 20, and a total of 120
    // starts at -10, spilling equally over both edges.
    double top = (box.min_y + box.max_y) / 2 - total / 2;
    // The ink: each glyph's outline box (from the font's own glyph bounds), widened by the outline and by a margin for
    // antialiasing and for glyphs placed on whole device pixels.
    Rect glyph_ink;
    auto include_glyph = [&](FontFace const& face, double size, cairo_glyph_t const& g) {
        hb_glyph_extents_t e {};
        // Glyphs without an outline, such as spaces, must not stretch the ink.
        if (!hb_font_get_glyph_extents(face.hb_font(), g.index, &e) || e.width == 0 || e.height == 0)
            return;
        double s = size / face.units_per_em();
        double x0 = g.x + s * e.x_bearing, x1 = x0 + s * e.width;
        // Extent heights are normally negative, as they run down from the top bearing. At size 20
        // with 1000 units, baseline 50, bearing 700 and height -700, y0 is 36 and y1 is 50; the
        // min and max below accept either sign.
        double y0 = g.y - s * e.y_bearing, y1 = y0 - s * e.height;
        glyph_ink.include(Rect { std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1) });
    };
    for (auto const& line : lines) {
        double x = box.min_x;
        switch (m_field.effective_align()) {
        case TextAlign::Left:
            break;
        case TextAlign::Center:
            x = (box.min_x + box.max_x) / 2 - line.width / 2;
            break;
        case TextAlign::Right:
            x = box.max_x - line.width;
            break;
        }
        double baseline = top + line.ascent;
        // Empty lines count too, as rectangles of no width at their aligned position.
        layout.logical.include(Rect { x, top, x + line.width, baseline + line.descent });
        for (auto const& item : line.items) {
            Attributes const& a = m_attributes[item.attributes];
            if (item.face && !item.glyphs.empty()) {
                GlyphRun run;
                run.face = item.face;
                run.size = a.size;
                run.color = a.color;
                run.glyphs = item.glyphs;
                // Moves the copied glyphs from line to field coordinates; the ink must be measured
                // after the shift.
                for (auto& g : run.glyphs) {
                    g.x += x;
                    g.y += baseline;
                    include_glyph(*item.face, a.size, g);
                }
                layout.runs.push_back(std::move(run));
            }
            for (auto const& r : item.missing)
                layout.missing.push_back({ Rect { r.min_x + x, r.min_y + baseline, r.max_x + x, r.max_y + baseline }, a.color });
            // Items are in display order, so each starts where the one before ended. This comes
            // after both the glyphs and the boxes have used x.
            x += item.width;
        }
        top = baseline + line.descent;
    }
    double outline = m_field.style().outline ? std::max(0.0, m_field.style().outline_width) : 0;
    // The margin is 4% of the largest size but at least 1: size 50 gives 2, size 20 gives 1. A
    // negative outline width counts as 0.
    layout.ink = glyph_ink.inflated(outline + std::max(1.0, 0.04 * largest));
    return layout;
}

}

TextLayout layout_text(TextField const& field, Fonts const& fonts)
{
    Layouter layouter(field, fonts);
    return layouter.run();
}

}
