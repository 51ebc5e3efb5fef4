// Decoding JPEG pictures from the network into premultiplied ARGB, with limits against hostile headers.
#pragma once

#include "engine/Image.h"
#include "engine/Result.h"

#include <cstdint>
#include <string_view>

namespace sc {

struct JpegLimits {
    // Pictures whose header claims more pixels than this are refused before anything is decoded.
    uint64_t max_pixels { 4096ull * 4096ull };
    // Larger pictures are decoded scaled down (by 1/2, 1/4, ... 1/8) to fit this on their longer side.
    int max_side { 2048 };
};

Result<Image> decode_jpeg(std::string_view bytes, JpegLimits limits = {});

}
