// What the window's SDL events mean to the app: one pointer from mouse and touch, named keys, and what the window
// itself is asked for. Every event the app hears from the window passes through read_input.
#pragma once

#include "engine/Geometry.h"

#include <SDL2/SDL_events.h>

#include <optional>
#include <string>
#include <variant>

namespace sc::app {

enum class PointerPhase { Down, Up, Move };

// A press, release or move of the one pointer, in the window's drawable pixels.
struct PointerInput {
    PointerPhase phase;
    Point pixel;
};

// A key pressed (repeats left out): "back" for Escape and the device's back key, "menu" for the menu keys, else
// SDL's name of the key in lower case ("a", "space", "return", ...).
struct KeyInput {
    std::string name;
};

enum class WindowRequest {
    Quit,
    PointerLeft,     // the pointer left the window
    Redraw,          // the window's pixels must all be drawn again (shown, exposed, resized, restored)
    ToggleFullscreen, // F11
    Capture,         // F12, when a capture file is set
};

using WindowInput = std::variant<PointerInput, KeyInput, WindowRequest>;

// How window units map to drawable pixels (they differ on high-density screens), for pointer positions.
struct WindowScale {
    int window_width { 0 }, window_height { 0 };
    int pixel_width { 0 }, pixel_height { 0 };
};

enum class CaptureKey { Off, On };

// The meaning of one event; nothing for events the app does not hear (the synthetic mouse copies of touches,
// buttons other than the left one, key repeats, ...).
std::optional<WindowInput> read_input(SDL_Event const&, WindowScale const&, CaptureKey);

std::string key_name(SDL_Keysym const&);

}
