// Geometry of vector art: matrices, colours and colour transforms, SVG path data, bounds and hit tests.
#include "engine/Art.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Path.h"
#include "engine/SvgPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace sc;

namespace {

// Turns a number into the shortest text that keeps three decimals, so that expected paths can be
// written by hand: 20.000 becomes "20" and 6.66667 becomes "6.667".
std::string number_text(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    // The decimal point that "%.3f" writes stops this loop, so zeros before it survive: "100.000"
    // shrinks to "100." and then to "100", not to "1".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.0001 prints as "-0.000" and is stripped to "-0". Mapping it
    // to "0" keeps rounding noise from failing a text comparison.
    return s == "-0" ? "0" : s;
}

std::string point_text(Point p) { return number_text(p.x) + "," + number_text(p.y); }

// "M0,0 L10,0 C1,2 3,4 5,6 Z": the commands of a path, rounded to three decimals.
std::string describe(Path const& path)
{
    std::string out;
    for (auto const& c : path.commands()) {
        if (!out.empty())
            out += ' ';
        // Four verbs are enough for every path the tests describe, since the parser turns
        // quadratics into cubics, and h, v and relative commands into absolute points.
        switch (c.verb) {
        case PathVerb::Move:
            out += "M" + point_text(c.p[0]);
            break;
        case PathVerb::Line:
            out += "L" + point_text(c.p[0]);
            break;
        // A cubic stores its two control points first and its end point last, the same order as
        // the C command of SVG.
        case PathVerb::Cubic:
            out += "C" + point_text(c.p[0]) + " " + point_text(c.p[1]) + " " + point_text(c.p[2]);
            break;
        case PathVerb::Close:
            out += "Z";
            break;
        }
    }
    return out;
}

// Parses path data that the test expects to be valid. A failure is recorded with the data and the
// parser's message, and an empty path is returned so that the calling test can go on.
Path svg(std::string_view data)
{
    auto result = parse_svg_path(data);
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    // The error text is read only when there is an error.
    EXPECT_FALSE(result.is_error()) << data << ": " << (result.is_error() ? result.error() : "");
    return result.is_error() ? Path {} : result.release_value();
}

// The default tolerance suits results computed directly. Callers pass a wider one where the
// expected bounds are themselves approximate, as with arcs and sampled curves.
void expect_rect_near(Rect const& actual, Rect const& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.min_x, expected.min_x, tolerance);
    EXPECT_NEAR(actual.min_y, expected.min_y, tolerance);
    EXPECT_NEAR(actual.max_x, expected.max_x, tolerance);
    EXPECT_NEAR(actual.max_y, expected.max_y, tolerance);
}

// Compares the six entries one by one, so a failure names the entry that differs. The tolerance is
// absolute, which suits the small numbers used here.
void expect_matrix_near(Matrix const& m, Matrix const& expected)
{
    EXPECT_NEAR(m.a, expected.a, 1e-9);
    EXPECT_NEAR(m.b, expected.b, 1e-9);
    EXPECT_NEAR(m.c, expected.c, 1e-9);
    EXPECT_NEAR(m.d, expected.d, 1e-9);
    EXPECT_NEAR(m.tx, expected.tx, 1e-9);
    EXPECT_NEAR(m.ty, expected.ty, 1e-9);
}

Color rgba(double r, double g, double b, double a = 1) { return { r, g, b, a }; }

void expect_color_near(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-9);
    EXPECT_NEAR(actual.g, expected.g, 1e-9);
    EXPECT_NEAR(actual.b, expected.b, 1e-9);
    EXPECT_NEAR(actual.a, expected.a, 1e-9);
}

}

// --- Matrices ---------------------------------------------------------------------------------

TEST(Matrix, ComposeAppliesTheRightOperandFirst)
{
    struct Case {
        char const* name;
        Matrix m;
        Point in, out;
    };
    // The pairs show that order matters. Scaling first takes (1,1) to (2,3) and then to (12,23);
    // translating first gives (11,21) and then (22,63). With y down, a turn of 90 degrees maps
    // (x,y) to (-y,x), so (0,2) becomes (-2,0) and the translation by 5 makes it (3,0).
    Case const cases[] = {
        { "translate after scale", Matrix::translate(10, 20) * Matrix::scale(2, 3), { 1, 1 }, { 12, 23 } },
        { "scale after translate", Matrix::scale(2, 3) * Matrix::translate(10, 20), { 1, 1 }, { 22, 63 } },
        { "rotate 90 turns +x into +y (y down)", Matrix::rotate_degrees(90), { 1, 0 }, { 0, 1 } },
        { "translate after rotate", Matrix::translate(5, 0) * Matrix::rotate_degrees(90), { 0, 2 }, { 3, 0 } },
        { "rotate after translate", Matrix::rotate_degrees(90) * Matrix::translate(5, 0), { 0, 2 }, { -2, 5 } },
    };
    for (auto const& c : cases) {
        // The trace adds the case name to any failure inside this pass of the loop, which the line
        // number alone could not tell apart.
        SCOPED_TRACE(c.name);
        Point p = c.m.apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9);
        EXPECT_NEAR(p.y, c.out.y, 1e-9);
    }
}

