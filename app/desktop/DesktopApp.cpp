// The desktop app: an SDL2 window showing the stage scaled to fit (aspect kept, letterboxed), mouse and touch as
// one pointer, back and menu keys, and the simulated advertising service's placeholders. The app itself is wired
// by App, as for every host; this file only turns the window's events and frames into calls on it.
#include "app/App.h"
#include "app/native/NativeServices.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/FullscreenRequest.h"
#include "app/desktop/KeyNames.h"
#include "app/desktop/StageView.h"
#include "app/desktop/WindowCapture.h"
#include "app/desktop/WindowIcon.h"
#include "engine/TickClock.h"
#include "platform/cairo/Renderer.h"
#include "platform/desktop/CrashTrace.h"
#include "platform/desktop/LoopAppControl.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

namespace sc::app {

namespace {

std::string key_name(SDL_Keysym const& k)
{
    if (auto name = play_key_name(k); !name.empty())
        return name;
    switch (k.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return "back";
    case SDL_SCANCODE_APPLICATION:
    case SDL_SCANCODE_MENU:
        return "menu";
    default:
        break;
    }
    std::string name = SDL_GetKeyName(k.sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// SDL turns SIGINT and SIGTERM into a quit request; a hang-up (the session that started the app went away) is
// taken the same way: the handler only notes it, and the loop quits as it does for SDL_QUIT.
volatile std::sig_atomic_t hung_up = 0;

extern "C" void note_hang_up(int) { hung_up = 1; }

void take_hang_ups()
{
    struct sigaction action {};
    action.sa_handler = note_hang_up;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

bool env_flag(char const* name)
{
    char const* v = std::getenv(name);
    return v && (std::string(v) == "1" || std::string(v) == "true");
}

// SDL falls back to its offscreen or dummy driver when there is no display; unless asked for, that is no window.
bool open_video()
{
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    char const* chosen = std::getenv("SDL_VIDEODRIVER");
    bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string driver = video ? SDL_GetCurrentVideoDriver() : "";
    if (!video || ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen))) {
        std::cerr << "starcount: no display to open a window on" << (video ? "" : std::string(" (") + SDL_GetError() + ")")
                  << "; run `starcount --headless` to drive the app without a window." << std::endl;
        return false;
    }
    return true;
}

// One window showing one app.
class DesktopWindow {
public:
    static constexpr int windowed_width = 1000, windowed_height = 600;

    DesktopWindow(App& app, DesktopSettings const& settings, std::chrono::steady_clock::time_point started)
        : m_app(app)
        , m_settings(settings)
        , m_started(started)
        , m_ads(dynamic_cast<SimulatedAds*>(&app.platform().ads))
        , m_control(dynamic_cast<LoopAppControl*>(&app.platform().app_control))
        , m_fullscreen(settings.fullscreen)
        , m_report_first_frame(env_flag("STARCOUNT_REPORT_FIRST_FRAME"))
    {
        if (m_ads)
            m_overlay.emplace(*m_ads, app.stage().size());
        // The grown-ups' setting asks for full screen; a choice on the command line or in the environment wins.
        if (m_control && !settings.fullscreen_fixed)
            m_control->set_on_fullscreen([this](Fullscreen wish) { follow_fullscreen_wish(wish == Fullscreen::On); });
    }

    ~DesktopWindow()
    {
        if (m_control)
            m_control->set_on_fullscreen(nullptr);
        release_picture();
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    bool open()
    {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect bounds { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_width, windowed_height };
        // Full screen from the start: a borderless window where the display is, asked to be full screen before it is
        // shown. With no window manager to obey the request (a kiosk, a bare X session) it still covers the
        // display, and SDL is not asked to switch a shown window, which waits for a window manager's answer.
        bool cover = m_fullscreen && SDL_GetDisplayBounds(0, &bounds) == 0;
        if (cover)
            flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
        // The window's own surface is a shared-memory image on X11: SDL must not put a renderer behind it.
        if (m_settings.presentation == Presentation::WindowSurface)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_window = SDL_CreateWindow("starcount", bounds.x, bounds.y, bounds.w, bounds.h, flags);
        if (m_window && cover) {
            request_fullscreen_state(m_window);
            SDL_ShowWindow(m_window);
            m_fullscreen_by_request = true;
        }
        if (m_window && m_settings.presentation == Presentation::Renderer)
            m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_window || (m_settings.presentation == Presentation::Renderer && !m_renderer)) {
            std::cerr << "starcount: the window could not be opened: " << SDL_GetError() << std::endl;
            return false;
        }
        if (auto icon = set_window_icon(m_window); icon.is_error()) std::cerr << "starcount: no window icon: " << icon.error() << std::endl;
        return true;
    }

    // The loop: a sleep until the next tick that can change anything or the next event, whichever comes first (the
    // first time round, only the events already there), then the ticks due on the game clock, then one frame of the
    // latest state.
    void run()
    {
        TickClock clock(m_app.stage(), [this] { tick(); }, now_ms);
        while (!has_quit()) {
            wait_for_events(clock);
            if (hung_up) {
                m_app.platform().log.debug("hang-up signal: quitting");
                quit();
                break;
            }
            if (!has_quit()) {
                auto done = clock.advance(now_ms());
                if (done.dropped_ms > 0)
                    m_app.platform().log.debug("clock: a gap of " + std::to_string(std::lround(done.dropped_ms)) + " ms was not replayed");
                note_capture_tick();
            }
            if (needs_redraw())
                draw_frame();
        }
    }

private:
    bool has_quit() const { return m_control && m_control->has_quit(); }
    void quit()
    {
        if (m_control)
            m_control->quit();
    }

    static double now_ms() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()); }

