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
    TRY(check_jpeg_cost(bytes, width, height, limits));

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
