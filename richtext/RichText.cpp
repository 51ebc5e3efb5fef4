// The promotion-text reader: allow-listed tags and entities become styled runs, everything else stays text.
#include "richtext/RichText.h"
#include "engine/Hex.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <optional>

namespace sc::app {

namespace {

// Walks the markup once from left to right and turns it into runs of equally styled text. A '<' or
// '&' that opens a known tag or entity is consumed as one; otherwise the input is decoded a
// character at a time. Tags mostly change a stack of complete styles, while characters pass
// through text(), which settles white space and breaks, and then put(), which extends the last run
// or starts another. A tag that cannot be parsed or applied goes back through text() as its own
// characters. Input is limited in bytes before reading, output in visible characters during it.
constexpr size_t max_tag_length = 256;
// Counts from '&' through ';', so the longest numeric forms accepted, such as &#1114111; with its
// 10 bytes, still fit.
constexpr size_t max_entity_length = 12;

bool is_ascii_space(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_hex(char c) { return hex_digit_value(c) >= 0; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters that would hide or reorder what is shown: controls, bidi overrides, zero-width marks.
bool is_dropped(char32_t c)
{
    // Tab, newline and the other ASCII spaces are exempt because text() collapses them instead.
    return (c < 0x20 && !is_ascii_space(c)) || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// A complete style, not a change to one; comparing two of them decides whether a character joins
// the current run.
struct Style {
    bool bold { false };
    bool italic { false };
    std::optional<Color> color;
    std::optional<double> size;
    bool operator==(Style const&) const = default;
};

enum class TagName { B, I, Font, Br, P };

struct Tag {
    TagName name;
    bool closing { false };
    std::optional<Color> color;
    std::optional<double> size;
};

// Expects the lower-case letters that word() returns, so <B> and <b> are the same tag.
std::optional<TagName> tag_name(std::string const& name)
{
    if (name == "b")
        return TagName::B;
    if (name == "i")
        return TagName::I;
    if (name == "font")
        return TagName::Font;
    if (name == "br")
        return TagName::Br;
    if (name == "p")
        return TagName::P;
    return std::nullopt;
}

std::optional<Color> parse_hex_colour(std::string_view v)
{
    if (v.size() != 7 && v.size() != 4)
        return std::nullopt;
    if (v[0] != '#')
        return std::nullopt;
    for (size_t i = 1; i < v.size(); ++i)
        if (!is_ascii_hex(v[i]))
            return std::nullopt;
    uint32_t rgb = 0;
    if (v.size() == 7) {
        for (size_t i = 1; i < 7; ++i)
            rgb = rgb * 16 + static_cast<uint32_t>(hex_digit_value(v[i]));
    } else {
        // Each short digit is doubled by n * 17: in #f80, 15 becomes 255, 8 becomes 136 and 0
        // stays 0, giving ff8800.
        for (size_t i = 1; i < 4; ++i) {
            uint32_t n = static_cast<uint32_t>(hex_digit_value(v[i]));
            rgb = rgb * 256 + n * 17;
        }
    }
    return Color::from_rgb(rgb);
}

// A cursor over the inside of a tag.
struct TagScanner {
    std::string_view text;
    size_t at { 0 };

    bool done() const { return at == text.size(); }
    // Reads without a bounds check, so callers test done() first.
    char peek() const { return text[at]; }
    // Skips white space; false when there was none.
    bool skip_spaces()
    {
        size_t before = at;
        while (at < text.size() && is_ascii_space(static_cast<unsigned char>(text[at])))
            ++at;
        return at != before;
    }
    // A run of ASCII letters, lowered.
    std::string word()
    {
        std::string letters;
        while (at < text.size() && is_ascii_alpha(text[at]))
            letters += lower(text[at++]);
        return letters;
    }
    // A quoted value, or an unquoted one up to white space or a character that cannot be in one.
    std::optional<std::string_view> value()
    {
        // Must not be reached at the end of the text. An opening quote with no partner yields
        // nothing, which turns the whole tag into plain text.
        if (text[at] == '"' || text[at] == '\'') {
            char quote = text[at++];
            size_t end = text.find(quote, at);
            if (end == std::string_view::npos)
                return std::nullopt;
            auto quoted = text.substr(at, end - at);
            at = end + 1;
            return quoted;
        }
        size_t start = at;
        while (at < text.size() && !is_ascii_space(static_cast<unsigned char>(text[at])) && text[at] != '"' && text[at] != '\''
            && text[at] != '=' && text[at] != '`')
            ++at;
        return text.substr(start, at - start);
    }
};

// The attributes <font> has, each at most once.
struct FontAttributes {
    bool seen_color { false };
    bool seen_size { false };
};

std::optional<double> parse_font_size(std::string_view value, RichTextLimits const& limits)
{
    // Three digits at most keep the number small: 100 is clamped to 40 under the default limits,
    // while 12px or -1 is refused.
    if (value.empty() || value.size() > 3 || !std::all_of(value.begin(), value.end(), is_ascii_digit))
        return std::nullopt;
    double size = 0;
    for (char c : value)
        size = size * 10 + (c - '0');
    return std::clamp(size, limits.min_size, limits.max_size);
}

// Sets a <font> attribute on the tag (false: not one it has, given twice, or a value it cannot take).
bool set_font_attribute(Tag& tag, FontAttributes& seen, std::string const& attribute, std::string_view value, RichTextLimits const& limits)
{
    if (attribute == "color" && !seen.seen_color) {
        seen.seen_color = true;
        tag.color = parse_hex_colour(value);
        return tag.color.has_value();
    }
    if (attribute == "size" && !seen.seen_size) {
        seen.seen_size = true;
        tag.size = parse_font_size(value, limits);
        return tag.size.has_value();
    }
    // Reached by an unknown name and also by a repeat, since an attribute already seen no longer
    // matches its branch.
    return false;
}

// Reads one name=value attribute and sets it on the tag (false: not a well-formed <font> attribute).
bool read_attribute(TagScanner& scan, Tag& tag, FontAttributes& seen, RichTextLimits const& limits)
{
    std::string attribute = scan.word();
    // White space is optional on both sides of '=', so the result is not looked at.
    scan.skip_spaces();
    if (attribute.empty() || scan.done() || scan.peek() != '=')
        return false;
    ++scan.at;
    scan.skip_spaces();
    if (scan.done())
        return false;
    auto value = scan.value();
    return value && set_font_attribute(tag, seen, attribute, *value, limits);
}

// The inside of <...> (without the brackets), or nothing when it is not a tag of the subset.
std::optional<Tag> parse_tag(std::string_view inside, RichTextLimits const& limits)
{
    TagScanner scan { inside };
    Tag tag {};
    if (!scan.done() && scan.peek() == '/') {
        tag.closing = true;
        ++scan.at;
    }
    // No white space is skipped before the name, so < b> stays text.
    auto which = tag_name(scan.word());
    if (!which)
        return std::nullopt;
    tag.name = *which;
    FontAttributes seen;
    while (true) {
        // Remembered because size="5"color="#fff" has no gap between its attributes and must fail
        // below.
        bool spaced = scan.skip_spaces();
        if (scan.done())
            break;
        if (scan.peek() == '/' && scan.at + 1 == inside.size()) {
            // <br/>: only a line break may close itself.
            if (tag.name != TagName::Br || tag.closing)
                return std::nullopt;
            break;
        }
        // Attributes need white space before them, and only <font> has any.
        if (!spaced || tag.name != TagName::Font || tag.closing || !read_attribute(scan, tag, seen, limits))
            return std::nullopt;
    }
    return tag;
}

class Reader {
public:
    // Keeps a reference to the limits and gives its runs away in read(), so one Reader serves one
    // markup, and the limits must outlive it.
    explicit Reader(RichTextLimits const& limits)
        : m_limits(limits)
    {
    }

    std::vector<TextRun> read(std::string_view s)
    {
        size_t at = 0;
        while (at < s.size() && !full()) {
            char c = s[at];
            // When read_tag or read_entity returns false the position has not moved, so the '<' or
            // '&' is decoded below as an ordinary character.
            if (c == '<' && read_tag(s, at))
                continue;
            if (c == '&' && read_entity(s, at))
                continue;
            text(decode_utf8(s, at));
        }
        return std::move(m_runs);
    }

private:
    bool full() const { return m_visible >= m_limits.max_visible_chars; }

    Style const& style() const { return m_stack.empty() ? m_base : m_stack.back().second; }

    void put(char32_t c) { put(c, style()); }

    void put(char32_t c, Style const& s)
    {
        if (full())
            return;
        std::string bytes;
        append_utf8(bytes, c);
        // The empty check is needed because m_run_style starts out equal to the base style, and a
        // first plain character would otherwise find no run to extend.
        if (m_runs.empty() || !(m_run_style == s)) {
            TextRun run;
            run.weight = s.bold ? FontWeight::Bold : FontWeight::Regular;
            run.slant = s.italic ? FontSlant::Italic : FontSlant::Upright;
            run.color = s.color;
            run.size = s.size;
            m_runs.push_back(std::move(run));
            m_run_style = s;
        }
        m_runs.back().text += bytes;
        m_last = c;
        ++m_visible;
    }

    // A visible character, with white space collapsed and trimmed at both ends.
    void text(char32_t c)
    {
        if (is_dropped(c))
            return;
        if (is_ascii_space(c)) {
            // White space at the start, after a newline or after other white space is ignored;
            // otherwise one space is remembered until a character follows.
            if (m_visible > 0 && m_last != '\n' && !m_pending_space) {
                m_pending_space = true;
                m_space_style = style(); // a collapsed space keeps the style it was written in
            }
            return;
        }
        char32_t separator = 0;
        // A pending break outranks a pending space and is not added after an existing newline:
        // <p>a</p> <p>b</p> gives a, one newline, b.
        if (m_pending_break && m_last != '\n')
            separator = '\n';
        else if (m_pending_space && !m_pending_break)
            separator = ' ';
        m_pending_break = false;
        m_pending_space = false;
        // A separator is only shown with the character after it, so the text never ends in one.
        if (m_visible + (separator ? 2 : 1) > m_limits.max_visible_chars) {
            // Marking the count as full stops the reading. With a limit of 5 and 4 characters
            // shown, a space plus a letter would make 6, so neither is put.
            m_visible = m_limits.max_visible_chars;
            return;
        }
        if (separator == ' ')
            put(separator, m_space_style);
        else if (separator)
            put(separator);
        put(c);
    }

    void line_break()
    {
        // An explicit break takes the place of anything pending, so <p>a</p><br>b has one newline.
        // It is put at once, unlike a paragraph break, and two in a row give two newlines.
        m_pending_space = false;
        m_pending_break = false;
        put('\n');
    }

    // Shows a span of the markup as the characters it is made of.
    void literal(std::string_view span)
    {
        // Entities inside the span are not decoded, but white space still collapses and dropped
        // characters still vanish, as in ordinary text.
        size_t at = 0;
        while (at < span.size() && !full())
            text(decode_utf8(span, at));
    }

    bool read_tag(std::string_view s, size_t& at)
    {
        // The closing bracket must lie within 256 bytes counted from the '<'. Meeting another '<'
        // first means this one is stray, so in a < b <i> the second can still open a tag.
        size_t end = s.substr(0, at + max_tag_length).find_first_of("<>", at + 1);
        if (end == std::string_view::npos || s[end] != '>')
            return false;
        std::string_view whole = s.substr(at, end - at + 1);
        auto tag = parse_tag(s.substr(at + 1, end - at - 1), m_limits);
        // Moved on before the tag is applied, as its bytes are consumed either way: as a style or
        // break, or as literal text.
        at = end + 1;
        if (!tag || !apply(*tag))
            literal(whole);
        return true;
    }

    bool apply(Tag const& tag)
    {
        if (tag.name == TagName::Br) {
            if (tag.closing)
                return false;
            line_break();
            return true;
        }
        if (tag.closing) {
            // Closing a tag also closes whatever was opened inside it: in <b>x<i>y</b>z</i> the z
            // is plain, and the late </i>, finding nothing open, is shown as text.
            auto it = std::find_if(m_stack.rbegin(), m_stack.rend(), [&](auto const& e) { return e.first == tag.name; });
            if (it == m_stack.rend())
                return false;
            // std::next(it).base() points at the matched entry itself; it.base() would point one
            // past it and leave the tag open.
            m_stack.erase(std::next(it).base(), m_stack.end());
            if (tag.name == TagName::P && m_visible > 0)
                m_pending_break = true;
            return true;
        }
        // A <br> has already returned above, so it still works at full depth.
        if (m_stack.size() >= m_limits.max_depth)
            return false;
        // Starting from the current style lets nested tags add up, and popping the entry later
        // brings the outer style back.
        Style next = style();
        switch (tag.name) {
        case TagName::B:
            next.bold = true;
            break;
        case TagName::I:
            next.italic = true;
            break;
        case TagName::Font:
            // An attribute that was left out keeps the surrounding value.
            if (tag.color)
                next.color = tag.color;
            if (tag.size)
                next.size = tag.size;
            break;
        case TagName::P:
            if (m_visible > 0)
                m_pending_break = true;
            break;
        case TagName::Br:
            break;
        }
        m_stack.emplace_back(tag.name, next);
        return true;
    }

    bool read_entity(std::string_view s, size_t& at)
    {
        size_t end = s.substr(0, at + max_entity_length).find(';', at + 1);
        if (end == std::string_view::npos)
            return false;
        // Names must match exactly, so &AMP; stays text.
        std::string_view name = s.substr(at + 1, end - at - 1);
        std::optional<char32_t> c;
        if (name == "amp")
            c = '&';
        else if (name == "lt")
            c = '<';
        else if (name == "gt")
            c = '>';
        else if (name == "quot")
            c = '"';
        else if (name.size() >= 2 && name[0] == '#')
            c = numeric(name.substr(1));
        if (!c)
            return false;
        at = end + 1;
        // The character goes out as text and is not scanned again, so &lt;b&gt; shows <b> without
        // opening a tag. A &#32; collapses like a typed space.
        text(*c);
        return true;
    }

    static std::optional<char32_t> numeric(std::string_view digits)
    {
        uint32_t value = 0;
        // Needs at least one character, which the caller's size check ensures.
        if (digits[0] == 'x' || digits[0] == 'X') {
            digits.remove_prefix(1);
            // The digit limits, six here and seven for decimal, keep the value far from 32-bit
            // overflow before the range check.
            if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), is_ascii_hex))
                return std::nullopt;
            for (char d : digits)
                value = value * 16 + static_cast<uint32_t>(hex_digit_value(d));
        } else {
            if (digits.size() > 7 || !std::all_of(digits.begin(), digits.end(), is_ascii_digit))
                return std::nullopt;
            for (char d : digits)
                value = value * 10 + static_cast<uint32_t>(d - '0');
        }
        char32_t c = value;
        // Refuses surrogates, values past the end of Unicode and hidden characters; &#10; fails as
        // well, so a newline cannot be made this way.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (c < 0x20 && c != ' ') || is_dropped(c))
            return std::nullopt;
        return c;
    }

    RichTextLimits const& m_limits;
    Style m_base;
    // Open tags, outermost first, each with the full style in force inside it.
    std::vector<std::pair<TagName, Style>> m_stack;
    std::vector<TextRun> m_runs;
    // Style of the last run; it means nothing until there is one.
    Style m_run_style;
    Style m_space_style;
    char32_t m_last { 0 };
    // Characters put so far, separators and breaks included; text() raises it to the limit to end
    // the reading early.
    size_t m_visible { 0 };
    bool m_pending_space { false };
    bool m_pending_break { false };
};

}

std::vector<TextRun> read_rich_text(std::string_view markup, RichTextLimits const& limits)
{
    if (markup.size() > limits.max_input_bytes) {
        // markup[cut] is the first byte left out. If a three-byte character fills bytes 10 to 12
        // and the limit is 12, the loop steps back to 10 and the character is dropped whole.
        size_t cut = limits.max_input_bytes;
        // Cut before a character, not inside one.
        for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(markup[cut]) & 0xC0) == 0x80; ++back)
            --cut;
        markup = markup.substr(0, cut);
    }
    return Reader(limits).read(markup);
}

std::string plain_text_of(std::vector<TextRun> const& runs)
{
    std::string s;
    for (auto const& run : runs)
        s += run.text;
    return s;
}

std::string escape_rich_text(std::string_view plain)
{
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
        // Escaping '&' keeps a typed &lt; as typed: it becomes &amp;lt; and reads back as the same
        // four characters.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
    return out;
}

std::string printable_excerpt(std::string_view text, size_t max_chars)
{
    std::string out;
    for (char c : text) {
        // The limit counts bytes and the dots come on top: 80 gives up to 83 characters, while a
        // text of exactly 80 gets no dots.
        if (out.size() >= max_chars) {
            out += "...";
            break;
        }
        auto byte = static_cast<unsigned char>(c);
        // Works per byte, so a two-byte UTF-8 character shows as two question marks.
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return out;
}

}
