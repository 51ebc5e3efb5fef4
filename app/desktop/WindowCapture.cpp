// Renderer output to PNG through a cairo image surface.
#include "app/desktop/WindowCapture.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <cstdio>

namespace sc::app {

ErrorOr capture_renderer(SDL_Renderer* renderer, std::string const& path)
{
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return Error { std::string("no renderer output: ") + SDL_GetError() };
    // cairo's RGB24 is a native-endian 32-bit word per pixel with the top byte unused: SDL's ARGB8888.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Error { "no memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture" };
    }
    cairo_surface_flush(surface);
    int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    if (read != 0) {
        cairo_surface_destroy(surface);
        return Error { std::string("reading the window's pixels failed: ") + SDL_GetError() };
    }
    cairo_surface_mark_dirty(surface);
    std::string partial = path + ".partial";
    cairo_status_t written = cairo_surface_write_to_png(surface, partial.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::remove(partial.c_str());
        return Error { "writing " + path + " failed: " + cairo_status_to_string(written) };
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return Error { "could not move the picture to " + path };
    }
    return Empty {};
}

}
