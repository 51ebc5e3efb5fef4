// Frames through an SDL renderer: drawn into an image of ours, its changed rectangles uploaded to a streaming
// texture of the same size, and the texture shown.
#include "app/desktop/WindowPresenter.h"

namespace sc::app {

namespace {

class RendererPresenter final : public WindowPresenter {
public:
    explicit RendererPresenter(SdlRenderer renderer)
        : m_renderer(std::move(renderer))
    {
    }

    PixelSize pixel_size() const override
    {
        PixelSize size;
        SDL_GetRendererOutputSize(m_renderer.get(), &size.width, &size.height);
        return size;
    }

    cairo_surface_t* picture(PixelSize size, bool& fresh) override
    {
        if (m_picture && m_texture && size.width == m_size.width && size.height == m_size.height)
            return m_picture.get();
        m_picture.reset();
        m_texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
        if (!m_texture)
            return nullptr;
        CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        m_picture = std::move(picture);
        m_size = size;
        fresh = true;
        return m_picture.get();
    }

    void present(std::vector<PixelBox> const& boxes) override
    {
        auto rects = rects_within(boxes, m_size);
        if (!m_picture || rects.empty())
            return;
        auto* data = cairo_image_surface_get_data(m_picture.get());
        int stride = cairo_image_surface_get_stride(m_picture.get());
        for (auto const& r : rects)
            SDL_UpdateTexture(m_texture.get(), &r, data + r.y * stride + r.x * 4, stride);
        SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, nullptr);
        SDL_RenderPresent(m_renderer.get());
    }

private:
    // Freed in the reverse order: the picture, the texture, then the renderer it belongs to.
    SdlRenderer m_renderer;
    SdlTexture m_texture;
    CairoSurface m_picture;
    PixelSize m_size;
};

}

std::unique_ptr<WindowPresenter> make_renderer_presenter(SDL_Window& window)
{
    SdlRenderer renderer(SDL_CreateRenderer(&window, -1, 0));
    if (!renderer)
        return nullptr;
    return std::make_unique<RendererPresenter>(std::move(renderer));
}

}
