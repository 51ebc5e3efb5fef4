// The X error handler that lets a wakeup arrive after the window it was addressed to has gone.
#include "app/desktop/LateWakeups.h"

#if STARCOUNT_X11
#    include <X11/Xlib.h>
#    include <X11/Xproto.h>
#endif

namespace sc::app {

#if STARCOUNT_X11
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler g_previous = nullptr;

int on_x_error(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_previous ? g_previous(display, error) : 0;
}

}

void tolerate_late_wakeups()
{
    ErrorHandler previous = XSetErrorHandler(on_x_error);
    if (previous != on_x_error)
        g_previous = previous;
}
#else
void tolerate_late_wakeups() { }
#endif

}
