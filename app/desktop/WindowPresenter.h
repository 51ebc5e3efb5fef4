// Putting frames drawn with cairo on a window: the picture a frame is drawn into, and showing the pixels of it that
// changed. Two ways: through the window's own surface (no GPU stack is loaded) or an SDL renderer's texture.
#pragma once

#include "platform/cairo/CairoHandles.h"
#include "platform/cairo/Renderer.h"
#include "platform/desktop/SdlHandles.h"

#include <memory>
#include <vector>

namespace sc::app {

struct PixelSize {
    int width { 0 }, height { 0 };
};

class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // The window's drawing area in pixels (more than its size in window units on high-density screens).
    virtual PixelSize pixel_size() const = 0;
    // The picture to draw a frame of the given size into, kept while it still fits the window; null when there is
    // none. Sets `fresh` when the picture is new and so holds nothing of the frames before.
    virtual cairo_surface_t* picture(PixelSize, bool& fresh) = 0;
    // Shows these pixels of the picture (the parts of boxes outside it are left out).
    virtual void present(std::vector<PixelBox> const&) = 0;
};

// The window's own surface. The hint it needs is set before the window is made (prepare_surface_presenter).
void prepare_surface_presenter();
std::unique_ptr<WindowPresenter> make_surface_presenter(SDL_Window&);
// An SDL renderer's streaming texture; null when SDL cannot make the renderer (SDL_GetError says why).
std::unique_ptr<WindowPresenter> make_renderer_presenter(SDL_Window&);

// The parts of the boxes within a picture of this size, as SDL rectangles (boxes wholly outside left out).
std::vector<SDL_Rect> rects_within(std::vector<PixelBox> const&, PixelSize);

}
