// The app in a web page: the page's loader (page.js) calls these exports from its requestAnimationFrame loop and
// its pointer, key and resize handlers. The app is the one wiring of every host (App::launch on the web services);
// a test that drives the page gets the headless driver's command table on a fresh App of the same services in
// their deterministic form. Frames are drawn with cairo, only where the stage's damage says something changed,
// into a pixel buffer; the page copies the changed boxes onto its canvas a strip at a time.
#include "app/App.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/StageView.h"
#include "app/driver/Driver.h"
#include "app/web/WebServices.h"
#include "engine/Library.h"
#include "engine/TickClock.h"

#include <emscripten.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace sc::app {

namespace {

char const* const assets_folder = "/assets";

struct PixelRect {
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
};

struct WebPage {
    AppOptions options;
    DriverOptions driver_options;
    std::unique_ptr<App> app;       // the page as a person uses it
    std::unique_ptr<Driver> driver; // once a test drives the page: the driver's own App instead
    int driven_lines { 0 };
    bool script_ended { false }; // quit, or a failure or error: the headless driver reads no further
    std::unique_ptr<AdOverlay> overlay;

    int width { 0 }, height { 0 };
    // cairo's premultiplied 0xAARRGGBB words, kept between frames; its memory is kept too when the canvas
    // shrinks, so resizing does not leave the heap with ever larger holes. A new size leaves it as it was (not
    // cleared: the first frame at a size paints every pixel), so a start does not write 16 MB twice.
    std::unique_ptr<uint32_t[]> frame;
    size_t frame_capacity { 0 };
    // The pieces of the last frame's changed boxes (strips of at most strip_pixels), and the canvas's RGBA
    // bytes of the piece the page asked for last.
    std::vector<PixelRect> pieces;
    std::vector<uint32_t> strip;
    PixelRect piece;
    Viewport view;
    std::unique_ptr<TickClock> clock; // the page's own app's game clock
    uint64_t drawn_overlay { ~uint64_t { 0 } };
    bool whole_frame { true };

    App& current() { return driver ? driver->app() : *app; }
    bool has_quit() { return current().platform().app_control.has_quit(); }

    void attach_overlay()
    {
        auto* ads = dynamic_cast<SimulatedAds*>(&current().platform().ads);
        overlay = ads ? std::make_unique<AdOverlay>(*ads, current().stage().size()) : nullptr;
        whole_frame = true;
    }
};

WebPage* g_page = nullptr;

// A piece copied to the canvas holds at most this many pixels (a megabyte of RGBA).
constexpr size_t strip_pixels = 256 * 1024;

// The changed boxes, clipped to the frame, cut into strips of whole rows of each box.
void cut_pieces(WebPage& page, std::vector<PixelRect> const& boxes)
{
    page.pieces.clear();
    for (auto b : boxes) {
        int x0 = std::max(0, b.x), y0 = std::max(0, b.y);
        int x1 = std::min(page.width, b.x + b.width), y1 = std::min(page.height, b.y + b.height);
        if (x1 <= x0 || y1 <= y0)
            continue;
        int rows = static_cast<int>(std::max<size_t>(1, strip_pixels / static_cast<size_t>(x1 - x0)));
        for (int y = y0; y < y1; y += rows)
            page.pieces.push_back({ x0, y, x1 - x0, std::min(rows, y1 - y) });
    }
}

// A piece of the frame to the strip as RGBA; the frame is opaque (letterbox and stage are filled), so only red and
// blue swap.
void convert(WebPage& page, PixelRect r)
{
    size_t needed = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    if (page.strip.size() < needed)
        page.strip.resize(std::max(needed, strip_pixels));
    uint32_t* out = page.strip.data();
    // Two pixels a step, as one 64-bit word.
    constexpr uint64_t kept = 0xff00ff00ff00ff00u, low = 0x000000ff000000ffu;
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint32_t const* in = page.frame.get() + static_cast<size_t>(y) * static_cast<size_t>(page.width) + r.x;
        int x = 0;
        for (; x + 1 < r.width; x += 2, out += 2) {
            uint64_t pair;
            std::memcpy(&pair, in + x, sizeof pair);
            pair = (pair & kept) | ((pair & low) << 16) | ((pair >> 16) & low);
            std::memcpy(out, &pair, sizeof pair);
        }
        if (x < r.width) {
            uint32_t pixel = in[x];
            *out++ = (pixel & 0xff00ff00u) | ((pixel & 0xffu) << 16) | ((pixel >> 16) & 0xffu);
        }
    }
}

char* copy_out(std::string const& text)
{
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}

}

