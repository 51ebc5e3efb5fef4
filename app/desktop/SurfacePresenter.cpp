// Frames through the window's own surface: drawn straight into its memory where its pixel layout is cairo's, else
// into an image of ours whose changed rectangles are copied over.
#include "app/desktop/WindowPresenter.h"

#include <SDL2/SDL_hints.h>

namespace sc::app {

namespace {

class SurfacePresenter final : public WindowPresenter {
public:
    explicit SurfacePresenter(SDL_Window& window)
        : m_window(window)
    {
    }

    PixelSize pixel_size() const override
    {
        PixelSize size;
        SDL_GetWindowSizeInPixels(&m_window, &size.width, &size.height);
        return size;
    }

    // The picture takes the surface's size, whatever is asked: SDL makes the surface for the window as it is.
    cairo_surface_t* picture(PixelSize, bool& fresh) override
    {
        SDL_Surface* surface = SDL_GetWindowSurface(&m_window);
        if (!surface)
            return nullptr;
        if (m_picture && surface == m_surface && surface->pixels == m_pixels && surface->w == m_size.width && surface->h == m_size.height)
            return m_picture.get();
        release();
        fresh = true;
        if (!(has_cairo_layout(*surface) ? draw_in_place(*surface) : draw_beside(*surface))) {
            release();
            return nullptr;
        }
        m_surface = surface;
        m_pixels = surface->pixels;
        m_size = { surface->w, surface->h };
        return m_picture.get();
    }

    void present(std::vector<PixelBox> const& boxes) override
    {
        auto rects = rects_within(boxes, m_size);
        if (!m_picture || rects.empty())
            return;
        if (m_copy) {
            for (auto r : rects) {
                SDL_Rect target = r;
                SDL_BlitSurface(m_copy.get(), &r, m_surface, &target);
            }
        }
        SDL_UpdateWindowSurfaceRects(&m_window, rects.data(), static_cast<int>(rects.size()));
    }

private:
    // cairo's RGB24 is a native-endian 32-bit word per pixel with the top byte unused: SDL's RGB888.
    static bool has_cairo_layout(SDL_Surface const& surface)
    {
        auto format = surface.format->format;
        return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(&surface);
    }

    bool draw_in_place(SDL_Surface& surface)
    {
        m_picture.reset(cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface.pixels), CAIRO_FORMAT_RGB24, surface.w, surface.h,
            surface.pitch));
        return cairo_surface_status(m_picture.get()) == CAIRO_STATUS_SUCCESS;
    }

    // An image of ours, and the same pixels as an SDL surface to copy from.
    bool draw_beside(SDL_Surface const& surface)
    {
        m_picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface.w, surface.h));
        if (cairo_surface_status(m_picture.get()) != CAIRO_STATUS_SUCCESS)
            return false;
        m_copy.reset(SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(m_picture.get()), surface.w, surface.h, 32,
            cairo_image_surface_get_stride(m_picture.get()), SDL_PIXELFORMAT_RGB888));
        return m_copy != nullptr;
    }

    void release()
    {
        m_copy.reset();
        m_picture.reset();
        m_surface = nullptr;
        m_pixels = nullptr;
        m_size = {};
    }

    SDL_Window& m_window;
    // The window's surface (SDL's own) and the memory the picture was made for: SDL makes a new one on a resize.
    SDL_Surface* m_surface { nullptr };
    void* m_pixels { nullptr };
    PixelSize m_size;
    CairoSurface m_picture;
    SdlSurface m_copy; // the picture as an SDL surface, when it is copied into the window's; freed before it
};

}

void prepare_surface_presenter()
{
    // The window's own surface is a shared-memory image on X11: SDL must not put a renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<WindowPresenter> make_surface_presenter(SDL_Window& window) { return std::make_unique<SurfacePresenter>(window); }

}
