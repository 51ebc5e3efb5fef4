// The JPEG limits' checks: a marker walk counting scans, and the pixel and work limits.
#include "platform/JpegChecks.h"

#include <algorithm>
#include <string>

namespace sc {

int count_jpeg_scans(std::string_view bytes, int stop_after)
{
    auto const* data = reinterpret_cast<unsigned char const*>(bytes.data());
    size_t size = bytes.size();
    int scans = 0;
    size_t i = 0;
    while (i + 1 < size && scans <= stop_after) {
        if (data[i] != 0xff) {
            ++i;
            continue;
        }
        unsigned char marker = data[i + 1];
        // Fill bytes, stuffed zeros, markers without a length, the ends.
        if (marker == 0xff) {
            ++i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        if (marker == 0xd9)
            break;
        if (i + 3 >= size)
            break;
        size_t length = (static_cast<size_t>(data[i + 2]) << 8) | data[i + 3];
        if (marker == 0xda)
            ++scans;
        // After a scan header the entropy-coded data follows; the byte walk above steps over it.
        i += 2 + length;
    }
    return scans;
}

ErrorOr check_jpeg_cost(std::string_view bytes, int width, int height, JpegLimits const& limits)
{
    uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > limits.max_pixels)
        return Error { "JPEG too large: " + std::to_string(width) + "x" + std::to_string(height) };
    // A progressive picture costs a pass over all of its pixels for every scan.
    int scans = count_jpeg_scans(bytes, limits.max_scans);
    if (scans > limits.max_scans)
        return Error { "JPEG of too many scans: more than " + std::to_string(limits.max_scans) };
    if (pixels * static_cast<uint64_t>(std::max(scans, 1)) > limits.max_scan_pixels)
        return Error { "JPEG too costly to decode: " + std::to_string(width) + "x" + std::to_string(height) + " in " + std::to_string(scans) + " scans" };
    return Empty {};
}

}
