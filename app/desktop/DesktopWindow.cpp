// The window's loop and the app's side of its input.
#include "app/desktop/DesktopWindow.h"
#include "app/App.h"
#include "app/desktop/HangUp.h"
#include "app/desktop/WindowIcon.h"
#include "spine/AppRoot.h"
#include "engine/TickClock.h"
#include "platform/desktop/LoopAppControl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace sc::app {

namespace {

bool env_flag(char const* name)
{
    char const* v = std::getenv(name);
    return v && (std::string(v) == "1" || std::string(v) == "true");
}

double now_ms() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()); }

// The longest sleep without a tick due: signals do not end SDL's wait, so a hang-up or a termination is seen
// within this.
constexpr double longest_sleep_ms = 500;

}

DesktopWindow::DesktopWindow(App& app, DesktopSettings const& settings, std::chrono::steady_clock::time_point started)
    : m_app(app)
    , m_settings(settings)
    , m_started(started)
    , m_control(dynamic_cast<LoopAppControl*>(&app.platform().app_control))
    , m_fullscreen(settings.fullscreen)
    , m_capture(settings.capture_file, settings.capture_after_ticks)
    , m_report_first_frame(env_flag("STARCOUNT_REPORT_FIRST_FRAME"))
{
    if (auto* ads = dynamic_cast<SimulatedAds*>(&app.platform().ads))
        m_overlay.emplace(*ads, app.stage().size());
    // The grown-ups' setting asks for full screen; a choice on the command line or in the environment wins.
    if (m_control && !settings.fullscreen_fixed)
        m_control->set_on_fullscreen([this](Fullscreen wish) { follow_fullscreen_wish(wish == Fullscreen::On); });
}

DesktopWindow::~DesktopWindow()
{
    if (m_control)
        m_control->set_on_fullscreen(nullptr);
}

bool DesktopWindow::open()
{
    bool through_renderer = m_settings.presentation == Presentation::Renderer;
    if (!through_renderer)
        prepare_surface_presenter();
    m_window = m_fullscreen.open("starcount", SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window)
        m_presenter = through_renderer ? make_renderer_presenter(*m_window) : make_surface_presenter(*m_window);
    if (!m_presenter) {
        std::cerr << "starcount: the window could not be opened: " << SDL_GetError() << std::endl;
        return false;
    }
    m_frames.emplace(m_app, *m_presenter, m_overlay ? &*m_overlay : nullptr);
    if (auto icon = set_window_icon(m_window.get()); icon.is_error())
        std::cerr << "starcount: no window icon: " << icon.error() << std::endl;
    return true;
}

// The loop: a sleep until the next tick that can change anything or the next event, whichever comes first (the
// first time round, only the events already there), then the ticks due on the game clock, then one frame of the
// latest state.
void DesktopWindow::run()
{
    TickClock clock(m_app.stage(), [this] { tick(); }, now_ms);
    while (!has_quit()) {
        wait_for_events(clock);
        if (has_hung_up()) {
            m_app.platform().log.debug("hang-up signal: quitting");
            quit();
            break;
        }
        if (!has_quit()) {
            auto done = clock.advance(now_ms());
            if (done.dropped_ms > 0)
                m_app.platform().log.debug("clock: a gap of " + std::to_string(std::lround(done.dropped_ms)) + " ms was not replayed");
            m_capture.note_ticks(m_app.stage().tick_count());
        }
        show_frame();
    }
}

bool DesktopWindow::has_quit() const { return m_control && m_control->has_quit(); }

void DesktopWindow::quit()
{
    if (m_control)
        m_control->quit();
}

// Handles every event that arrives before the next tick is due. The clock is brought up to the moment the events
// are handled, so their handlers see the tick count as if every quiet tick had run.
void DesktopWindow::wait_for_events(TickClock& clock)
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

void DesktopWindow::tick()
{
    m_app.tick();
    ++m_ticks;
    m_capture.note_ticks(m_app.stage().tick_count());
}

// A frame is drawn when what it would show changed, or when a capture is asked for.
void DesktopWindow::show_frame()
{
    bool changed = m_frames->take_changes();
    if (!changed && !m_capture.is_pending())
        return;
    cairo_surface_t* picture = m_frames->draw();
    if (!picture)
        return;
    std::function<std::string()> state;
    if (!m_settings.capture_fields.empty())
        state = [this] { return capture_state(); };
    m_capture.write_if_asked(picture, m_app.stage().tick_count(), m_app.platform().log, state);
    report_first_frame();
}

// The frame line, then "name=value" for each of the --capture-fields ("name!" for one the app does not have),
// separated by "; ".
std::string DesktopWindow::capture_state()
{
    std::string out = "frame=" + frame_line(m_app.root_clip());
    std::string const& names = m_settings.capture_fields;
    for (size_t at = 0; at < names.size();) {
        size_t end = std::min(names.find(' ', at), names.size());
        if (end > at) {
            auto name = names.substr(at, end - at);
            auto value = m_app.root() ? m_app.root()->fields().read(name) : std::nullopt;
            out += "; " + (value ? name + "=" + *value : name + "!");
        }
        at = end + 1;
    }
    return out;
}

void DesktopWindow::report_first_frame()
{
    if (!m_report_first_frame || m_ticks == 0)
        return;
    m_report_first_frame = false;
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - m_started;
    std::fprintf(stderr, "starcount: first frame shown %.1f ms after start\n", elapsed.count());
    std::fflush(stderr);
}

void DesktopWindow::handle(SDL_Event const& e)
{
    auto input = read_input(e, window_scale(), m_capture.has_file() ? CaptureKey::On : CaptureKey::Off);
    if (!input)
        return;
    if (auto const* p = std::get_if<PointerInput>(&*input))
        pointer(*p);
    else if (auto const* k = std::get_if<KeyInput>(&*input))
        key(*k);
    else
        obey(std::get<WindowRequest>(*input));
}

WindowScale DesktopWindow::window_scale() const
{
    WindowScale scale;
    SDL_GetWindowSize(m_window.get(), &scale.window_width, &scale.window_height);
    auto pixels = m_presenter->pixel_size();
    scale.pixel_width = pixels.width;
    scale.pixel_height = pixels.height;
    return scale;
}

void DesktopWindow::pointer(PointerInput const& input)
{
    Point p = m_frames->view().to_stage(input.pixel.x, input.pixel.y);
    if (m_overlay && m_overlay->handle_pointer(input.phase, p))
        return;
    auto& stage = m_app.stage();
    if (input.phase == PointerPhase::Down)
        stage.pointer_down(p);
    else if (input.phase == PointerPhase::Up)
        stage.pointer_up(p);
    else
        stage.pointer_move(p);
}

void DesktopWindow::key(KeyInput const& input)
{
    bool consumed = m_app.stage().key_press(input.name);
    // The device's back key leaves the app unless a handler keeps it.
    if (!consumed && input.name == "back")
        quit();
}

void DesktopWindow::obey(WindowRequest request)
{
    switch (request) {
    case WindowRequest::Quit:
        quit();
        break;
    case WindowRequest::PointerLeft:
        m_app.stage().pointer_leave();
        break;
    case WindowRequest::Redraw:
        m_frames->redraw_all();
        break;
    case WindowRequest::ToggleFullscreen:
        m_fullscreen.toggle(*m_window);
        m_frames->redraw_all();
        break;
    case WindowRequest::Capture:
        m_capture.ask();
        break;
    }
}

void DesktopWindow::follow_fullscreen_wish(bool on)
{
    if (m_fullscreen.follow(m_window.get(), on) && m_frames)
        m_frames->redraw_all();
}

}
