// What both ways of presenting share.
#include "app/desktop/WindowPresenter.h"

namespace sc::app {

// Cuts each box to the picture, dropping those left empty: x -5 with width 20 becomes x 0 with
// width 15.
std::vector<SDL_Rect> rects_within(std::vector<PixelBox> const& boxes, PixelSize size)
{
    std::vector<SDL_Rect> rects;
    rects.reserve(boxes.size());
    SDL_Rect const whole { 0, 0, size.width, size.height };
    for (auto const& b : boxes) {
        SDL_Rect r { b.x, b.y, b.width, b.height };
        if (SDL_IntersectRect(&r, &whole, &r))
            rects.push_back(r);
    }
    return rects;
}

}
