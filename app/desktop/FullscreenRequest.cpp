// Full screen in and out through SDL, and the full-screen request of an unmapped X11 window (Xlib is kept to this
// file and LateWakeups.cpp: its macros clash with names).
#include "app/desktop/FullscreenRequest.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if STARCOUNT_X11
#    include <X11/Xatom.h>
#    include <X11/Xlib.h>
#endif

namespace sc::app {

void request_fullscreen_state(SDL_Window* window)
{
#if STARCOUNT_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen), 1);
#else
    (void)window;
#endif
}

SdlWindow WindowFullscreen::open(char const* title, Uint32 flags)
{
    SDL_Rect bounds { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_width, windowed_height };
    // Full screen from the start: a borderless window where the display is, asked to be full screen before it is
    // shown. With no window manager to obey the request (a kiosk, a bare X session) it still covers the display,
    // and SDL is not asked to switch a shown window, which waits for a window manager's answer.
    bool cover = m_on && SDL_GetDisplayBounds(0, &bounds) == 0;
    if (cover)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    SdlWindow window(SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h, flags));
    if (window && cover) {
        request_fullscreen_state(window.get());
        SDL_ShowWindow(window.get());
        m_by_request = true;
    }
    return window;
}

void WindowFullscreen::toggle(SDL_Window& window)
{
    m_on = !m_on;
    if (m_on) {
        SDL_SetWindowFullscreen(&window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (m_by_request) {
        // SDL did not make this window full screen: through SDL, enter and leave it, then take a window's shape.
        m_by_request = false;
        SDL_SetWindowFullscreen(&window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_SetWindowFullscreen(&window, 0);
        SDL_SetWindowBordered(&window, SDL_TRUE);
        SDL_SetWindowSize(&window, windowed_width, windowed_height);
        SDL_SetWindowPosition(&window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(&window, 0);
    }
}

bool WindowFullscreen::follow(SDL_Window* window, bool on)
{
    if (on == m_on)
        return false;
    if (!window) {
        m_on = on;
        return false;
    }
    toggle(*window);
    return true;
}

}
