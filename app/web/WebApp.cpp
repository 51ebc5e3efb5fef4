// The app in a web page: the page's loader (starcount.js) calls these exports from its requestAnimationFrame loop
// and its pointer, key and resize handlers; frames are drawn with cairo into a pixel buffer the page puts on its
// canvas. The content and the fonts are in the page's virtual file system (packed at build time).
#include "app/Host.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/StageView.h"
#include "engine/Debug.h"
#include "platform/SeededRandom.h"
#include "platform/cairo/Renderer.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/SilentAudio.h"
#include "platform/fake/SimulatedAds.h"
#include "platform/web/LocalStore.h"
#include "platform/web/PageServices.h"
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace sc::app {

namespace {

char const* const assets_folder = "/assets";

struct WebApp {
    std::unique_ptr<Audio> audio;
    LocalStore store;
    FakeHttp http; // fetching the promotions through fetch() is still to come
    PageBrowser browser;
    ConsoleLog log;
    std::unique_ptr<SimulatedAds> ads;
    std::unique_ptr<SeededRandom> random;
    PageAppControl app_control;
    std::unique_ptr<Host> host;
    std::unique_ptr<AdOverlay> overlay;
    Renderer renderer;
    Color background;
    StageSize stage_size;

    int width { 0 }, height { 0 };
    std::vector<uint32_t> pixels;
    Viewport view;
    double next_tick_ms { -1 };
    uint64_t drawn_revision { ~uint64_t { 0 } };
    uint64_t drawn_overlay { ~uint64_t { 0 } };
    bool resized { true };
};

WebApp* g_app = nullptr;

}

}

using namespace sc;
using namespace sc::app;

// Starts the app; 0 on success. `ads`: 0 none, 1 simulated placeholders. `gate`: 0 off, 1 as the settings say.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_start(unsigned seed, int ads, int gate)
{
    if (g_app)
        return 0;
    auto content = load_content(assets_folder);
    if (content.is_error()) {
        std::fprintf(stderr, "starcount: the app's content could not be loaded: %s\n", content.error().c_str());
        return 1;
    }
    auto* app = new WebApp();
    std::map<std::string, std::string> files;
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.value().library->sounds()) {
        files[name] = std::string(assets_folder) + "/" + sound.file;
        durations[name] = sound.duration;
    }
    if (auto audio = WebAudio::create(files); !audio.is_error()) {
        for (auto const& e : audio.value()->load_errors())
            app->log.debug("sound not loaded: " + e);
        app->audio = audio.release_value();
    } else {
        app->log.debug("no sound: " + audio.error());
        app->audio = std::make_unique<SilentAudio>(durations);
    }
    app->ads = std::make_unique<SimulatedAds>(ads ? AdsMode::Simulated : AdsMode::None, BannerDelivery::Automatic);
    app->random = std::make_unique<SeededRandom>(seed);
    Platform platform { *app->audio, app->store, app->http, app->browser, *app->ads, app->log, *app->random, app->app_control };
    app->background = content.value().background;
    Settings settings;
    settings.gate = gate ? GateSwitch::AsSet : GateSwitch::Off;
    app->host = Host::launch(content.release_value(), platform, settings);
    app->overlay = std::make_unique<AdOverlay>(*app->ads);
    app->stage_size = app->host->stage().size();
    g_app = app;
    return 0;
}

// The canvas's size in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_resize(int width, int height)
{
    if (!g_app || width <= 0 || height <= 0)
        return;
    g_app->width = width;
    g_app->height = height;
    g_app->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    g_app->view = fit(width, height, g_app->stage_size);
    g_app->resized = true;
}

// Runs the ticks due by `now_ms` (the page's clock) at the content's frame rate; a stalled page does not race to
// catch up. Returns the number of ticks run.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_advance(double now_ms)
{
    if (!g_app || g_app->app_control.has_quit())
        return 0;
    double const tick_ms = 1000.0 / std::max(1, g_app->stage_size.fps);
    if (g_app->next_tick_ms < 0)
        g_app->next_tick_ms = now_ms;
    int ticks = 0;
    while (now_ms >= g_app->next_tick_ms && ticks < 4 && !g_app->app_control.has_quit()) {
        g_app->host->tick();
        g_app->next_tick_ms += tick_ms;
        ++ticks;
    }
    if (now_ms > g_app->next_tick_ms + 10 * tick_ms)
        g_app->next_tick_ms = now_ms + tick_ms;
    return ticks;
}

// Runs exactly one tick (for a page whose clock is paused by a test).
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_tick()
{
    if (g_app && !g_app->app_control.has_quit())
        g_app->host->tick();
}

// Draws the frame when what it shows changed: returns the RGBA pixels (width x height) or null for no change.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* sc_web_draw(int force)
{
    auto* app = g_app;
    if (!app || app->pixels.empty())
        return nullptr;
    bool changed = force || app->resized || display_revision() != app->drawn_revision || app->overlay->revision() != app->drawn_overlay;
    if (!changed)
        return nullptr;
    app->drawn_revision = display_revision();
    app->drawn_overlay = app->overlay->revision();
    app->resized = false;
    auto* data = reinterpret_cast<unsigned char*>(app->pixels.data());
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, app->width, app->height, app->width * 4);
    cairo_t* cr = cairo_create(surface);
    draw_window_frame(cr, app->width, app->height, app->stage_size, app->renderer, app->host->root(), app->background, app->overlay.get());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // cairo's premultiplied 0xAARRGGBB words to the canvas's RGBA bytes; the frame is opaque (letterbox and
    // stage are filled), so only red and blue swap.
    for (auto& pixel : app->pixels)
        pixel = (pixel & 0xff00ff00u) | ((pixel & 0xffu) << 16) | ((pixel >> 16) & 0xffu);
    return data;
}

extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_width() { return g_app ? g_app->width : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_height() { return g_app ? g_app->height : 0; }

// A pointer event at device pixel (x, y) of the canvas. phase: 0 down, 1 up, 2 move, 3 left the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_pointer(int phase, double x, double y)
{
    if (!g_app)
        return;
    auto& stage = g_app->host->stage();
    if (phase == 3) {
        stage.pointer_leave();
        return;
    }
    Point p = g_app->view.to_stage(x, y);
    PointerPhase overlay_phase = phase == 0 ? PointerPhase::Down : phase == 1 ? PointerPhase::Up : PointerPhase::Move;
    if (g_app->overlay->handle_pointer(overlay_phase, p))
        return;
    if (phase == 0)
        stage.pointer_down(p);
    else if (phase == 1)
        stage.pointer_up(p);
    else
        stage.pointer_move(p);
}

// A key by its app name ("back", "menu", or a letter); a back key the app does not use ends it, as on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_key(char const* name)
{
    if (!g_app)
        return 0;
    std::string key = name;
    bool consumed = g_app->host->stage().key_press(key);
    if (!consumed && key == "back")
        g_app->app_control.quit();
    return consumed ? 1 : 0;
}

int main()
{
    // The page starts the app (sc_web_start) once its options are read; nothing runs here.
    return 0;
}
