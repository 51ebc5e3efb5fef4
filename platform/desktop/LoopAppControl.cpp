// Quitting the desktop app.
#include "platform/desktop/LoopAppControl.h"

#include <SDL.h>

namespace sc {

// Sets the quit flag once and, if SDL events are running, wakes a loop waiting for one.
void LoopAppControl::quit()
{
    if (m_quit)
        return;
    m_quit = true;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

}
