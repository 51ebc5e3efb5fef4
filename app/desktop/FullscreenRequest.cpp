// The full-screen request of an unmapped X11 window (Xlib is kept to this file: its macros clash with names).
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

}
