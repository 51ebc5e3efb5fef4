// JPEGs on the web. The header's pixel count and scans are checked first, as on the desktop; a picture is then
// decoded with stb_image (the packed samples, and any browser without a decoding worker), or in a worker of the
// page by the browser's own decoder, scaled to the size it is shown at, so that no frame waits for it.
#pragma once

#include "engine/Image.h"
#include "engine/Result.h"
#include "platform/JpegChecks.h"

#include <string>
#include <string_view>
#include <vector>

namespace sc {

// A picture's size as its header gives it, once it is within the limits, and the step (1, 2, 4 or 8) it is
// decoded scaled down by to fit the limits' longest side.
struct JpegSize {
    int width { 0 };
    int height { 0 };
    int step { 1 };
};
Result<JpegSize> check_web_jpeg(std::string_view bytes, JpegLimits const& = {});
Result<Image> decode_web_jpeg(std::string_view bytes, JpegLimits const& = {});

// The page's worker: one picture at a time, RGBA pixels (or why it failed) reported by id, collected at a poll.
struct PageDecode {
    int id;
    bool failed;
    std::string data; // RGBA bytes, or the reason
};
// False when the browser has no worker that can decode.
bool start_page_decode(int id, std::string_view bytes, int width, int height);
// A waiting picture is dropped; one in the worker reports nothing.
void cancel_page_decode(int id);
std::vector<PageDecode> take_page_decodes();
bool page_decodes_waiting();
void drop_page_decodes();

}
