// Colours and colour transforms (multipliers and offsets per channel, as the display tree applies them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

// Channels 0..1, straight (not premultiplied) alpha.
struct Color {
    double r { 0 }, g { 0 }, b { 0 }, a { 1 };
    static Color from_rgb(uint32_t rgb, double alpha = 1.0)
    {
        return { ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha };
    }
    uint32_t to_rgb() const;
    bool operator==(Color const&) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> parse_color(std::string_view);
// "#RRGGBB"
std::string format_rgb(uint32_t rgb);

struct ColorTransform {
    double red_multiplier { 1 }, green_multiplier { 1 }, blue_multiplier { 1 }, alpha_multiplier { 1 };
    double red_offset { 0 }, green_offset { 0 }, blue_offset { 0 }, alpha_offset { 0 }; // 0..255 like the channels

    // A full tint: the colour's channels replace red, green and blue; alpha is left as it is.
    static ColorTransform tint(uint32_t rgb)
    {
        ColorTransform t;
        t.red_multiplier = t.green_multiplier = t.blue_multiplier = 0;
        t.red_offset = (rgb >> 16) & 0xff;
        t.green_offset = (rgb >> 8) & 0xff;
        t.blue_offset = rgb & 0xff;
        return t;
    }
    bool is_identity() const
    {
        return red_multiplier == 1 && green_multiplier == 1 && blue_multiplier == 1 && alpha_multiplier == 1
            && red_offset == 0 && green_offset == 0 && blue_offset == 0 && alpha_offset == 0;
    }
    // The colour this transform gives to black-with-full-alpha art when it is a tint; used by queries.
    std::optional<uint32_t> tint_color() const;
    // Apply this transform to a colour.
    Color apply(Color c) const;
    // this applied after inner (parent's transform composed over a child's).
    ColorTransform concat(ColorTransform const& inner) const;
    bool operator==(ColorTransform const&) const = default;
};

}