TEST(Matrix, InverseUndoesTheTransform)
{
    // Each matrix here has a nonzero determinant, which an inverse needs. The mirrored one has a
    // negative determinant, and the sheared one has 1*4 - 2*3 = -2, so neither a sign nor a mix of
    // axes may be taken for granted.
    Matrix const cases[] = {
        Matrix::translate(-7, 3),
        Matrix::scale(4, 0.5),
        Matrix::rotate_degrees(33),
        Matrix::translate(100, 50) * Matrix::rotate_degrees(-120) * Matrix::scale(2, -3),
        { 1, 2, 3, 4, 5, 6 }, // sheared
    };
    for (auto const& m : cases) {
        SCOPED_TRACE(::testing::Message() << m.a << " " << m.b << " " << m.c << " " << m.d);
        // The product is checked from both sides, because an inverse with its translation composed
        // in the wrong order could still have the right a, b, c and d.
        expect_matrix_near(m * m.inverted(), Matrix {});
        expect_matrix_near(m.inverted() * m, Matrix {});
        Point p = m.inverted().apply(m.apply(Point { 12.5, -4 }));
        EXPECT_NEAR(p.x, 12.5, 1e-9);
        EXPECT_NEAR(p.y, -4, 1e-9);
    }
    // A singular matrix has no inverse: it maps everything to the origin instead of dividing by zero.
    expect_matrix_near(Matrix::scale(0, 2).inverted(), { 0, 0, 0, 0, 0, 0 });
}

