// Picture surfaces: the image's pixels wrapped as they are, or run once through a colour transform.
#include "ImageSurfaces.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

uint32_t channel(double unit) { return static_cast<uint32_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

// Pixels are premultiplied: take the colour out, transform it, put the (new) alpha back in.
void recolour(std::vector<uint32_t> const& in, std::vector<uint32_t>& out, ColorTransform const& t)
{
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        uint32_t p = in[i];
        double a = (p >> 24) / 255.0;
        Color c { 0, 0, 0, a };
        if (a > 0) {
            c.r = std::min(1.0, ((p >> 16) & 0xff) / 255.0 / a);
            c.g = std::min(1.0, ((p >> 8) & 0xff) / 255.0 / a);
            c.b = std::min(1.0, (p & 0xff) / 255.0 / a);
        }
        Color o = t.apply(c);
        out[i] = (channel(o.a) << 24) | (channel(o.r * o.a) << 16) | (channel(o.g * o.a) << 8) | channel(o.b * o.a);
    }
}

}

cairo_surface_t* ImageSurfaces::surface(ImageRef const& image, ColorTransform const& transform, uint64_t frame)
{
    if (!image || image->width <= 0 || image->height <= 0
        || image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
        return nullptr;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image->width);
    if (stride != image->width * 4)
        return nullptr;

    auto range = m_entries.equal_range(image.get());
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.image == image && it->second.color_transform == transform) {
            it->second.used = frame;
            return it->second.surface.get();
        }
    }

    // A transform that changes every frame (a tint fading in) must not pile up copies of the picture.
    constexpr size_t max_recoloured = 4;
    if (!transform.is_identity()) {
        size_t count = 0;
        auto oldest = m_entries.end();
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.color_transform.is_identity())
                continue;
            ++count;
            if (oldest == m_entries.end() || it->second.used < oldest->second.used)
                oldest = it;
        }
        if (count >= max_recoloured)
            m_entries.erase(oldest);
    }

    Entry entry;
    entry.image = image;
    entry.color_transform = transform;
    entry.used = frame;
    uint32_t const* pixels = image->pixels.data();
    if (!transform.is_identity()) {
        recolour(image->pixels, entry.recoloured, transform);
        pixels = entry.recoloured.data();
    }
    // cairo only reads these pixels: nothing ever draws onto a picture surface.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels));
    entry.surface.reset(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image->width, image->height, stride));
    if (cairo_surface_status(entry.surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    auto* surface = entry.surface.get();
    m_entries.emplace(image.get(), std::move(entry));
    return surface;
}

void ImageSurfaces::sweep(uint64_t oldest_frame)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.used < oldest_frame)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

}