using namespace sc;
using namespace sc::app;

// Starts the app; 0 on success. `seed_given`: whether the driver takes `seed` too (else its default, 1). `ads`:
// 0 none, 1 simulated placeholders, 2 not said (none for the page, simulated for the driver, as headless);
// `banner_manual`: the simulated banner only on request; `gate`: 0 off, 1 as the grown-ups set it; `promo_base`:
// empty for the bundled samples.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_start(unsigned seed, int seed_given, int ads, int banner_manual, int gate, char const* promo_base)
{
    if (g_page)
        return 0;
    auto page = std::make_unique<WebPage>();
    page->options.assets = assets_folder;
    page->options.seed = seed;
    page->options.ads = ads == 1 ? AdsMode::Simulated : AdsMode::None;
    page->driver_options.seed = seed_given ? seed : DriverOptions {}.seed;
    page->driver_options.ads = ads != 0;
    page->driver_options.banner_manual = banner_manual != 0;
    page->driver_options.promo_base = promo_base;
    page->driver_options.assets = assets_folder;
    page->options.banner = banner_manual ? BannerDelivery::Manual : BannerDelivery::Automatic;
    page->options.settings.promo_base = promo_base;
    page->options.settings.gate = gate ? GateSwitch::AsSet : GateSwitch::Off;
    page->driver_options.gate = page->options.settings.gate;
    // Frames are repainted where they changed, clipped to the damaged boxes, with still art painted from the
    // bitmaps kept of it: what a frame costs follows what changed on it.
    page->options.still_art = StillArt::Kept;
    page->options.moving_art = MovingArt::Resampled;
    auto launched = App::launch(page->options, web_services);
    if (launched.is_error()) {
        std::fprintf(stderr, "starcount: the app could not start: %s\n", launched.error().c_str());
        return 1;
    }
    page->app = launched.release_value();
    page->clock = std::make_unique<TickClock>(page->app->stage(), [app = page->app.get()] { app->tick(); }, [] { return emscripten_get_now(); });
    page->attach_overlay();
    g_page = page.release();
    return 0;
}

// One line of the driver language; returns (malloc'ed, for the page to free) exactly what the headless driver
// prints for it: a query's answer and a line break, nothing for an action, "FAIL line N: ..." or
// "ERROR line N: ..." and a line break; after the script's end (quit, a failure, an error) nothing. The first
// line ends the page's own app and starts the driver's, just launched, on the deterministic web services; from
// then on the page's clock stands still and time moves only with `tick`.
extern "C" EMSCRIPTEN_KEEPALIVE char* sc_web_drive(char const* line)
{
    if (!g_page)
        return copy_out("ERROR line 0: the page has not started");
    auto& page = *g_page;
    if (!page.driver) {
        page.overlay.reset();
        page.clock.reset();
        page.app.reset();
        page.driver = std::make_unique<Driver>(page.driver_options, web_headless_services);
        if (!page.driver->ok()) {
            page.script_ended = true;
            return copy_out("ERROR line 0: the app could not start: " + page.driver->launch_error() + "\n");
        }
        page.attach_overlay();
    }
    if (page.script_ended)
        return copy_out("");
    ++page.driven_lines;
    auto result = page.driver->run_line(line);
    page.script_ended = result.status != LineResult::Status::Ok;
    switch (result.status) {
    case LineResult::Status::Ok:
        return copy_out(result.is_query ? result.output + "\n" : "");
    case LineResult::Status::Quit:
        return copy_out("");
    case LineResult::Status::Failed:
        return copy_out("FAIL line " + std::to_string(page.driven_lines) + ": " + result.message + "\n");
    case LineResult::Status::Error:
        return copy_out("ERROR line " + std::to_string(page.driven_lines) + ": " + result.message + "\n");
    }
    return copy_out("");
}

// A read-only look at the app for the page's tests (page.js's starcount.state()), malloc'ed for the page to free:
// the frame line as the driver's `frame` prints it, then the sounds the page's own audio started (newest last,
// separated by spaces), then for each name of `fields` (separated by spaces) "=" and the field's value as the
// driver's `get` prints it, or "!" for no such field; one a line.
extern "C" EMSCRIPTEN_KEEPALIVE char* sc_web_state(char const* fields)
{
    if (!g_page)
        return copy_out("");
    auto& app = g_page->current();
    std::string out = frame_line(app.root_clip()) + "\n";
    if (auto const* sounds = dynamic_cast<StartedSounds const*>(&app.platform().audio)) {
        for (auto const& name : sounds->started())
            out += (&name == &sounds->started().front() ? "" : " ") + name;
    }
    out += "\n";
    std::string names = fields;
    for (size_t at = 0; at < names.size();) {
        size_t end = std::min(names.find(' ', at), names.size());
        if (end > at) {
            auto value = app.root() ? app.root()->fields().read(names.substr(at, end - at)) : std::nullopt;
            out += value ? "=" + *value + "\n" : std::string("!\n");
        }
        at = end + 1;
    }
    return copy_out(out);
}

