// The window's keys that play without a pointer, by the names the app knows them by (Focus): Tab and Shift+Tab,
// the arrows, Enter (the keypad's too) and Space; Backspace is the back key, as Escape is.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace sc::app {

// The name of the key, or empty for a key not listed here.
std::string play_key_name(SDL_Keysym const&);

}
