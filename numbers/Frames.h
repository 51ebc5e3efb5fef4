// Where the screens of "Scene_1" lie, and the counting clips with the frames on which they arm their pictures.
#pragma once

#include <array>
#include <string_view>

namespace sc::app::frames {

inline constexpr int board = 1;
inline constexpr int dispatcher = 33;
inline constexpr int board_style = 35;
inline constexpr int way_back_end = 69;

// Local frame of the lesson for n (1..20): 74, then every 24 frames from 97.
constexpr int lesson(int n) { return n == 1 ? 74 : 24 * n + 49; }

inline constexpr std::array<int, 20> colouring_pages { 560, 581, 600, 621, 641, 662, 681, 702, 721, 740, 760, 781, 800, 821,
    841, 862, 881, 902, 921, 940 };

// Local frame of the colouring page for n (1..20).
constexpr int colouring_page(int n) { return colouring_pages[static_cast<size_t>(n - 1)]; }

struct CountingClip {
    std::string_view symbol;
    int arming_frame;
};

// The counting clips of the lessons (index n - 1 for the lesson of n), then the further ones other screens place.
inline constexpr std::array<CountingClip, 34> counting_clips { {
    { "Symbol35_293", 18 },
    { "Symbol100_321", 23 },
    { "Symbol108_326", 22 },
    { "Symbol109_333", 25 },
    { "Symbol110_342", 28 },
    { "Symbol111_353", 31 },
    { "Symbol112_366", 34 },
    { "Symbol113_369", 39 },
    { "Symbol114_372", 33 },
    { "Symbol115_375", 35 },
    { "Symbol99_396", 38 },
    { "Symbol116_399", 46 },
    { "Symbol117_424", 54 },
    { "Symbol118_427", 46 },
    { "Symbol119_430", 49 },
    { "Symbol120_433", 44 },
    { "Symbol121_436", 55 },
    { "Symbol122_439", 47 },
    { "Symbol123_442", 54 },
    { "Symbol124_446", 63 },
    { "Symbol116copy_1796", 20 },
    { "Symbol35copy_2033", 18 },
    { "Symbol100copy_2034", 23 },
    { "Symbol117copy_1822", 28 },
    { "Symbol118copy_2046", 28 },
    { "Symbol120copy_2048", 44 },
    { "Symbol121copy_2049", 34 },
    { "Symbol122copy_1942", 26 },
    { "Symbol123copy_1966", 54 },
    { "Symbol124copy_1991", 38 },
    { "Symbol118copy_1846", 28 },
    { "Symbol120copy_1894", 44 },
    { "Symbol119copy_1870", 28 },
    { "Symbol121copy_1918", 34 },
} };

// The colouring palette, index to 0xRRGGBB.
inline constexpr std::array<unsigned, 17> palette { 0x276DB4, 0x243776, 0x31BBEE, 0x28B2A3, 0x036C31, 0x69B32D, 0xB4CC25,
    0xFFDA61, 0xF6A723, 0xEC6B39, 0xE74632, 0xE63447, 0xA31F34, 0x751618, 0x67403E, 0xF426C5, 0x780FA2 };

}