// The canvas's size in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_resize(int width, int height)
{
    if (!g_page || width <= 0 || height <= 0)
        return;
    auto& page = *g_page;
    page.width = width;
    page.height = height;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels > page.frame_capacity) {
        page.frame.reset();
        page.frame.reset(new uint32_t[pixels]);
        page.frame_capacity = pixels;
    }
    page.view = fit(width, height, page.current().stage().size());
    page.whole_frame = true;
}

// Runs the ticks due by `now_ms` (the page's clock, performance.now()) at the content's frame rate: every tick due
// runs before the next frame is drawn, quiet ones are counted without running, a backlog is caught up within a
// bound per frame and a gap (the page stopped) is not replayed. A driven page's clock stands still. Returns the
// number of ticks run.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_advance(double now_ms)
{
    if (!g_page || g_page->driver || !g_page->clock || g_page->has_quit())
        return 0;
    return static_cast<int>(g_page->clock->advance(now_ms).ran);
}

// How long after `now_ms` the page's clock next has work if no input arrives: 0 when a tick is due, Infinity when
// nothing changes until input (the page then stops its animation loop), -1 for a driven page (its driver moves it).
extern "C" EMSCRIPTEN_KEEPALIVE double sc_web_wait(double now_ms)
{
    if (!g_page || g_page->driver || !g_page->clock || g_page->has_quit())
        return -1;
    double wait = g_page->clock->wait_ms(now_ms);
    // Art last painted resampled is painted exactly once the clock has moved on a tick.
    if (g_page->current().renderer().has_pending_damage())
        wait = std::min(wait, g_page->clock->tick_ms());
    return wait;
}

// The page hidden (1) or shown again (0): the game clock stops while hidden and goes on from where it stood.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_hidden(int hidden)
{
    if (!g_page || !g_page->clock)
        return;
    if (hidden)
        g_page->clock->pause();
    else
        g_page->clock->resume(emscripten_get_now());
}

// Input is handed over on the game clock as it stands now: the quiet ticks due by now are counted first.
static void catch_up_before_input()
{
    if (g_page->clock && !g_page->driver)
        g_page->clock->pass_quiet(emscripten_get_now());
}

// The ticks of the app the page shows since it started (the game clock, quiet ticks included: those due by now
// are counted first, which changes nothing else).
extern "C" EMSCRIPTEN_KEEPALIVE double sc_web_ticks()
{
    if (!g_page)
        return 0;
    catch_up_before_input();
    return static_cast<double>(g_page->current().stage().tick_count());
}

// Draws what changed since the last frame and returns how many pieces of the canvas it changed (0: none); the page
// then asks for each (sc_web_piece) and copies it. A new size or a change of the advert placeholders repaints the
// whole frame; otherwise only the boxes around the stage's damage.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_draw(int force)
{
    if (!g_page || !g_page->frame)
        return 0;
    auto& page = *g_page;
    auto& app = page.current();
    auto& stage = app.stage();
    uint64_t overlay_revision = page.overlay ? page.overlay->revision() : 0;
    bool whole = force || page.whole_frame || overlay_revision != page.drawn_overlay;
    Damage damage;
    if (stage.has_damage() || app.renderer().has_damage_due(stage))
        damage = app.renderer().take_damage(stage);
    if (!whole && damage.is_empty())
        return 0;
    auto* data = reinterpret_cast<unsigned char*>(page.frame.get());
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, page.width, page.height, page.width * 4);
    cairo_t* cr = cairo_create(surface);
    auto const& size = stage.size();
    std::vector<PixelRect> changed;
    if (whole) {
        draw_window_frame(cr, page.width, page.height, size, app.renderer(), app.root_clip(), app.content().background, page.overlay.get());
        changed.push_back({ 0, 0, page.width, page.height });
    } else {
        for (auto const& b : draw_window_damage(cr, page.width, page.height, size, app.renderer(), app.root_clip(), app.content().background,
                 page.overlay.get(), damage))
            changed.push_back({ b.x, b.y, b.width, b.height });
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    page.drawn_overlay = overlay_revision;
    page.whole_frame = false;
    cut_pieces(page, changed);
    return static_cast<int>(page.pieces.size());
}