    // The longest sleep without a tick due: signals do not end SDL's wait, so a hang-up or a termination is seen
    // within this.
    static constexpr double longest_sleep_ms = 500;

    // Handles every event that arrives before the next tick is due. The clock is brought up to the moment the
    // events are handled, so their handlers see the tick count as if every quiet tick had run.
    void wait_for_events(TickClock& clock)
    {
        SDL_Event e;
        double wait = std::min(clock.wait_ms(now_ms()), longest_sleep_ms);
        // Art last painted resampled is painted exactly once the clock has moved on a tick.
        if (m_app.renderer().has_pending_damage())
            wait = std::min(wait, clock.tick_ms());
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait))))
            return;
        clock.pass_quiet(now_ms());
        do
            handle(e);
        while (SDL_PollEvent(&e));
    }

    void handle(SDL_Event const& e)
    {
        switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                m_app.stage().pointer_leave();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED
                || e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                m_full_frame = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; their synthetic mouse copies are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, to_stage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            pointer(PointerPhase::Move, to_stage(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww, wh;
            SDL_GetWindowSize(m_window, &ww, &wh);
            auto phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            pointer(phase, to_stage(e.tfinger.x * ww, e.tfinger.y * wh));
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                key(e.key.keysym);
            break;
        default:
            break;
        }
    }

    // Window coordinates to the stage (drawable pixels differ from window units on high-density screens).
    Point to_stage(double wx, double wy) const
    {
        int ww, wh, pw, ph;
        SDL_GetWindowSize(m_window, &ww, &wh);
        pixel_size(pw, ph);
        double sx = ww ? double(pw) / ww : 1, sy = wh ? double(ph) / wh : 1;
        return m_view.to_stage(wx * sx, wy * sy);
    }

    void pointer(PointerPhase phase, Point p)
    {
        if (m_overlay && m_overlay->handle_pointer(phase, p))
            return;
        auto& stage = m_app.stage();
        if (phase == PointerPhase::Down)
            stage.pointer_down(p);
        else if (phase == PointerPhase::Up)
            stage.pointer_up(p);
        else
            stage.pointer_move(p);
    }

    void key(SDL_Keysym const& k)
    {
        if (k.scancode == SDL_SCANCODE_F11) {
            toggle_fullscreen();
            return;
        }
        if (k.scancode == SDL_SCANCODE_F12 && !m_settings.capture_file.empty()) {
            m_capture_pending = true;
            return;
        }
        auto name = key_name(k);
        bool consumed = m_app.stage().key_press(name);
        // The device's back key leaves the app unless a handler keeps it.
        if (!consumed && name == "back")
            quit();
    }

    void follow_fullscreen_wish(bool on)
    {
        if (on == m_fullscreen)
            return;
        if (m_window)
            toggle_fullscreen();
        else
            m_fullscreen = on; // before the window opens: it opens that way
    }

    void toggle_fullscreen()
    {
        m_fullscreen = !m_fullscreen;
        if (m_fullscreen) {
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (m_fullscreen_by_request) {
            // SDL did not make this window full screen: through SDL, enter and leave it, then take a window's shape.
            m_fullscreen_by_request = false;
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            SDL_SetWindowFullscreen(m_window, 0);
            SDL_SetWindowBordered(m_window, SDL_TRUE);
            SDL_SetWindowSize(m_window, windowed_width, windowed_height);
            SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        } else {
            SDL_SetWindowFullscreen(m_window, 0);
        }
        m_full_frame = true;
    }

    void tick()
    {
        m_app.tick();
        ++m_ticks;
        note_capture_tick();
    }

    // The capture asked for at a tick of the game clock (quiet ticks passed without running count too).
    void note_capture_tick()
    {
        if (m_settings.capture_after_ticks > 0 && !m_captured_after_ticks
            && m_app.stage().tick_count() >= static_cast<uint64_t>(m_settings.capture_after_ticks)) {
            m_captured_after_ticks = true;
            m_capture_pending = true;
        }
    }

    // A frame is drawn when what it would show changed: the stage's damage follows only the marked paths of the
    // tree, and a change inside hidden objects (a hidden panel's animation) damages nothing.
    bool needs_redraw()
    {
        if (overlay_revision() != m_drawn_overlay)
            m_full_frame = true;
        auto& stage = m_app.stage();
        if (stage.has_damage() || m_app.renderer().has_damage_due(stage)) {
            m_damage = m_app.renderer().take_damage(stage);
            if (m_damage.everything())
                m_full_frame = true;
        }
        return m_full_frame || m_capture_pending || !m_damage.is_empty();
    }

    uint64_t overlay_revision() const { return m_overlay ? m_overlay->revision() : 0; }

    void pixel_size(int& width, int& height) const
    {
        if (m_renderer)
            SDL_GetRendererOutputSize(m_renderer, &width, &height);
        else
            SDL_GetWindowSizeInPixels(m_window, &width, &height);
    }

    // Draws what changed into the window's picture and shows it: the damaged rectangles alone when the picture
    // still holds the last frame, else the whole frame.
    void draw_frame()
    {
        int pw, ph;
        pixel_size(pw, ph);
        if (pw <= 0 || ph <= 0 || !picture_for(pw, ph)) {
            m_full_frame = true; // nothing was drawn: the next picture starts afresh
            return;
        }
        auto const& stage_size = m_app.stage().size();
        m_view = fit(pw, ph, stage_size);
        bool full = m_full_frame;
        std::vector<PixelBox> boxes;
        cairo_t* cr = cairo_create(m_picture);
        AdOverlay const* overlay = m_overlay ? &*m_overlay : nullptr;
        if (full)
            draw_window_frame(cr, pw, ph, stage_size, m_app.renderer(), m_app.root_clip(), m_app.content().background, overlay);
        else if (!m_damage.is_empty())
            boxes = draw_window_damage(cr, pw, ph, stage_size, m_app.renderer(), m_app.root_clip(), m_app.content().background, overlay, m_damage);
        cairo_destroy(cr);
        cairo_surface_flush(m_picture);
        m_damage = {};
        if (m_capture_pending)
            capture();
        if (full)
            present({ PixelBox { 0, 0, pw, ph } });
        else if (!boxes.empty())
            present(boxes);
        m_drawn_overlay = overlay_revision();
        m_full_frame = false;
        report_first_frame();
    }

    // Makes m_picture the cairo image of the window's pixels: the window surface's own memory where its pixel
    // layout is cairo's, else an image of ours copied into the window surface or the texture. False when there is
    // none; m_full_frame is set when the picture is new.
    bool picture_for(int pw, int ph)
    {
        if (m_renderer) {
            if (m_picture && m_texture && pw == m_picture_width && ph == m_picture_height)
                return true;
            release_picture();
            if (m_texture)
                SDL_DestroyTexture(m_texture);
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
            return m_texture && own_picture(pw, ph);
        }
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface)
            return false;
        if (m_picture && surface == m_window_surface && surface->pixels == m_window_pixels && surface->w == m_picture_width
            && surface->h == m_picture_height)
            return true;
        release_picture();
        m_window_surface = surface;
        m_window_pixels = surface->pixels;
        // cairo's RGB24 is a native-endian 32-bit word per pixel with the top byte unused: SDL's RGB888.
        auto format = surface->format->format;
        if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface)) {
            m_picture = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24, surface->w,
                surface->h, surface->pitch);
            m_picture_width = surface->w;
            m_picture_height = surface->h;
            m_full_frame = true;
            return cairo_surface_status(m_picture) == CAIRO_STATUS_SUCCESS;
        }
        if (!own_picture(surface->w, surface->h))
            return false;
        m_picture_source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(m_picture), m_picture_width, m_picture_height, 32,
            cairo_image_surface_get_stride(m_picture), SDL_PIXELFORMAT_RGB888);
        return m_picture_source != nullptr;
    }

    bool own_picture(int pw, int ph)
    {
        m_picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pw, ph);
        m_picture_width = pw;
        m_picture_height = ph;
        m_full_frame = true;
        return cairo_surface_status(m_picture) == CAIRO_STATUS_SUCCESS;
    }

    void release_picture()
    {
        if (m_picture_source)
            SDL_FreeSurface(m_picture_source);
        if (m_picture)
            cairo_surface_destroy(m_picture);
        m_picture_source = nullptr;
        m_picture = nullptr;
        m_window_surface = nullptr;
        m_window_pixels = nullptr;
        m_picture_width = m_picture_height = 0;
    }

    // Shows the given window pixels of the picture.
    void present(std::vector<PixelBox> const& boxes)
    {
        std::vector<SDL_Rect> rects;
        rects.reserve(boxes.size());
        for (auto const& b : boxes) {
            SDL_Rect r { b.x, b.y, b.width, b.height };
            SDL_Rect whole { 0, 0, m_picture_width, m_picture_height };
            if (SDL_IntersectRect(&r, &whole, &r))
                rects.push_back(r);
        }
        if (rects.empty())
            return;
        if (m_renderer) {
            auto* data = cairo_image_surface_get_data(m_picture);
            int stride = cairo_image_surface_get_stride(m_picture);
            for (auto const& r : rects)
                SDL_UpdateTexture(m_texture, &r, data + r.y * stride + r.x * 4, stride);
            SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
            SDL_RenderPresent(m_renderer);
            return;
        }
        if (m_picture_source) {
            for (auto r : rects) {
                SDL_Rect target = r;
                SDL_BlitSurface(m_picture_source, &r, m_window_surface, &target);
            }
        }
        SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
    }

    void capture()
    {
        m_capture_pending = false;
        auto written = capture_picture(m_picture, m_settings.capture_file);
        m_app.platform().log.debug(written.is_error() ? "capture: " + written.error()
                                                      : "capture: wrote " + m_settings.capture_file + " at tick " + std::to_string(m_app.stage().tick_count()));
    }

    void report_first_frame()
    {
        if (!m_report_first_frame || m_ticks == 0)
            return;
        m_report_first_frame = false;
        std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - m_started;
        std::fprintf(stderr, "starcount: first frame shown %.1f ms after start\n", elapsed.count());
        std::fflush(stderr);
    }

    App& m_app;
    DesktopSettings const& m_settings;
    std::chrono::steady_clock::time_point m_started;
    SimulatedAds* m_ads;
    LoopAppControl* m_control;
    std::optional<AdOverlay> m_overlay;
    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    // What frames are drawn into, and the window surface it belongs to (null for an SDL renderer's).
    cairo_surface_t* m_picture { nullptr };
    SDL_Surface* m_window_surface { nullptr };
    void* m_window_pixels { nullptr };
    SDL_Surface* m_picture_source { nullptr }; // our picture as an SDL surface, when it is copied into the window's
    int m_picture_width { 0 }, m_picture_height { 0 };
    Viewport m_view;
    Damage m_damage;
    uint64_t m_drawn_overlay { ~uint64_t { 0 } };
    bool m_full_frame { true };
    bool m_capture_pending { false };
    bool m_captured_after_ticks { false };
    bool m_fullscreen;
    bool m_fullscreen_by_request { false }; // full screen from the start, asked of the window manager directly
    bool m_report_first_frame;
    uint64_t m_ticks { 0 };
};

}

