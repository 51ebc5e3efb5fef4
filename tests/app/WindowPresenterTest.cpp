// Frames reach the window through either presenter as the window changes size (a desktop window, a 2560x1600
// tablet, a phone in portrait): a new picture after every resize, the same one kept while the size stays, and a
// partial present that changes only its boxes (cut to the picture) and leaves the last frame's pixels elsewhere.
#include "app/desktop/WindowPresenter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using namespace sc;
using namespace sc::app;

namespace {

enum class Way { Surface, Renderer };

class WindowPresenterTest : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        // No display is needed: SDL's offscreen driver keeps the window's pixels in memory. The renderer is SDL's
        // software one, drawing into a plain window surface (no GL stack is loaded for either).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (GetParam() == Way::Surface)
            prepare_surface_presenter();
        m_window = SdlWindow(SDL_CreateWindow("presenter", 0, 0, 1000, 600, 0));
        ASSERT_TRUE(m_window) << SDL_GetError();
        m_presenter = GetParam() == Way::Surface ? make_surface_presenter(*m_window) : make_renderer_presenter(*m_window);
        ASSERT_TRUE(m_presenter) << SDL_GetError();
    }
    void TearDown() override
    {
        m_presenter.reset();
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void resize(int width, int height)
    {
        SDL_SetWindowSize(m_window.get(), width, height);
        SDL_PumpEvents();
    }

    // What the window shows at a pixel, as 0xRRGGBB.
    uint32_t shown(int x, int y)
    {
        uint32_t pixel = 0;
        SDL_Rect one { x, y, 1, 1 };
        if (SDL_Renderer* renderer = SDL_GetRenderer(m_window.get())) {
            EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0) << SDL_GetError();
        } else {
            SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
            EXPECT_TRUE(surface && surface->format->format == SDL_PIXELFORMAT_RGB888);
            pixel = *reinterpret_cast<uint32_t const*>(static_cast<unsigned char const*>(surface->pixels) + y * surface->pitch + x * 4);
        }
        return pixel & 0xffffff;
    }

    SdlWindow m_window;
    std::unique_ptr<WindowPresenter> m_presenter;
};

void paint(cairo_surface_t* picture, PixelBox box, uint32_t rgb)
{
    CairoContext cr(cairo_create(picture));
    cairo_set_source_rgb(cr.get(), (rgb >> 16) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
    cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
    cairo_fill(cr.get());
    cairo_surface_flush(picture);
}

}

TEST_P(WindowPresenterTest, FramesFollowTheWindowThroughResizes)
{
    constexpr uint32_t blue = 0x3050a0, yellow = 0xf0d020;
    struct Size {
        int width, height;
    };
    for (Size size : { Size { 1000, 600 }, Size { 2560, 1600 }, Size { 360, 640 }, Size { 1000, 600 } }) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        resize(size.width, size.height);
        auto pixels = m_presenter->pixel_size();
        ASSERT_EQ(pixels.width, size.width);
        ASSERT_EQ(pixels.height, size.height);

        bool fresh = false;
        cairo_surface_t* picture = m_presenter->picture(pixels, fresh);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(fresh) << "a resized window needs a new picture";
        EXPECT_EQ(cairo_image_surface_get_width(picture), size.width);
        EXPECT_EQ(cairo_image_surface_get_height(picture), size.height);
        PixelBox whole { 0, 0, size.width, size.height };
        paint(picture, whole, blue);
        m_presenter->present({ whole });
        EXPECT_EQ(shown(size.width / 2, size.height / 2), blue);

        // The next frame at the same size draws into the same picture and shows only the boxes it changed; a box
        // reaching past the window's edge is cut to it.
        fresh = false;
        EXPECT_EQ(m_presenter->picture(pixels, fresh), picture);
        EXPECT_FALSE(fresh);
        PixelBox inside { 10, 10, 40, 30 };
        PixelBox past_the_corner { size.width - 5, size.height - 5, 50, 50 };
        paint(picture, whole, yellow);
        m_presenter->present({ inside, past_the_corner });
        EXPECT_EQ(shown(20, 20), yellow);
        EXPECT_EQ(shown(size.width - 1, size.height - 1), yellow);
        if (GetParam() == Way::Renderer) {
            // The texture keeps the last frame outside the boxes (the window surface is the picture itself).
            EXPECT_EQ(shown(size.width / 2, size.height / 2), blue);
            EXPECT_EQ(shown(60, 20), blue);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, WindowPresenterTest, testing::Values(Way::Surface, Way::Renderer),
    [](auto const& info) { return info.param == Way::Surface ? std::string("WindowSurface") : std::string("Renderer"); });

TEST(WindowPresenter, BoxesAreCutToThePicture)
{
    auto rects = rects_within({ { -10, -10, 30, 30 }, { 90, 50, 40, 40 }, { 200, 0, 10, 10 }, { 5, 5, 0, 8 } }, PixelSize { 100, 60 });
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ((std::array { rects[0].x, rects[0].y, rects[0].w, rects[0].h }), (std::array { 0, 0, 20, 20 }));
    EXPECT_EQ((std::array { rects[1].x, rects[1].y, rects[1].w, rects[1].h }), (std::array { 90, 50, 10, 10 }));
}