TEST(Matrix, RectTransformBoundsTheRotatedCorners)
{
    // Half the diagonal of a 10 by 10 square, about 7.071: how far its corners reach from the
    // centre once it is turned by 45 degrees.
    double const h = 10 / std::sqrt(2.0);
    struct Case {
        char const* name;
        Matrix m;
        Rect in, out;
    };
    // A transformed rectangle is the box around its four moved corners. Turned by 45 degrees about
    // the origin, (10,0) goes to (h,h), (10,10) to (0,2h) and (0,10) to (-h,h). The mirror case
    // swaps left and right: x from 1 to 3 becomes -3 to -1, so minimum and maximum must be sorted
    // again.
    Case const cases[] = {
        { "rotate 45", Matrix::rotate_degrees(45), Rect::from_xywh(0, 0, 10, 10), { -h, 0, h, 2 * h } },
        { "rotate 90", Matrix::rotate_degrees(90), Rect::from_xywh(0, 0, 20, 10), { -10, 0, 0, 20 } },
        { "rotate 45 about a moved origin", Matrix::translate(100, 100) * Matrix::rotate_degrees(45),
            Rect::from_xywh(-5, -5, 10, 10), { 100 - h, 100 - h, 100 + h, 100 + h } },
        { "mirror", Matrix::scale(-1, 2), Rect::from_xywh(1, 1, 2, 2), { -3, 2, -1, 6 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rect_near(c.m.apply(c.in), c.out);
    }
    // A default Rect is empty and must stay so. Transforming its bounds as if they were real
    // corners could produce a rectangle that covers something.
    EXPECT_TRUE(Matrix::rotate_degrees(30).apply(Rect {}).is_empty());
}

// --- Colours ----------------------------------------------------------------------------------

TEST(Color, ParseAcceptsSixAndEightHexDigitsInAnyCase)
{
    struct Case {
        char const* text;
        Color color;
    };
    // Six digits give an opaque colour; with eight, the last pair is the alpha. Channels are bytes
    // divided by 255, so 0x80 is 128/255, slightly more than one half.
    Case const cases[] = {
        { "#FF8000", rgba(1, 128 / 255.0, 0) },
        { "#ff8000", rgba(1, 128 / 255.0, 0) },
        { "#aBcDeF", rgba(0xab / 255.0, 0xcd / 255.0, 0xef / 255.0) },
        { "#00000000", rgba(0, 0, 0, 0) },
        { "#12345680", rgba(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0x80 / 255.0) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = parse_color(c.text);
        // ASSERT leaves the test here, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value());
        expect_color_near(*parsed, c.color);
    }
}

TEST(Color, ParseRejectsEverythingElse)
{
    // The near misses matter most: five, seven and nine digits, spaces at either end or inside,
    // and strings of the right length holding a sign or "0x", which a general number parser would
    // accept.
    char const* const cases[] = { "", "#", "FF8000", "#FF800", "#FF80000", "#FF8000000", "#GG0000", "#FF 000",
        " #FF8000", "#FF8000 ", "#-F8000", "#0x1234", "red", "rgb(1,2,3)", "##FF800" };
    for (auto const* text : cases)
        EXPECT_FALSE(parse_color(text).has_value()) << '"' << text << '"';
}

TEST(Color, FormatAndToRgbRoundTrip)
{
    // The text is upper case and padded with zeros to six digits, so 0 gives "#000000" and
    // 0x0b5ff0 keeps its leading zero.
    EXPECT_EQ(format_rgb(0xff8000), "#FF8000");
    EXPECT_EQ(format_rgb(0), "#000000");
    EXPECT_EQ(format_rgb(0x0b5ff0), "#0B5FF0");
    EXPECT_EQ(format_rgb(0xff0b5ff0), "#0B5FF0"); // bits above the colour are not part of it
    // Each colour goes through text and through from_rgb and must come back exactly. That fails if
    // to_rgb truncates, because a byte divided by 255 and multiplied again can land just below the
    // whole number.
    for (uint32_t rgb : { 0x000000u, 0xffffffu, 0x0b5ff0u, 0x123456u, 0xfedcbau }) {
        auto parsed = parse_color(format_rgb(rgb));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->to_rgb(), rgb);
        EXPECT_EQ(Color::from_rgb(rgb).to_rgb(), rgb);
    }
    // Channels are clamped and rounded to the nearest byte.
    EXPECT_EQ((Color { 1.5, -0.2, 0.5, 1 }).to_rgb(), 0xff0080u);
    // Scaled to bytes these are 0.499, 254.6 and 255, which round to 0, 255 and 255. In the line
    // above, 0.5 is 127.5 and rounds up to 0x80.
    EXPECT_EQ((Color { 0.499 / 255, 254.6 / 255, 1, 1 }).to_rgb(), 0x00ffffu);
}

TEST(ColorTransform, ApplyMultipliesAddsAndClamps)
{
    // Multipliers are plain factors, while offsets count in steps of 1/255. For the input below,
    // red is 0.8 * 0.5 = 0.4, green 0.5 + 51/255 = 0.7, blue 0.75 * 2 = 1.5 clamped to 1, and
    // alpha 0.5 - 1 = -0.5 clamped to 0.
    ColorTransform t;
    t.red_multiplier = 0.5;
    t.green_offset = 51; // + 0.2
    t.blue_multiplier = 2;
    t.alpha_multiplier = 0.5;
    t.alpha_offset = -255;
    expect_color_near(t.apply(rgba(0.8, 0.5, 0.75, 1)), rgba(0.4, 0.7, 1, 0));
    expect_color_near(ColorTransform {}.apply(rgba(0.1, 0.2, 0.3, 0.4)), rgba(0.1, 0.2, 0.3, 0.4));
}

TEST(ColorTransform, TintReplacesTheColourAndKeepsAlpha)
{
    // The inputs run from black to white at different alphas, so any trace of the source colour
    // left in the result would show.
    auto t = ColorTransform::tint(0x336699);
    EXPECT_EQ(t.tint_color(), 0x336699u);
    for (auto c : { rgba(0, 0, 0, 1), rgba(1, 1, 1, 0.25), rgba(0.3, 0.9, 0.1, 0.5) }) {
        Color out = t.apply(c);
        EXPECT_EQ(out.to_rgb(), 0x336699u);
        EXPECT_DOUBLE_EQ(out.a, c.a);
    }

    // A tint need not come from tint(): zero colour multipliers are enough, and the offsets are
    // then the colour. They are clamped and rounded like channels, so 300 gives 0xff, -20 gives
    // 0x00 and 127.5 gives 0x80.
    ColorTransform odd;
    odd.red_multiplier = odd.green_multiplier = odd.blue_multiplier = 0;
    odd.red_offset = 300;
    odd.green_offset = -20;
    odd.blue_offset = 127.5;
    odd.alpha_multiplier = 0; // alpha does not matter for the colour
    EXPECT_EQ(odd.tint_color(), 0xff0080u);

    // The identity keeps the source colour, so there is no single colour to report and the
    // optional is empty.
    EXPECT_FALSE(ColorTransform {}.tint_color().has_value());
    auto partial = ColorTransform::tint(0x336699);
    // Even one small nonzero multiplier lets the source show through, so the transform no longer
    // counts as a tint.
    partial.blue_multiplier = 0.01;
    EXPECT_FALSE(partial.tint_color().has_value());
}

TEST(ColorTransform, ConcatIsTheParentAppliedAfterTheChild)
{
    // The two transforms differ in both multipliers and offsets, so swapping parent and child
    // changes the result and a concat with the wrong order is caught.
    ColorTransform halve;
    halve.red_multiplier = halve.green_multiplier = halve.blue_multiplier = halve.alpha_multiplier = 0.5;
    ColorTransform shift;
    shift.red_offset = 40;
    shift.green_multiplier = 1.5;
    shift.blue_offset = -30;
    shift.alpha_offset = 20;
    auto const red = ColorTransform::tint(0xff0000);

    struct Case {
        char const* name;
        ColorTransform parent, child;
    };
    Case const cases[] = {
        { "halve over shift", halve, shift },
        { "shift over halve", shift, halve },
        { "tint over halve", red, halve },
        { "halve over tint", halve, red },
        { "identity over shift", ColorTransform {}, shift },
    };
    // Inputs for which neither step clamps, so that stepwise and composed results agree.
    Color const inputs[] = { rgba(0.4, 0.3, 0.5, 0.6), rgba(0.2, 0.1, 0.3, 0.5) };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent scales the child's offset as well as its multiplier. With halve over shift,
        // the red offset of 40 becomes 20. Keep new inputs away from the clamps: a blue of 0.3
        // through shift over halve is 0.15 - 30/255, only about 0.03 above zero.
        auto composed = c.parent.concat(c.child);
        for (auto in : inputs)
            expect_color_near(composed.apply(in), c.parent.apply(c.child.apply(in)));
    }

    // A parent's tint wins over whatever the child does; a child's tint is dimmed by the parent.
    EXPECT_EQ(red.concat(shift).tint_color(), 0xff0000u);
    // Halving the tint's red offset of 255 gives 127.5, which rounds to 0x80.
    EXPECT_EQ(halve.concat(red).tint_color(), 0x800000u);
    // Shift leaves halve's red multiplier at 0.5, so the source colour still counts and there is
    // no tint.
    EXPECT_FALSE(shift.concat(halve).tint_color().has_value());
    // Composed once, not clamped in between: 0.8 * 2 = 1.6 stays 1.6 before the parent halves it.
    ColorTransform twice;
    // The composed red multiplier is 2 * 0.5 = 1, which returns 0.8. Applying the two in turn
    // would clamp 1.6 to 1 and give 0.5.
    twice.red_multiplier = 2;
    EXPECT_NEAR(halve.concat(twice).apply(rgba(0.8, 0, 0)).r, 0.8, 1e-12);
}

// --- SVG path data ----------------------------------------------------------------------------

TEST(SvgPath, ParsesTheGrammar)
{
    struct Case {
        char const* data;
        // Written in the format of describe(): absolute points, and only the verbs M, L, C and Z.
        char const* commands;
    };
    // A sign or a second decimal point starts a new number, so "-.5.5" is -0.5 and 0.5. Further
    // pairs after a moveto are lines, and 1e-999 underflows to 0 without an error. For T, the
    // control point (10,10) is reflected about (20,0) to (30,-10). The cubic's control points lie
    // two thirds of the way from each end towards it: 20 + 10 * 2/3 = 26.667 and 40 - 10 * 2/3 =
    // 33.333.
    Case const cases[] = {
        { "", "" },
        { " \t\r\n", "" },
        { "M10 20L30 40", "M10,20 L30,40" },
        { "M10,20 30,40,50,60", "M10,20 L30,40 L50,60" },
        { "m10 20 30 40", "M10,20 L40,60" },
        { "M1 2 h10 v5 H0 V0 z", "M1,2 L11,2 L11,7 L0,7 L0,0 Z" },
        { "M-.5.5", "M-0.5,0.5" },
        { "M1e-3 1E2 L+2e+1-0", "M0.001,100 L20,0" },
        { "M0,0L10-5", "M0,0 L10,-5" },
        { "M1. 2.L3.5.5", "M1,2 L3.5,0.5" },
        { "  M 0 0 \t\n L\n1 , 1  ", "M0,0 L1,1" },
        { "m 1 2 l 1e-999 5", "M1,2 L1,7" },
        // After a close the current point is the subpath's start.
        { "M0 0 L10 0 z m 5 5 l 1 1", "M0,0 L10,0 Z M5,5 L6,6" },
        { "M0 0 L10 0 Z L 5 5", "M0,0 L10,0 Z M0,0 L5,5" },
        // A move right after a move replaces it.
        { "M0 0 M 5 5 L 6 6", "M5,5 L6,6" },
        // Curves: quadratics become cubics; S and T reflect the previous control point.
        { "M0 0 C0 10 10 10 10 0", "M0,0 C0,10 10,10 10,0" },
        { "M0 0 Q10 10 20 0", "M0,0 C6.667,6.667 13.333,6.667 20,0" },
        { "M0 0 Q10 10 20 0 T40 0", "M0,0 C6.667,6.667 13.333,6.667 20,0 C26.667,-6.667 33.333,-6.667 40,0" },
        { "M0 0 q10 10 20 0 t20 0", "M0,0 C6.667,6.667 13.333,6.667 20,0 C26.667,-6.667 33.333,-6.667 40,0" },
        { "M0 0 T10 0", "M0,0 C0,0 3.333,0 10,0" },
        { "M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0" },
        { "M0 0 c0 10 10 10 10 0 s10 -10 10 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0" },
        { "M0 0 C0 10 10 10 10 0 10 -10 20 -10 20 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0" }, // repeat
        { "M0 0 L5 5 S20 -10 20 0", "M0,0 L5,5 C5,5 20,-10 20,0" },            // S after a line
        { "M0 0 Q5 5 10 0 S20 -10 20 0", "M0,0 C3.333,3.333 6.667,3.333 10,0 C10,0 20,-10 20,0" },
        // Arcs with a zero radius are lines; arcs to their own start are left out.
        { "M0 0 A0 5 0 0 1 10 10", "M0,0 L10,10" },
        { "M5 5 A10 10 0 0 1 5 5 L6 6", "M5,5 L6,6" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(describe(svg(c.data)), c.commands);
    }
}

TEST(SvgPath, ReportsWhereMalformedDataFails)
{
    struct Case {
        // A std::string rather than a char pointer, because the last case holds a zero byte in the
        // middle and needs its length given explicitly.
        std::string data;
        char const* message;
    };
    // Offsets count from zero and name the start of what could not be read, so "L . 5" points at
    // the dot. In "1e 2" the number ends after the 1, and the e is the unexpected character. The
    // range limit also covers sums: 9e14 is accepted, but a relative step of another 9e14 is
    // refused. A comma promises a number, so one at the end of the data is an error.
    Case const cases[] = {
        { "L 10 10", "path data must start with a moveto (M or m) at offset 0 ('L')" },
        { "  10 10", "path data must start with a moveto (M or m) at offset 2 ('1')" },
        { "M 10", "expected a number at offset 4 (end of data)" },
        { "M 10 20 L", "expected a number at offset 9 (end of data)" },
        { "M 1 2 X 3", "expected a command letter at offset 6 ('X')" },
        { "M 1,,2", "expected a number at offset 4 (',')" },
        { "M,1 2", "expected a number at offset 1 (',')" },
        { "M 1 2,", "expected a number at offset 6 (end of data)" },
        { "M 1 2, L 3 4", "expected a number at offset 7 ('L')" },
        { "M 0 0 L . 5", "expected a number at offset 8 ('.')" },
        { "M 0 0 L - 5", "expected a number at offset 8 ('-')" },
        { "M 1e 2", "expected a number at offset 3 ('e')" },
        { "M 0 0 Z 5", "expected a command letter at offset 8 ('5')" },
        { "M 0 0 A 5 5 0 2 0 10 10", "expected an arc flag (0 or 1) at offset 14 ('2')" },
        { "M 0 0 A 5 5 0 1", "expected an arc flag (0 or 1) at offset 15 (end of data)" },
        { "M 1e999 0", "number out of range at offset 2 ('1')" },
        { "M 1e16 0", "coordinate out of range at offset 2 ('1')" },
        { "M 9e14 0 l 9e14 0", "coordinate out of range at offset 11 ('9')" },
        { "M0 0 A1e18 1 100 1 1 100 0", "coordinate out of range at offset 6 ('1')" },
        { std::string("M 0 0\x01", 6), "expected a command letter at offset 5 (byte 0x01)" },
        { std::string("M 0\0 0", 6), "expected a number at offset 3 (byte 0x00)" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.data);
        auto result = parse_svg_path(c.data);
        ASSERT_TRUE(result.is_error());
        // The whole message is compared, so a change to its wording or to the way it shows a byte
        // must be made in this table too.
        EXPECT_EQ(result.error(), c.message);
    }
}

TEST(SvgPath, ArcsPassThroughTheRightPoints)
{
    struct Case {
        char const* data;
        Point centre;
        double rx, ry;
        Rect bounds;
    };
    // A radius too small for its chord grows until it fits: the ends are 20 apart, so a radius of
    // 1 becomes 10. In "0110 10" each flag is a single digit, which leaves 0, 1 and the point
    // (10,10). The ellipse with radii 20 and 10 turned by 90 degrees is 10 wide and 20 high from
    // its centre, hence the swapped radii.
    Case const cases[] = {
        // Sweep 1 runs towards increasing angles, which is clockwise on a y-down screen.
        { "M0 0 A10 10 0 0 1 20 0", { 10, 0 }, 10, 10, { 0, -10, 20, 0 } },
        { "M0 0 A10 10 0 0 0 20 0", { 10, 0 }, 10, 10, { 0, 0, 20, 10 } },
        { "M0 0 a-10 10 0 0 1 20 0", { 10, 0 }, 10, 10, { 0, -10, 20, 0 } }, // negative radius
        { "M0 0 A1 1 0 0 1 20 0", { 10, 0 }, 10, 10, { 0, -10, 20, 0 } },     // too small: scaled up
        { "M0 0 A10 10 0 1 1 10 10", { 10, 0 }, 10, 10, { 0, -10, 20, 10 } }, // large arc: three quarters
        { "M0 0 A10 10 0 0 1 10 10", { 0, 10 }, 10, 10, { 0, 0, 10, 10 } },   // small arc: one quarter
        { "M0 0 A10 10 0 0110 10", { 0, 10 }, 10, 10, { 0, 0, 10, 10 } },     // flags without separators
        { "M0 0 A20 10 90 0 1 0 40", { 0, 20 }, 10, 20, { 0, 0, 10, 40 } },   // rotated ellipse
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.data);
        Path path = svg(c.data);
        expect_rect_near(path.bounds(), c.bounds, 1e-6);
        auto lines = path.flatten(0.01);
        ASSERT_EQ(lines.size(), 1u);
        for (Point p : lines[0].points) {
            // Dividing by the radii turns the ellipse into a unit circle, so each flattened point
            // should give 1. The tolerance leaves room for cubics: one that spans a quarter circle
            // strays by about 0.027 percent of the radius, or about 0.0005 in this sum.
            double dx = (p.x - c.centre.x) / c.rx, dy = (p.y - c.centre.y) / c.ry;
            EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-3) << point_text(p);
        }
        // Compared without a tolerance, so the flattened arc must finish on the path's current
        // point itself and not on a point worked out again from angles.
        EXPECT_EQ(lines[0].points.back(), path.current_point());
    }
}

