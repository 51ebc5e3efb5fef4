// The reader of SVG path data.
#include "SvgPath.h"
#include "PathGeometry.h"
#include "engine/Compat.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace sc {

using namespace path_geometry;

namespace {

// Path data may not place points further out than this: beyond it there is nothing to see, and
// products of coordinates would start to lose all precision or overflow.
constexpr double max_coordinate = 1e15;

// Plain character comparisons keep the reader independent of the locale, and a byte of 0x80 or
// above counts as neither whitespace nor digit.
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

    // Good for one call per parser, since the path is moved out at the end and the position is not
    // reset. Empty or all-whitespace text gives an empty path, not an error.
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
            // A failing command has already put its message in m_error. The partly built m_path is
            // dropped with the parser, so commands appended before the error never reach the
            // caller.
            if (!command(letter))
                return Error { m_error };
        }
        return std::move(m_path);
    }

private:
    bool at_end() const { return m_pos >= m_text.size(); }
    // Needs at_end() to be false: indexing a string_view at its size is undefined.
    char peek() const { return m_text[m_pos]; }
    void skip_whitespace()
    {
        while (!at_end() && is_whitespace(peek()))
            ++m_pos;
    }
    // Between two arguments: optional whitespace, at most one comma, optional whitespace.
    void separator()
    {
        // Since both the whitespace and the comma may be absent, "10-5" reads as 10 and -5, and
        // "1.5.5" as 1.5 and .5. In "1,,2" the second comma is left for number() to reject.
        skip_whitespace();
        if (!at_end() && peek() == ',') {
            ++m_pos;
            skip_whitespace();
        }
    }
    // Looks at one character only. A lone "-" passes here and is then refused by number().
    bool starts_number() const
    {
        if (at_end())
            return false;
        char c = peek();
        return is_digit(c) || c == '.' || c == '-' || c == '+';
    }

    // Reports whatever m_pos points at, as a byte offset from 0, so a caller that wants to blame
    // an earlier place must move m_pos back first. "L5 5" ends in "at offset 0 ('L')".
    std::string describe(std::string_view what) const
    {
        std::string out { what };
        out += " at offset " + std::to_string(m_pos);
        if (at_end()) {
            out += " (end of data)";
            return out;
        }
        // Where char is signed, a byte of 0x80 or above would be negative and break the hex lookup
        // below. Unsigned, 0xc3 splits into indexes 12 and 3 and prints as "c3".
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
    // Returns false in every case, so that a reader can record the error and give up in one
    // statement.
    bool fail(std::string_view what)
    {
        m_error = describe(what);
        return false;
    }

    // number: sign? (digits ('.' digits?)? | '.' digits) (('e' | 'E') sign? digits)?
    bool number(double& value)
    {
        // The end of the number is found by this scan before any conversion, so words such as
        // "inf" or "nan", which from_chars would accept, never get that far.
        size_t const n = m_text.size();
        size_t start = m_pos, i = m_pos;
        if (i < n && (m_text[i] == '+' || m_text[i] == '-'))
            ++i;
        size_t int_begin = i;
        while (i < n && is_digit(m_text[i]))
            ++i;
        // All three start out equal, so a number without a dot has an empty fraction range.
        size_t int_end = i, frac_begin = i, frac_end = i;
        if (i < n && m_text[i] == '.') {
            frac_begin = ++i;
            while (i < n && is_digit(m_text[i]))
                ++i;
            frac_end = i;
        }
        // Digits on one side of the dot are enough: "5." and ".5" pass, while ".", "+" and "-"
        // alone fail.
        if (int_end == int_begin && frac_end == frac_begin) {
            m_pos = start;
            return fail("expected a number");
        }
        long exponent = 0;
        if (i < n && (m_text[i] == 'e' || m_text[i] == 'E')) {
            // The exponent is scanned with its own index, and i moves past it only once a digit
            // has been seen.
            size_t j = i + 1;
            bool negative = false;
            if (j < n && (m_text[j] == '+' || m_text[j] == '-'))
                negative = m_text[j++] == '-';
            if (j < n && is_digit(m_text[j])) {
                while (j < n && is_digit(m_text[j])) {
                    // Later digits are still consumed but no longer counted. The value stops at
                    // 9999999 at most, which fits even a 32-bit long.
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
        // std::from_chars accepts a leading minus but no plus, so the plus is left out of the
        // range.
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
            // The sign survives underflow: for "-1e-400" the magnitude is 0 and the sum -400, so
            // the result is -0.0. For "1e400" the sum is 400, and the branch above fails instead.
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
        // In "0500" the 5 is at index 1 of 4 digits, giving 4 - 1 - 1 = 2, the power in 5e2.
        for (size_t k = int_begin; k < int_end; ++k)
            if (m_text[k] != '0')
                return static_cast<long>(int_end - k - 1);
        // Reached when the integer digits are all zeros or absent. In ".05" the 5 is at index 1,
        // giving -2.
        for (size_t k = frac_begin; k < frac_end; ++k)
            if (m_text[k] != '0')
                return -static_cast<long>(k - frac_begin + 1);
        return -1;
    }

    // Takes exactly one character, which lets flags run into what follows: after the first three
    // numbers of an arc, "0110 10" reads as flags 0 and 1, then the point (10, 10).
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
            // Written as a negated "<=" so that NaN, for which each comparison is false, is
            // rejected too. Exactly 1e15 is still allowed.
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
        // A closepath takes no arguments, so a number after it is met by parse(), which expects a
        // command letter there. Clearing both controls leaves a following S or T nothing to
        // mirror.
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
            // The relative flag stays as it was, so the extra pairs of "m" are relative linetos
            // and those of "M" absolute ones.
            if (kind == 'M')
                kind = 'L';
            first = false;
            skip_whitespace();
            // A comma promises another argument set, so "L1 1,Z" fails at the Z. Without a comma,
            // anything that cannot start a number simply ends the command.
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

    // Where a pair of arguments lands: relative to the current point, or as given.
    struct Placing {
        Point base;
        Point at(double x, double y) const { return { base.x + x, base.y + y }; }
    };

    bool argument_set(char kind, bool relative, bool first)
    {
        size_t const set_start = m_pos;
        // Read afresh for each set, so repeats build on one another: from (0, 0), "l1 0 1 0" ends
        // at (2, 0).
        Point current = m_path.current_point();
        // Absolute arguments get the origin as base, which lets the readers below add the base
        // without asking which case they are in.
        Placing place { relative ? current : Point {} };
        std::optional<Point> cubic_control, quad_control;
        bool read = false;
        switch (kind) {
        case 'M':
        case 'L': read = line_arguments(set_start, place, kind == 'M' && first); break;
        case 'H':
        case 'V': read = axis_line_arguments(set_start, kind, relative, current); break;
        case 'C':
        case 'S': read = cubic_arguments(set_start, place, kind == 'S', current, cubic_control); break;
        case 'Q':
        case 'T': read = quad_arguments(set_start, place, kind == 'T', current, quad_control); break;
        case 'A': read = arc_arguments(set_start, place); break;
        default: return fail("expected a command letter");
        }
        if (!read)
            return false;
        // Both are overwritten after each set, and only a cubic or a quadratic fills its own. An S
        // right after a Q or a lineto therefore finds no control to mirror.
        m_last_cubic_control = cubic_control;
        m_last_quad_control = quad_control;
        return true;
    }

    bool line_arguments(size_t set_start, Placing const& place, bool moves)
    {
        double v[2];
        if (!numbers(v, 2))
            return false;
        Point p = place.at(v[0], v[1]);
        if (!in_range_or_fail(set_start, { p }))
            return false;
        if (moves)
            m_path.move_to(p);
        else
            m_path.line_to(p);
        return true;
    }

    bool axis_line_arguments(size_t set_start, char kind, bool relative, Point current)
    {
        double v[1];
        if (!numbers(v, 1))
            return false;
        // Starting from the current point keeps the other coordinate, for absolute commands too:
        // from (10, 20), "H5" goes to (5, 20) and "h5" to (15, 20).
        Point p = current;
        if (kind == 'H')
            p.x = relative ? current.x + v[0] : v[0];
        else
            p.y = relative ? current.y + v[0] : v[0];
        if (!in_range_or_fail(set_start, { p }))
            return false;
        m_path.line_to(p);
        return true;
    }

    // C, or S (`smooth`: the first control mirrors the last cubic's second one).
    bool cubic_arguments(size_t set_start, Placing const& place, bool smooth, Point current, std::optional<Point>& control)
    {
        double v[6];
        Point c1 = current;
        Point c2, end;
        if (!smooth) {
            if (!numbers(v, 6))
                return false;
            c1 = place.at(v[0], v[1]);
            c2 = place.at(v[2], v[3]);
            end = place.at(v[4], v[5]);
        } else {
            if (!numbers(v, 4))
                return false;
            // Reflection through the current point: at (10, 0) with a last control of (8, 3), c1
            // becomes (12, -3). With nothing to mirror, c1 stays on the current point.
            if (m_last_cubic_control)
                c1 = current * 2 - *m_last_cubic_control;
            c2 = place.at(v[0], v[1]);
            end = place.at(v[2], v[3]);
        }
        // The mirrored control is checked along with the given points, as it can land further out
        // than any of them.
        if (!in_range_or_fail(set_start, { c1, c2, end }))
            return false;
        m_path.cubic_to(c1, c2, end);
        control = c2;
        return true;
    }

    // Q, or T (`smooth`: the control mirrors the last quadratic's).
    bool quad_arguments(size_t set_start, Placing const& place, bool smooth, Point current, std::optional<Point>& control_out)
    {
        double v[4];
        Point control = current;
        Point end;
        if (!smooth) {
            if (!numbers(v, 4))
                return false;
            control = place.at(v[0], v[1]);
            end = place.at(v[2], v[3]);
        } else {
            if (!numbers(v, 2))
                return false;
            if (m_last_quad_control)
                control = current * 2 - *m_last_quad_control;
            end = place.at(v[0], v[1]);
        }
        if (!in_range_or_fail(set_start, { control, end }))
            return false;
        m_path.quad_to(control, end);
        // The control actually used is kept, even a mirrored or defaulted one, so a chain of T
        // commands goes on reflecting the previous result.
        control_out = control;
        return true;
    }

    bool arc_arguments(size_t set_start, Placing const& place)
    {
        double v[5];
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
        Point end = place.at(v[3], v[4]);
        if (!in_range_or_fail(set_start, { end }))
            return false;
        // arc_to() may append several commands. Remembering the old count confines the check below
        // to the new ones.
        size_t first_new = m_path.commands().size();
        m_path.arc_to(v[0], v[1], v[2], large_arc, sweep, end);
        // A long thin ellipse can reach far beyond its two ends.
        for (size_t i = first_new; i < m_path.commands().size(); ++i) {
            auto const& c = m_path.commands()[i];
            if (!in_range_or_fail(set_start, { c.p[0], c.p[1], c.p[2] }))
                return false;
        }
        return true;
    }

    // Only a view: the caller's text must stay alive until parse() returns.
    std::string_view m_text;
    // Stays within 0 and the text's size, since it is advanced only past characters already seen
    // to exist.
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
