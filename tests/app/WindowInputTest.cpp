// What the window's events mean to the app: mouse and touch as one pointer in drawable pixels (a touch's synthetic
// mouse copy is dropped), the back and menu keys and the keys of play without a pointer by name, F11 and F12 for the
// window, repeats left out.
#include "app/desktop/WindowInput.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sc;
using namespace sc::app;

namespace {

// A 1000x600 window on a screen of twice the density.
constexpr WindowScale high_density { 1000, 600, 2000, 1200 };

// Passing SDL_TOUCH_MOUSEID as which marks the event as the copy SDL makes of a touch. The default
// 0 stands for an ordinary mouse. Coordinates are in window units, not drawable pixels.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    // SDL_Event is a union, so only the member that belongs to the type may be filled in and read.
    // The braces start the event zeroed, so fields a helper leaves unset hold no stray values.
    SDL_Event e {};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0)
{
    SDL_Event e {};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL reports a finger's place as a fraction of the window from 0 to 1, not in window units. It
// therefore scales by the drawable size alone: x 0.5 on a drawable 2000 wide is pixel 1000.
SDL_Event finger(Uint32 type, float x, float y)
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Makes key presses only; no row covers a key's release. A nonzero repeat is what SDL sends while
// a key is held down, and mod carries the modifiers, such as the Shift of Shift+Tab.
SDL_Event key(SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE)
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event window_event(SDL_WindowEventID id)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event quit()
{
    SDL_Event e {};
    e.type = SDL_QUIT;
    return e;
}

// Flattens the optional variant into one line of text, so that every row of the table can state
// its result as a plain string and a failure prints both sides readably. An empty optional, an
// event the app does not hear, becomes "nothing".
std::string describe(std::optional<WindowInput> const& input)
{
    if (!input)
        return "nothing";
    std::ostringstream out;
    if (auto const* p = std::get_if<PointerInput>(&*input)) {
        // The phase's number picks the word, so this list must keep the order of the enum. A phase
        // added or moved there needs the same change here.
        char const* phases[] = { "down", "up", "move" };
        out << "pointer " << phases[int(p->phase)] << " " << p->pixel.x << "," << p->pixel.y;
    } else if (auto const* k = std::get_if<KeyInput>(&*input)) {
        out << "key " << k->name;
    } else {
        // Again indexed by the enum's number, in the enum's order. std::get throws if the variant
        // holds something else, so a new kind of input needs its own branch above.
        char const* requests[] = { "quit", "pointer left", "redraw", "toggle full screen", "capture" };
        out << requests[int(std::get<WindowRequest>(*input))];
    }
    return out.str();
}

// One row of the table: what is printed when the row fails, capture says whether F12 is to be
// taken as the capture key, and expected is written in the words of describe().
struct Case {
    char const* what;
    SDL_Event event;
    CaptureKey capture;
    char const* expected;
};

}

TEST(WindowInput, EventsMeanWhatTheAppHears)
{
    // Mouse rows double on the way through, as the drawable is 2000x1200 for a window of 1000x600:
    // 999,599 becomes 1998,1198. Finger rows multiply the fractions by the drawable size: 0.5,0.25
    // becomes 1000,300. The fractions used are exact in binary, so the results are whole numbers.
    Case const cases[] = {
        { "left press, in window units", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), CaptureKey::Off, "pointer down 200,100" },
        { "left release", mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 999, 599), CaptureKey::Off, "pointer up 1998,1198" },
        { "right press", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50), CaptureKey::Off, "nothing" },
        { "a touch's mouse copy", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50, SDL_TOUCH_MOUSEID), CaptureKey::Off, "nothing" },
        { "mouse move", mouse_motion(10, 20), CaptureKey::Off, "pointer move 20,40" },
        { "a touch's mouse move copy", mouse_motion(10, 20, SDL_TOUCH_MOUSEID), CaptureKey::Off, "nothing" },
        { "finger down, a fraction of the window", finger(SDL_FINGERDOWN, 0.5f, 0.25f), CaptureKey::Off, "pointer down 1000,300" },
        { "finger move", finger(SDL_FINGERMOTION, 0.25f, 0.5f), CaptureKey::Off, "pointer move 500,600" },
        { "finger up", finger(SDL_FINGERUP, 1.0f, 1.0f), CaptureKey::Off, "pointer up 2000,1200" },
        { "Escape", key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), CaptureKey::Off, "key back" },
        { "the device's back key", key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), CaptureKey::Off, "key back" },
        { "the menu key", key(SDL_SCANCODE_MENU, SDLK_MENU), CaptureKey::Off, "key menu" },
        { "the application key", key(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), CaptureKey::Off, "key menu" },
        { "a letter", key(SDL_SCANCODE_A, SDLK_a), CaptureKey::Off, "key a" },
        { "space", key(SDL_SCANCODE_SPACE, SDLK_SPACE), CaptureKey::Off, "key space" },
        { "Backspace, a back key too", key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), CaptureKey::Off, "key back" },
        { "Tab", key(SDL_SCANCODE_TAB, SDLK_TAB), CaptureKey::Off, "key tab" },
        { "Shift+Tab", key(SDL_SCANCODE_TAB, SDLK_TAB, 0, KMOD_LSHIFT), CaptureKey::Off, "key shift+tab" },
        { "Return", key(SDL_SCANCODE_RETURN, SDLK_RETURN), CaptureKey::Off, "key enter" },
        { "the keypad's Enter", key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), CaptureKey::Off, "key enter" },
        { "an arrow", key(SDL_SCANCODE_LEFT, SDLK_LEFT), CaptureKey::Off, "key left" },
        { "a held key's repeat", key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1), CaptureKey::Off, "nothing" },
        { "F11", key(SDL_SCANCODE_F11, SDLK_F11), CaptureKey::Off, "toggle full screen" },
        { "F12 with a capture file", key(SDL_SCANCODE_F12, SDLK_F12), CaptureKey::On, "capture" },
        { "F12 without one is a key like others", key(SDL_SCANCODE_F12, SDLK_F12), CaptureKey::Off, "key f12" },
        { "the pointer leaves", window_event(SDL_WINDOWEVENT_LEAVE), CaptureKey::Off, "pointer left" },
        { "resized", window_event(SDL_WINDOWEVENT_SIZE_CHANGED), CaptureKey::Off, "redraw" },
        { "exposed", window_event(SDL_WINDOWEVENT_EXPOSED), CaptureKey::Off, "redraw" },
        { "shown", window_event(SDL_WINDOWEVENT_SHOWN), CaptureKey::Off, "redraw" },
        { "restored", window_event(SDL_WINDOWEVENT_RESTORED), CaptureKey::Off, "redraw" },
        { "moved", window_event(SDL_WINDOWEVENT_MOVED), CaptureKey::Off, "nothing" },
        { "quit", quit(), CaptureKey::Off, "quit" },
    };
    // EXPECT rather than ASSERT lets the loop go on after a failing row, so one run names every
    // row that went wrong.
    for (auto const& c : cases)
        EXPECT_EQ(describe(read_input(c.event, high_density, c.capture)), c.expected) << c.what;
}

// An all-zero scale gives no ratio between pixels and window units, and dividing by its width
// would be a division by zero. The expected result is the event's own coordinates, 30,40,
// unscaled.
TEST(WindowInput, AWindowWithNoSizeYetMapsPointsAsTheyAre)
{
    // Before the first frame SDL can report no size; the pointer must still land somewhere sane.
    WindowScale const none {};
    EXPECT_EQ(describe(read_input(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), none, CaptureKey::Off)), "pointer down 30,40");
}
