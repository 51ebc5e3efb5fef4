// Fuzz target for the JPEG wrapper with its default limits: run with -timeout so that a picture the limits let
// through yet slow to decode is a finding. What decodes must be opaque and within the size limits.
#include "platform/desktop/Jpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<char const*>(data), size);
    sc::JpegLimits limits;
    (void)sc::count_jpeg_scans(bytes, limits.max_scans);
    auto decoded = sc::decode_jpeg(bytes, limits);
    if (decoded.is_error())
        return decoded.error().empty() ? (std::abort(), 0) : 0;
    auto const& image = decoded.value();
    if (image.width <= 0 || image.height <= 0 || image.width > limits.max_side || image.height > limits.max_side)
        std::abort();
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        std::abort();
    for (uint32_t pixel : image.pixels)
        if (pixel >> 24 != 0xff)
            std::abort();
    return 0;
}
