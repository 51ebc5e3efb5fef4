// Colours: hex parsing and formatting, and colour transforms (apply, compose, tint read-back).
#include "Color.h"
#include "Hex.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

double clamp_unit(double v)
{
    if (!(v > 0)) // also catches NaN
        return 0;
    return std::min(v, 1.0);
}

// Rounds to the nearest byte rather than cutting off, so a channel made as n / 255.0 comes back as
// n: 0.5 gives 127.5, hence 128.
uint32_t to_byte(double unit)
{
    return static_cast<uint32_t>(std::lround(clamp_unit(unit) * 255.0));
}

// The byte written by the two hex digits at text[at], or -1.
int hex_byte(std::string_view text, size_t at)
{
    // Reads at and at + 1 unchecked; parse_color's length test keeps both inside the text. "7F"
    // gives 7 * 16 + 15 = 127.
    int hi = hex_digit_value(text[at]);
    int lo = hex_digit_value(text[at + 1]);
    if (hi < 0 || lo < 0)
        return -1;
    return hi * 16 + lo;
}

}

uint32_t Color::to_rgb() const
{
    return (to_byte(r) << 16) | (to_byte(g) << 8) | to_byte(b);
}

std::optional<Color> parse_color(std::string_view text)
{
    // The length is tested first, so text[0] is not read from an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, which stays when the text has three pairs: 7 characters give a count of
    // 3, 9 give 4.
    int bytes[4] { 0, 0, 0, 255 };
    size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = hex_byte(text, 1 + 2 * i);
        if (bytes[i] < 0)
            return std::nullopt;
    }
    return Color { bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, bytes[3] / 255.0 };
}

std::string format_rgb(uint32_t rgb)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    // Six digits from bit 23 down; higher bits are dropped.
    for (int shift = 20; shift >= 0; shift -= 4)
        out += digits[(rgb >> shift) & 0xf];
    return out;
}

std::optional<uint32_t> ColorTransform::tint_color() const
{
    // With zero multipliers the result no longer depends on the input colour. Alpha is not looked
    // at.
    if (red_multiplier != 0 || green_multiplier != 0 || blue_multiplier != 0)
        return std::nullopt;
    return Color { red_offset / 255.0, green_offset / 255.0, blue_offset / 255.0, 1 }.to_rgb();
}

Color ColorTransform::apply(Color c) const
{
    return {
        clamp_unit(c.r * red_multiplier + red_offset / 255.0),
        clamp_unit(c.g * green_multiplier + green_offset / 255.0),
        clamp_unit(c.b * blue_multiplier + blue_offset / 255.0),
        clamp_unit(c.a * alpha_multiplier + alpha_offset / 255.0),
    };
}

// outer(inner(c)) = c * (mo * mi) + (mo * oi + oo), with no clamping in between:
// the composed transform is applied once, as a whole.
ColorTransform ColorTransform::concat(ColorTransform const& inner) const
{
    // Order matters: outer (0.5, offset 10) over inner (2, offset 20) gives offset 0.5 * 20 + 10 =
    // 20; swapped, 2 * 10 + 20 = 40.
    ColorTransform t;
    t.red_multiplier = red_multiplier * inner.red_multiplier;
    t.green_multiplier = green_multiplier * inner.green_multiplier;
    t.blue_multiplier = blue_multiplier * inner.blue_multiplier;
    t.alpha_multiplier = alpha_multiplier * inner.alpha_multiplier;
    t.red_offset = red_multiplier * inner.red_offset + red_offset;
    t.green_offset = green_multiplier * inner.green_offset + green_offset;
    t.blue_offset = blue_multiplier * inner.blue_offset + blue_offset;
    t.alpha_offset = alpha_multiplier * inner.alpha_offset + alpha_offset;
    return t;
}

}