// --- Bounds and flattening --------------------------------------------------------------------

TEST(PathBounds, AreTightAroundCurves)
{
    Path ellipse;
    ellipse.add_ellipse(5, 5, 10, 4);
    Path rounded;
    rounded.add_rect(10, 20, 30, 40, 8);
    struct Case {
        char const* name;
        Path path;
        Rect bounds;
    };
    // Bounds follow the curve and not its control points. Halfway along, the cubic reaches 3/4 of
    // its control height, 0.75 * -10 = -7.5, and the quadratic reaches half of its own, 5. A
    // closed single point has bounds of zero size, which is not the same as empty.
    Case const cases[] = {
        { "cubic bulge (control points reach -10)", svg("M0 0 C0 -10 10 -10 10 0"), { 0, -7.5, 10, 0 } },
        { "quadratic bulge", svg("M0 0 Q5 10 10 0"), { 0, 0, 10, 5 } },
        { "ellipse", ellipse, { -5, 1, 15, 9 } },
        { "rounded rect", rounded, { 10, 20, 40, 60 } },
        { "a trailing move adds nothing", svg("M0 0 L10 10 M50 50"), { 0, 0, 10, 10 } },
        { "a closed single point", svg("M3 4 Z"), { 3, 4, 3, 4 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rect_near(c.path.bounds(), c.bounds);
    }
    // A path with no commands and a path with only a move draw nothing, so both have empty bounds,
    // unlike the closed point above.
    EXPECT_TRUE(Path {}.bounds().is_empty());
    EXPECT_TRUE(svg("M1 1").bounds().is_empty());
}

TEST(PathBounds, MatchDenseSamplingOfCubics)
{
    // Each entry must be one move followed by one cubic, because the loop below reads commands 0
    // and 1 directly. The curves include ones that turn back within an axis, where the end points
    // alone do not give the bounds.
    char const* const cases[] = {
        "M0 0 C20 0 -10 10 10 10",
        "M0 0 C100 50 -50 50 50 0",
        "M3 7 C-40 -20 90 80 10 -5",
        "M0 0 C10 0 20 0 30 0", // straight
    };
    for (auto const* data : cases) {
        SCOPED_TRACE(data);
        Path path = svg(data);
        auto const& c = path.commands()[1];
        Point p0 = path.commands()[0].p[0];
        Rect sampled;
        // Both ends are sampled, t = 0 and t = 1, so an extreme at an end point is met exactly.
        for (int i = 0; i <= 20000; ++i) {
            double t = i / 20000.0, mt = 1 - t;
            // The Bernstein weights of a cubic. They sum to 1, so each sample is a weighted mean
            // of the four points.
            double w0 = mt * mt * mt, w1 = 3 * mt * mt * t, w2 = 3 * mt * t * t, w3 = t * t * t;
            sampled.include(Point { w0 * p0.x + w1 * c.p[0].x + w2 * c.p[1].x + w3 * c.p[2].x,
                w0 * p0.y + w1 * c.p[0].y + w2 * c.p[1].y + w3 * c.p[2].y });
        }
        // Samples can fall just short of a true extreme but cannot pass it. The tolerance covers
        // that gap between neighbouring samples.
        expect_rect_near(path.bounds(), sampled, 1e-4);
    }
}

TEST(PathFlatten, StaysWithinTheToleranceOfACircle)
{
    Path circle;
    circle.add_ellipse(0, 0, 100, 100);
    size_t previous_count = 0;
    // 0.03 allows for the four-cubic circle itself, which bulges up to 0.027 past the true one.
    for (double tolerance : { 2.0, 0.25, 0.01 }) {
        SCOPED_TRACE(tolerance);
        auto lines = circle.flatten(tolerance);
        ASSERT_EQ(lines.size(), 1u);
        auto const& pts = lines[0].points;
        EXPECT_TRUE(lines[0].closed);
        EXPECT_NE(pts.front(), pts.back()); // the closing point is not repeated
        for (size_t i = 0; i < pts.size(); ++i) {
            // The index wraps round, so the closing segment from the last point to the first is
            // measured too.
            Point a = pts[i], b = pts[(i + 1) % pts.size()];
            EXPECT_NEAR(std::hypot(a.x, a.y), 100, 0.03);
            // The middle of a chord is where it lies furthest inside the circle, so its distance
            // from the circle is the flattening error of that segment.
            EXPECT_LE(100 - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2), tolerance + 0.03);
        }
        // The tolerances run from coarse to fine, so the count must grow each time. A flattening
        // that ignored its argument would fail here.
        EXPECT_GT(pts.size(), previous_count);
        previous_count = pts.size();
    }
}

TEST(PathFlatten, SplitsSubpathsAndDropsRepeatsAndBareMoves)
{
    // The repeated L10 0 adds no point, and the moves to 20,20 and 60,60 have nothing drawn from
    // them. The line from 50,50 to itself is kept as a single point, because a stroke with caps
    // can still draw it.
    auto lines = svg("M0 0 L10 0 L10 0 L10 10 M20 20 M30 30 L40 40 Z M50 50 L50 50 M60 60").flatten();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points, (std::vector<Point> { { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    EXPECT_FALSE(lines[0].closed);
    EXPECT_EQ(lines[1].points, (std::vector<Point> { { 30, 30 }, { 40, 40 } }));
    EXPECT_TRUE(lines[1].closed);
    EXPECT_EQ(lines[2].points, (std::vector<Point> { { 50, 50 } })); // a dot
    // A straight cubic needs no subdivision, whatever the tolerance.
    EXPECT_EQ(svg("M0 0 C10 0 20 0 30 0").flatten(0.001)[0].points.size(), 2u);
}

TEST(PathFlatten, FarOutCurvesStayFiniteAndBounded)
{
    // Built by calls, since the parser refuses coordinates this large. Differences between these
    // points, such as 1e308 - (-1e308), exceed the largest double and become infinite if computed
    // directly.
    Path path;
    path.move_to({ 0, 1e308 });
    path.cubic_to({ 1e308, 1e308 }, { -1e308, 1.7e308 }, { 3, 1e308 });
    // No practical number of segments could meet this tolerance on such a curve, so the
    // subdivision must stop at a cap: at most 1024 segments, which is 1025 points.
    auto lines = path.flatten(1e-9);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].points.size(), 1025u);
    for (Point p : lines[0].points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << point_text(p);
}

// --- Fill hit tests ---------------------------------------------------------------------------

TEST(PathFill, NonZeroAndEvenOddDiffer)
{
    Path same_direction_ring; // both circles wound the same way
    same_direction_ring.add_ellipse(0, 0, 20, 20);
    same_direction_ring.add_ellipse(0, 0, 10, 10);
    // The inner circle wound the other way: a hole under both rules.
    Path opposite_ring = svg("M-20 0 A20 20 0 0 1 20 0 A20 20 0 0 1 -20 0 Z M-10 0 A10 10 0 0 0 10 0 A10 10 0 0 0 -10 0 Z");
    Path star = svg("M50 0 L79 90 L2 35 L98 35 L21 90 Z");
    struct Case {
        char const* name;
        // Only a reference is held, so the paths must be declared before the table and outlive it.
        Path const& path;
        Point point;
        bool nonzero, evenodd;
    };
    // Where both circles run the same way, the centre is wound twice: nonzero counts it as inside,
    // and even-odd, seeing an even number, as outside. Opposite circles cancel to 0, a hole under
    // both rules. The star's pentagon is also wound twice and its tips once.
    Case const cases[] = {
        { "ring: centre", same_direction_ring, { 0, 0 }, true, false },
        { "ring: band", same_direction_ring, { 15, 0 }, true, true },
        { "ring: band diagonal", same_direction_ring, { 10, -10 }, true, true },
        { "ring: outside", same_direction_ring, { 15, 15 }, false, false },
        { "opposite ring: centre", opposite_ring, { 0, 0 }, false, false },
        { "opposite ring: band", opposite_ring, { 0, 15 }, true, true },
        { "star: pentagon in the middle", star, { 50, 50 }, true, false },
        { "star: a tip", star, { 50, 15 }, true, true },
        { "star: between tips", star, { 80, 20 }, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path.fill_contains(c.point, FillRule::NonZero), c.nonzero);
        EXPECT_EQ(c.path.fill_contains(c.point, FillRule::EvenOdd), c.evenodd);
    }
}

TEST(PathFill, ConcaveOpenAndCurvedShapes)
{
    Path u_shape = svg("M0 0 L30 0 L30 30 L20 30 L20 10 L10 10 L10 30 L0 30 Z");
    Path open_triangle = svg("M0 0 L10 0 L10 10"); // filled as if closed
    Path circle;
    circle.add_ellipse(0, 0, 100, 100);
    // The direction is 22.5 degrees, away from the points where the quarter curves meet. The probe
    // at radius 100.05 also clears the 0.027 by which the cubics bulge past the true circle.
    double const c = std::cos(M_PI / 8), s = std::sin(M_PI / 8);
    Path rect;
    rect.add_rect(0, 0, 10, 10);
    Path two_rects = svg("M0 0 h10 v10 h-10 z M20 0 h10 v10 h-10 z");
    Path line = svg("M0 0 L10 10");
    struct Case {
        char const* name;
        Path const& path;
        Point point;
        bool inside;
    };
    // Points on an edge or a corner count as inside, and 0.001 beyond does not. The open triangle
    // is closed by the edge from (10,10) to (0,0), which puts (8,2) inside and (2,8) outside.
    Case const cases[] = {
        { "U: left arm", u_shape, { 5, 20 }, true },
        { "U: the notch", u_shape, { 15, 20 }, false },
        { "U: the base", u_shape, { 15, 5 }, true },
        { "U: right arm", u_shape, { 25, 29 }, true },
        { "open triangle: inside", open_triangle, { 8, 2 }, true },
        { "open triangle: other side of the closing edge", open_triangle, { 2, 8 }, false },
        // Between the curve and the chords that coarse flattening would cut it with.
        { "circle: just inside the curve", circle, { 99.95 * c, 99.95 * s }, true },
        { "circle: just outside the curve", circle, { 100.05 * c, 100.05 * s }, false },
        { "circle: centre", circle, { 0, 0 }, true },
        { "rect: on the right edge", rect, { 10, 5 }, true },
        { "rect: on a corner", rect, { 0, 0 }, true },
        { "rect: just past the edge", rect, { 10.001, 5 }, false },
        { "two subpaths: second", two_rects, { 25, 5 }, true },
        { "two subpaths: the gap", two_rects, { 15, 5 }, false },
        { "a line has no area", line, { 5, 5.001 }, false },
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.path.fill_contains(k.point), k.inside);
    }
}

// --- Stroke hit tests -------------------------------------------------------------------------

TEST(PathStroke, WidthAndCaps)
{
    Path line = svg("M0 0 L100 0");
    // A line of zero length has no direction or body, so only its caps can draw: a disc, a square,
    // or nothing with butt caps.
    Path dot = svg("M5 5 L5 5");
    Path bare_move = svg("M5 5");
    struct Case {
        char const* name;
        Path const& path;
        Point point;
        double width;
        bool round, butt, square;
    };
    // A stroke reaches half its width to each side, so width 10 covers up to 5. The point
    // (-4.5,4.5) is about 6.4 from the end, outside the round cap, yet within 5 on both axes and
    // so inside the square one. The dot's (7.9,7.9) does the same with a half width of 3.
    Case const cases[] = {
        { "inside the width", line, { 50, 4.9 }, 10, true, true, true },
        { "outside the width", line, { 50, 5.1 }, 10, false, false, false },
        { "outside a narrower stroke", line, { 50, 4.9 }, 4, false, false, false },
        { "past the start", line, { -3, 0 }, 10, true, false, true },
        { "past the end", line, { 103, 1 }, 10, true, false, true },
        { "square cap corner", line, { -4.5, 4.5 }, 10, false, false, true },
        { "beyond the square cap", line, { -5.1, 0 }, 10, false, false, false },
        { "dot", dot, { 7, 5 }, 6, true, false, true },
        { "dot: square corner", dot, { 7.9, 7.9 }, 6, false, false, true },
        { "a lone move draws nothing", bare_move, { 5, 5 }, 6, false, false, false },
        { "no width, no stroke", line, { 50, 0 }, 0, false, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path.stroke_contains(c.point, c.width, LineCap::Round), c.round);
        EXPECT_EQ(c.path.stroke_contains(c.point, c.width, LineCap::Butt), c.butt);
        EXPECT_EQ(c.path.stroke_contains(c.point, c.width, LineCap::Square), c.square);
    }
}

TEST(PathStroke, JoinsFillTheOuterCorner)
{
    Path corner = svg("M0 0 L100 0 L100 100"); // corner at (100, 0), outer side towards (+x, -y)
    struct Case {
        char const* name;
        Point point;
        bool round, bevel, miter;
    };
    // With a half width of 5, the bevel runs from (100,-5) to (105,0), the round join reaches 5
    // from the corner and the miter tip is at (105,-5). The point (103.4,-3.4) is about 4.8 from
    // the corner but beyond the bevel; (104.5,-4.5) is about 6.4 away, so only the miter holds it.
    Case const cases[] = {
        { "near the corner", { 101, -1 }, true, true, true },
        { "inside the round join only", { 103.4, -3.4 }, true, false, true },
        { "near the miter tip", { 104.5, -4.5 }, false, false, true },
        { "past the miter tip", { 105.1, -5.1 }, false, false, false },
        { "inner side of the corner", { 97, 3 }, true, true, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(corner.stroke_contains(c.point, 10, LineCap::Butt, LineJoin::Round), c.round);
        EXPECT_EQ(corner.stroke_contains(c.point, 10, LineCap::Butt, LineJoin::Bevel), c.bevel);
        EXPECT_EQ(corner.stroke_contains(c.point, 10, LineCap::Butt, LineJoin::Miter), c.miter);
    }
    // A right-angle miter reaches sqrt(2) half widths: past a limit of 1.2 it becomes a bevel.
    EXPECT_FALSE(corner.stroke_contains({ 104.5, -4.5 }, 10, LineCap::Butt, LineJoin::Miter, 1.2));

    // Closing joins the last segment to the first; an open outline that returns to its start has caps there.
    Path closed = svg("M0 0 L100 0 L100 100 L0 100 Z");
    Path open = svg("M0 0 L100 0 L100 100 L0 100 L0 0");
    // At a joined corner the miter fills out to (-5,-5). Without a join, the butt ends stop at x =
    // 0 and y = 0, which leaves the outer square at the corner bare.
    EXPECT_TRUE(closed.stroke_contains({ -4, -4 }, 10, LineCap::Butt, LineJoin::Miter));
    EXPECT_FALSE(open.stroke_contains({ -4, -4 }, 10, LineCap::Butt, LineJoin::Miter));
    // The middle of a closed outline is not part of its stroke; closing adds a segment and a join,
    // not a fill.
    EXPECT_FALSE(closed.stroke_contains({ 50, 50 }, 10, LineCap::Butt, LineJoin::Miter));
}

TEST(PathStroke, FollowsCurves)
{
    // With radius 50 and width 2 the band runs from 49 to 51. The probes sit 0.1 to either side of
    // its limits, at 36 degrees, where a coarse chord would miss them.
    Path circle;
    circle.add_ellipse(0, 0, 50, 50);
    double const c = std::cos(M_PI / 5), s = std::sin(M_PI / 5);
    EXPECT_TRUE(circle.stroke_contains({ 50.9 * c, 50.9 * s }, 2));
    EXPECT_TRUE(circle.stroke_contains({ 49.1 * c, 49.1 * s }, 2));
    EXPECT_FALSE(circle.stroke_contains({ 51.1 * c, 51.1 * s }, 2));
    EXPECT_FALSE(circle.stroke_contains({ 0, 0 }, 2));
}

// --- Art items --------------------------------------------------------------------------------

TEST(ArtItem, BoundsAndHitsFollowFillAndStroke)
{
    // Builds the same 100 by 50 rectangle with or without a fill and with an optional stroke, so
    // that differences between the items come from their paint alone.
    auto make = [](bool filled, std::optional<Color> stroke_color) {
        ArtItem item;
        item.path.add_rect(0, 0, 100, 50);
        if (filled)
            item.fill = Paint::solid(Color::from_rgb(0xff0000));
        if (stroke_color) {
            StrokeStyle stroke;
            stroke.paint = Paint::solid(*stroke_color);
            stroke.width = 10;
            item.stroke = stroke;
        }
        return item;
    };
    Color const blue = Color::from_rgb(0x0000ff);
    ArtItem const fill_only = make(true, std::nullopt);
    ArtItem const stroke_only = make(false, blue);
    ArtItem const both = make(true, blue);
    ArtItem invisible_stroke = make(false, blue);
    // The stroke keeps its width of 10 but has no paint, so it must neither widen the bounds nor
    // take hits. The item has no fill either, yet its bounds are still those of the path.
    invisible_stroke.stroke->paint = Paint {};

    expect_rect_near(fill_only.bounds(), { 0, 0, 100, 50 });
    expect_rect_near(stroke_only.bounds(), { -5, -5, 105, 55 });
    expect_rect_near(both.bounds(), { -5, -5, 105, 55 });
    expect_rect_near(invisible_stroke.bounds(), { 0, 0, 100, 50 });

    struct Case {
        char const* name;
        Point point;
        bool fill_only, stroke_only, both;
    };
    // The stroke straddles the outline by 5 each way. At y = -4 only the stroke is hit, at y = 4
    // the stroke and the fill overlap, and y = -6 is past both.
    Case const cases[] = {
        { "middle", { 50, 25 }, true, false, true },
        { "on the outline, outside the fill", { 50, -4 }, false, true, true },
        { "just inside the outline", { 50, 4 }, true, true, true },
        { "outside everything", { 50, -6 }, false, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fill_only.contains(c.point), c.fill_only);
        EXPECT_EQ(stroke_only.contains(c.point), c.stroke_only);
        EXPECT_EQ(both.contains(c.point), c.both);
        EXPECT_FALSE(invisible_stroke.contains(c.point));
    }
}
