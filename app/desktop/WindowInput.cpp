// SDL events to the app's input.
#include "app/desktop/WindowInput.h"
#include "app/desktop/KeyNames.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cctype>

namespace sc::app {

namespace {

// Sorts SDL events into pointer input, named keys and window requests, with nothing for the rest.
// read_input is the way in: it hands window events to read_window_event and key presses to
// read_key, which picks out F11 and F12 before key_name names the others. Mouse and finger
// positions are both brought to window units and then scaled here, each axis by itself: x 100 in a
// window 800 units and 1600 pixels wide becomes 200. A window size of zero keeps the factor at 1
// rather than dividing by it.
Point to_pixels(double wx, double wy, WindowScale const& scale)
{
    double sx = scale.window_width ? double(scale.pixel_width) / scale.window_width : 1;
    double sy = scale.window_height ? double(scale.pixel_height) / scale.window_height : 1;
    return { wx * sx, wy * sy };
}

std::optional<WindowInput> read_window_event(SDL_WindowEvent const& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_LEAVE:
        return WindowRequest::PointerLeft;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        return WindowRequest::Redraw;
    default:
        return std::nullopt;
    }
}

std::optional<WindowInput> read_key(SDL_KeyboardEvent const& e, CaptureKey capture)
{
    // A held key counts once; otherwise holding F11 would keep switching full screen in and out.
    if (e.repeat)
        return std::nullopt;
    if (e.keysym.scancode == SDL_SCANCODE_F11)
        return WindowRequest::ToggleFullscreen;
    // With capture off, F12 goes on as an ordinary key named "f12".
    if (e.keysym.scancode == SDL_SCANCODE_F12 && capture == CaptureKey::On)
        return WindowRequest::Capture;
    return KeyInput { key_name(e.keysym) };
}

}

std::string key_name(SDL_Keysym const& k)
{
    // The play names win over SDL's own: Return comes out as "enter", not "return".
    if (auto name = play_key_name(k); !name.empty())
        return name;
    switch (k.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return "back";
    case SDL_SCANCODE_APPLICATION:
    case SDL_SCANCODE_MENU:
        return "menu";
    default:
        break;
    }
    // These names follow the keyboard layout, unlike the scancodes above; a key SDL has no name
    // for gives an empty string.
    std::string name = SDL_GetKeyName(k.sym);
    // std::tolower is undefined for negative values, hence the unsigned char for names with
    // non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::optional<WindowInput> read_input(SDL_Event const& e, WindowScale const& scale, CaptureKey capture)
{
    switch (e.type) {
    case SDL_QUIT:
        return WindowRequest::Quit;
    case SDL_WINDOWEVENT:
        return read_window_event(e.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their synthetic mouse copies are ignored.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        return PointerInput { e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, to_pixels(e.button.x, e.button.y, scale) };
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return std::nullopt;
        return PointerInput { PointerPhase::Move, to_pixels(e.motion.x, e.motion.y, scale) };
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are fractions of the window.
        auto phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
        // A touch at 0.5 across an 800-unit window is at 400 units before the pixel scale applies.
        return PointerInput { phase, to_pixels(e.tfinger.x * scale.window_width, e.tfinger.y * scale.window_height, scale) };
    }
    case SDL_KEYDOWN:
        return read_key(e.key, capture);
    default:
        return std::nullopt;
    }
}

}