// The canvas's RGBA bytes of piece `index` of the last frame's changes, in a buffer the next call reuses; its place
// is in sc_web_dirty.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* sc_web_piece(int index)
{
    if (!g_page || index < 0 || static_cast<size_t>(index) >= g_page->pieces.size())
        return nullptr;
    g_page->piece = g_page->pieces[static_cast<size_t>(index)];
    convert(*g_page, g_page->piece);
    return reinterpret_cast<uint8_t*>(g_page->strip.data());
}

extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_width() { return g_page ? g_page->width : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_height() { return g_page ? g_page->height : 0; }
// Where the piece sc_web_piece gave last goes on the canvas: which 0 x, 1 y, 2 width, 3 height.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_dirty(int which)
{
    if (!g_page)
        return 0;
    auto const& d = g_page->piece;
    return which == 0 ? d.x : which == 1 ? d.y : which == 2 ? d.width : d.height;
}

// A pointer event at device pixel (x, y) of the canvas. phase: 0 down, 1 up, 2 move, 3 left the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_pointer(int phase, double x, double y)
{
    if (!g_page)
        return;
    catch_up_before_input();
    auto& stage = g_page->current().stage();
    if (phase == 3) {
        stage.pointer_leave();
        return;
    }
    Point p = g_page->view.to_stage(x, y);
    PointerPhase overlay_phase = phase == 0 ? PointerPhase::Down : phase == 1 ? PointerPhase::Up : PointerPhase::Move;
    if (g_page->overlay && g_page->overlay->handle_pointer(overlay_phase, p))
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
    if (!g_page)
        return 0;
    catch_up_before_input();
    auto& app = g_page->current();
    std::string key = name;
    bool consumed = app.stage().key_press(key);
    if (!consumed && key == "back")
        app.platform().app_control.quit();
    return consumed ? 1 : 0;
}

// The browser's back (page.js's history entry): the app's back-key rule, and nothing more. Unlike a key that the
// app leaves unused, it never ends the app: the page re-arms its history entry whatever happens.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_back()
{
    if (!g_page || g_page->has_quit())
        return 0;
    return g_page->current().stage().key_press("back") ? 1 : 0;
}

// Starts the page's app afresh at its start-up screen, after it quit (the goodbye screen's "play again"): the same
// options and services, a new store read. 0 on success.
extern "C" EMSCRIPTEN_KEEPALIVE int sc_web_restart()
{
    if (!g_page || g_page->driver)
        return 1;
    auto& page = *g_page;
    page.overlay.reset();
    page.clock.reset();
    page.app.reset();
    auto launched = App::launch(page.options, web_services);
    if (launched.is_error()) {
        std::fprintf(stderr, "starcount: the app could not start again: %s\n", launched.error().c_str());
        return 1;
    }
    page.app = launched.release_value();
    page.attach_overlay();
    page.clock = std::make_unique<TickClock>(page.app->stage(), [app = page.app.get()] { app->tick(); }, [] { return emscripten_get_now(); });
    if (page.width > 0)
        sc_web_resize(page.width, page.height);
    return 0;
}

// What the page around the app shows of it (malloc'ed, for the page to free), one a line: the language of the
// texts in use, their direction ("rtl" or "ltr"), the app's title in that language, the frame line as the
// driver's `frame` prints it, and what lies open over the screen ("leave" for the leave panel, "settings" for the
// grown-ups' settings, else empty).
extern "C" EMSCRIPTEN_KEEPALIVE char* sc_web_shell()
{
    if (!g_page)
        return copy_out("");
    auto& app = g_page->current();
    auto const& library = *app.content().library;
    auto const* catalogue = library.catalogue();
    std::string out = library.language() + "\n";
    out += std::string(catalogue && catalogue->direction == TextDirection::RightToLeft ? "rtl" : "ltr") + "\n";
    auto const* title = catalogue ? catalogue->find("title") : nullptr;
    out += (title ? *title : std::string()) + "\n";
    out += frame_line(app.root_clip()) + "\n";
    std::string open;
    if (auto* root = app.root()) {
        auto* panel = app.root_clip().child_by_name("ExitClipe");
        if (panel && panel->visible())
            open = "leave";
        else if (root->fields().read("settings_showing") == std::optional<std::string>("true"))
            open = "settings";
    }
    return copy_out(out + open + "\n");
}

int main()
{
    // The page starts the app (sc_web_start) once its options are read; nothing runs here.
    return 0;
}
