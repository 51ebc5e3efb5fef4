// The limits every JPEG decoder of the app holds pictures from the network to, and the checks of a picture's
// header against them that run before anything is decoded.
#pragma once

#include "engine/Result.h"

#include <cstdint>
#include <string_view>

namespace sc {

struct JpegLimits {
    // Pictures whose header claims more pixels than this are refused before anything is decoded.
    uint64_t max_pixels { 4096ull * 4096ull };
    // Larger pictures are decoded scaled down (by 1/2, 1/4, ... 1/8) to fit this on their longer side.
    int max_side { 2048 };
    // A progressive picture is decoded once per scan over all of its pixels: pictures of more scans, or of more
    // pixels times scans, are refused before anything is decoded. Ordinary encoders make ten scans or fewer.
    int max_scans { 40 };
    uint64_t max_scan_pixels { 4096ull * 4096ull * 12ull };
};

// The number of scans (start-of-scan markers) of a JPEG stream, counting no further than `stop_after`.
int count_jpeg_scans(std::string_view bytes, int stop_after);

// Whether a picture of the header's size, in the scans the stream holds, is within the limits: its pixels, its
// scans, and its pixels times scans.
ErrorOr check_jpeg_cost(std::string_view bytes, int width, int height, JpegLimits const&);

}
