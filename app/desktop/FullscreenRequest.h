// Asking the window manager for full screen on a window that is not shown yet, through the window system itself.
#pragma once

struct SDL_Window;

namespace sc::app {

// Sets the window manager's full-screen state on a window before it is first shown (on X11, a client sets
// _NET_WM_STATE itself on a window that is not mapped yet). Does nothing on other window systems.
void request_fullscreen_state(SDL_Window*);

}
