// The window icon: the committed app/desktop/starcount.png, built into the program, decoded and set on a window.
#pragma once

#include "engine/Result.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace sc::app {

// The icon as rows of straight-alpha pixels, 4 bytes each in R, G, B, A order.
struct IconPixels {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> rgba;
};

Result<IconPixels> decode_window_icon();
ErrorOr set_window_icon(SDL_Window*);

}