int run_desktop(int argc, char** argv)
{
    auto const started = std::chrono::steady_clock::now();
    int exit_code = 0;
    auto read = read_desktop_settings(argc, argv, exit_code);
    if (read.is_error())
        return exit_code;
    DesktopSettings settings = read.release_value();
    take_hang_ups();
    if (!open_video()) {
        SDL_Quit();
        return 1;
    }

    AppOptions options;
    options.kind = HostKind::Desktop;
    options.program = settings.bare ? Program::Bare : Program::App;
    // Adverts only where a service exists: the desktop has none, so nothing of an advert is drawn unless the
    // simulated placeholders are asked for.
    options.ads = settings.ads == "sim" ? AdsMode::Simulated : AdsMode::None;
    options.assets = settings.assets;
    options.data_dir = settings.data_dir;
    options.debug_to_stderr = settings.debug_log;
    options.settings = settings.app;
    // Still art is painted from the bitmaps kept of it, and damaged repaints are clipped to the damaged boxes:
    // a frame costs what changed on it.
    options.still_art = StillArt::Kept;
    options.moving_art = MovingArt::Resampled;
    auto launched = App::launch(std::move(options), native_services);
    if (launched.is_error()) {
        std::cerr << "starcount: the app's content could not be loaded: " << launched.error() << std::endl;
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        auto app = launched.release_value();
        // A crash ends the log with its signal and backtrace (standard error too, where the log is with --debug).
        install_crash_trace(settings.debug_log ? std::filesystem::path() : std::filesystem::path(app->data_dir()) / "debug.log");
        DesktopWindow window(*app, settings, started);
        if (window.open())
            window.run();
        else
            status = 1;
    }
    SDL_Quit();
    return status;
}

}
