// Cairo surfaces for decoded pictures, plain or recoloured by a colour transform, kept between frames.
#pragma once

#include "engine/Color.h"
#include "engine/Image.h"
#include "platform/cairo/CairoHandles.h"

#include <unordered_map>
#include <vector>

namespace sc {

class ImageSurfaces {
public:
    ImageSurfaces() = default;
    ImageSurfaces(ImageSurfaces const&) = delete;
    ImageSurfaces& operator=(ImageSurfaces const&) = delete;

    // A surface showing the image (through the transform unless it is the identity); null when the
    // image is malformed (pixel count not width x height) or a surface cannot be made.
    cairo_surface_t* surface(ImageRef const&, ColorTransform const&, uint64_t frame);
    void sweep(uint64_t oldest_frame);
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        ImageRef image; // held: the plain surface reads the image's own pixels
        ColorTransform color_transform;
        std::vector<uint32_t> recoloured; // pixels of a recoloured surface
        CairoSurface surface;             // declared after the pixels it may show, so freed before them
        uint64_t used { 0 };
    };
    std::unordered_multimap<Image const*, Entry> m_entries;
};

}
