// Under an X server of its own (xvfb-run): an event sent through a second connection to a window that the first
// connection has just destroyed, as SDL's wakeup of a waiting loop may be when the app closes its window and quits.
#include "app/desktop/LateWakeups.h"

// GoogleTest and SDL first: Xlib's macros (None, Bool) clash with their names.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <unistd.h>
#include <vector>

namespace {

struct SeenError {
    int code;
    int request;
};
std::vector<SeenError> g_seen;

int record(Display*, XErrorEvent* error)
{
    g_seen.push_back({ error->error_code, error->request_code });
    return 0;
}

// A window made and destroyed by one connection; the server has taken both when this returns.
Window destroyed_window(Display* owner)
{
    Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 40, 30, 0, 0, 0);
    XMapWindow(owner, window);
    XDestroyWindow(owner, window);
    XSync(owner, False);
    return window;
}

void send_wakeup(Display* sender, Window to)
{
    XClientMessageEvent event {};
    event.type = ClientMessage;
    event.display = sender;
    event.window = to;
    event.format = 8;
    event.message_type = XInternAtom(sender, "_SDL_WAKEUP", False);
    XSendEvent(sender, to, False, NoEventMask, reinterpret_cast<XEvent*>(&event));
    XSync(sender, False);
}

struct Connections {
    Display* owner = XOpenDisplay(nullptr);
    Display* sender = XOpenDisplay(nullptr);
    ~Connections()
    {
        if (sender)
            XCloseDisplay(sender);
        if (owner)
            XCloseDisplay(owner);
    }
};

// A wakeup to a gone window; ends the process with 0 when it was taken as harmless.
[[noreturn]] void late_wakeup_then_exit()
{
    Connections x;
    if (!x.owner || !x.sender)
        _exit(3);
    send_wakeup(x.sender, destroyed_window(x.owner));
    _exit(0);
}

// SDL's video on X11 started and quit with a window shown, as the app's window does.
void sdl_window_shown_and_quit()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetCurrentVideoDriver() != std::string("x11"))
        _exit(4);
    SDL_Window* window = SDL_CreateWindow("late wakeups", 0, 0, 80, 60, 0);
    SDL_Event e;
    SDL_WaitEventTimeout(&e, 20);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}

TEST(LateWakeupsDeathTest, EndTheProcessUnguarded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(late_wakeup_then_exit(), testing::ExitedWithCode(1), "BadWindow");
}

// SDL saves the handler it finds as its video starts and puts it back as it quits: the guard holds after SDL_Quit
// only when it was there first.
TEST(LateWakeupsDeathTest, AreHarmlessWhenGuardedBeforeSdlVideoStarts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sc::app::tolerate_late_wakeups();
            sdl_window_shown_and_quit();
            late_wakeup_then_exit();
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            SDL_Init(SDL_INIT_VIDEO);
            sc::app::tolerate_late_wakeups();
            SDL_Quit();
            late_wakeup_then_exit();
        },
        testing::ExitedWithCode(1), "BadWindow");
}

TEST(LateWakeups, OtherErrorsStillReachTheHandlerBefore)
{
    Connections x;
    ASSERT_TRUE(x.owner && x.sender) << "no X display (run under xvfb-run)";
    XSetErrorHandler(record);
    sc::app::tolerate_late_wakeups();
    sc::app::tolerate_late_wakeups(); // twice: the handler before the first is the one kept

    Window gone = destroyed_window(x.owner);
    send_wakeup(x.sender, gone);
    EXPECT_TRUE(g_seen.empty());

    XMapWindow(x.sender, gone);
    XSync(x.sender, False);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].code, BadWindow);
    EXPECT_EQ(g_seen[0].request, X_MapWindow);
}
