// play_key_name: SDL's scancodes to the names Stage::key_press hands to the focus ring and the back-key rule.
#include "app/desktop/KeyNames.h"

namespace sc::app {

std::string play_key_name(SDL_Keysym const& k)
{
    switch (k.scancode) {
    case SDL_SCANCODE_TAB:
        return (k.mod & KMOD_SHIFT) ? "shift+tab" : "tab";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return "enter";
    case SDL_SCANCODE_SPACE:
        return "space";
    case SDL_SCANCODE_LEFT:
        return "left";
    case SDL_SCANCODE_RIGHT:
        return "right";
    case SDL_SCANCODE_UP:
        return "up";
    case SDL_SCANCODE_DOWN:
        return "down";
    case SDL_SCANCODE_BACKSPACE:
        return "back";
    default:
        return {};
    }
}

}
