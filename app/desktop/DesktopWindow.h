// One window showing one app: the loop that sleeps until the next tick or event, hands the window's input to the
// app, runs the ticks due on the game clock and shows a frame of what changed.
#pragma once

#include "app/desktop/AdOverlay.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/FullscreenRequest.h"
#include "app/desktop/WindowCapture.h"
#include "app/desktop/WindowFrames.h"
#include "app/desktop/WindowInput.h"
#include "app/desktop/WindowPresenter.h"
#include "platform/desktop/SdlHandles.h"

#include <chrono>
#include <memory>
#include <optional>

namespace sc {
class LoopAppControl;
class TickClock;
}

namespace sc::app {

class App;

class DesktopWindow {
public:
    DesktopWindow(App&, DesktopSettings const&, std::chrono::steady_clock::time_point started);
    ~DesktopWindow();
    DesktopWindow(DesktopWindow const&) = delete;
    DesktopWindow& operator=(DesktopWindow const&) = delete;

    // False (with a line on standard error) when the window cannot be opened.
    bool open();
    // Until the app quits, the window is closed or the session hangs up.
    void run();

private:
    bool has_quit() const;
    void quit();
    void wait_for_events(TickClock&);
    void tick();
    void show_frame();
    void report_first_frame();
    std::string capture_state();

    // The app's side of the window's input.
    void handle(SDL_Event const&);
    WindowScale window_scale() const;
    void pointer(PointerInput const&);
    void key(KeyInput const&);
    void obey(WindowRequest);
    void follow_fullscreen_wish(bool on);

    App& m_app;
    DesktopSettings const& m_settings;
    std::chrono::steady_clock::time_point m_started;
    LoopAppControl* m_control;
    std::optional<AdOverlay> m_overlay;
    WindowFullscreen m_fullscreen;
    CaptureSchedule m_capture;
    // Freed in the reverse order: the frames, what presents them, then the window.
    SdlWindow m_window;
    std::unique_ptr<WindowPresenter> m_presenter;
    std::optional<WindowFrames> m_frames;
    bool m_report_first_frame;
    uint64_t m_ticks { 0 };
};

}
