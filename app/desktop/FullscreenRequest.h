// The window's full-screen state and the ways into and out of it, including the full-screen request of a window
// that is not shown yet, made through the window system itself.
#pragma once

#include "platform/desktop/SdlHandles.h"

namespace sc::app {

// Sets the window manager's full-screen state on a window before it is first shown (on X11, a client sets
// _NET_WM_STATE itself on a window that is not mapped yet). Does nothing on other window systems.
void request_fullscreen_state(SDL_Window*);

class WindowFullscreen {
public:
    static constexpr int windowed_width = 1000, windowed_height = 600;

    explicit WindowFullscreen(bool on)
        : m_on(on)
    {
    }
    bool is_on() const { return m_on; }

    // Opens the window (with `flags` added), full screen or at the windowed size in the middle of the display.
    // Null when SDL cannot make it.
    SdlWindow open(char const* title, Uint32 flags);
    // F11: in or out. The window's pixels must all be drawn again after it.
    void toggle(SDL_Window&);
    // The grown-ups' setting: true when the window switched. Before the window is open (null), it opens that way.
    bool follow(SDL_Window*, bool on);

private:
    bool m_on;
    bool m_by_request { false }; // full screen from the start, asked of the window manager directly
};

}
