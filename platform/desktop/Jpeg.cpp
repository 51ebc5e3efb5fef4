// JPEG decoding through TurboJPEG: header check, scaled decode, progressive-scan limit.
#include "platform/desktop/Jpeg.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <turbojpeg.h>

namespace sc {

namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using DecompressHandle = std::unique_ptr<void, HandleDeleter>;

std::string turbojpeg_error(tjhandle handle)
{
    return std::string("cannot decode JPEG: ") + tjGetErrorStr2(handle);
}

// The largest scale not above 1 at which the picture fits the longer-side limit.
bool choose_scale(int width, int height, int max_side, tjscalingfactor& chosen)
{
    int count = 0;
    tjscalingfactor* factors = tjGetScalingFactors(&count);
    if (!factors)
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom)
            continue;
        int scaled_width = TJSCALED(width, factor);
        int scaled_height = TJSCALED(height, factor);
        if (scaled_width > max_side || scaled_height > max_side)
            continue;
        if (!found || factor.num * chosen.denom > chosen.num * factor.denom) {
            chosen = factor;
            found = true;
        }
    }
    return found;
}

}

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

Result<Image> decode_jpeg(std::string_view bytes, JpegLimits limits)
{
    if (bytes.empty())
        return Error { "cannot decode JPEG: no data" };
    DecompressHandle handle(tjInitDecompress());
    if (!handle)
        return Error { std::string("cannot start the JPEG decoder: ") + tjGetErrorStr2(nullptr) };

    auto const* data = reinterpret_cast<unsigned char const*>(bytes.data());
    auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0)
        return Error { turbojpeg_error(handle.get()) };
    if (width <= 0 || height <= 0)
        return Error { "cannot decode JPEG: the picture has no pixels" };
    uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > limits.max_pixels)
        return Error { "JPEG too large: " + std::to_string(width) + "x" + std::to_string(height) };

    // Checked before decoding: a progressive picture costs a pass over all of its pixels for every scan.
    int scans = count_jpeg_scans(bytes, limits.max_scans);
    if (scans > limits.max_scans)
        return Error { "JPEG of too many scans: more than " + std::to_string(limits.max_scans) };
    if (pixels * static_cast<uint64_t>(std::max(scans, 1)) > limits.max_scan_pixels)
        return Error { "JPEG too costly to decode: " + std::to_string(width) + "x" + std::to_string(height) + " in " + std::to_string(scans) + " scans" };

    tjscalingfactor scale { 1, 1 };
    if (!choose_scale(width, height, limits.max_side, scale))
        return Error { "JPEG too long to show: " + std::to_string(width) + "x" + std::to_string(height) };

    Image image;
    image.width = TJSCALED(width, scale);
    image.height = TJSCALED(height, scale);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // Native-endian 0xAARRGGBB words are B, G, R, A bytes on little-endian machines.
    int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    int result = tjDecompress2(handle.get(), data, size, reinterpret_cast<unsigned char*>(image.pixels.data()),
        image.width, image.width * 4, image.height, format, TJFLAG_LIMITSCANS);
    // A warning (for example a truncated file) still leaves a whole picture, partly grey; keep it.
    if (result != 0 && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return Error { turbojpeg_error(handle.get()) };
    // JPEG has no transparency: every pixel is opaque, so premultiplied and straight colours agree.
    for (auto& pixel : image.pixels)
        pixel |= 0xff000000u;
    return image;
}

}
