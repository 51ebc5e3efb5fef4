// The one pointer as the window and the page report it to what they draw over the stage (the advert overlay).
#pragma once

#include "engine/Geometry.h"

namespace sc::app {

enum class PointerPhase { Down, Up, Move };

// A press, release or move of the one pointer, in the window's drawable pixels.
struct PointerInput {
    PointerPhase phase;
    Point pixel;
};

}
