// Decoding JPEG pictures from the network into premultiplied ARGB, with limits against hostile headers.
#pragma once

#include "engine/Image.h"
#include "engine/Result.h"
#include "platform/JpegChecks.h"

#include <string_view>

namespace sc {

Result<Image> decode_jpeg(std::string_view bytes, JpegLimits limits = {});

}
