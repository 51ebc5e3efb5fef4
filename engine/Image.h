// A decoded picture: 32-bit premultiplied ARGB pixels in native byte order (cairo's ARGB32 layout).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace sc {

struct Image {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels; // width * height, row-major, no padding
};

using ImageRef = std::shared_ptr<Image const>;

}
