// The gift box of a reward: a clip with speeds that SimplePhysics moves. What a tap on it leads to is chosen by
// the screen that drops it (the colouring page of the number, the next sticker of the album).
#pragma once

#include "engine/Clip.h"

#include <functional>

namespace sc::app {

class Gift final : public Clip {
public:
    Gift(TimelineRef timeline, Library* library)
        : Clip(std::move(timeline), library)
    {
    }

    // Places the gift at (x, y) in its parent's coordinates, sets its speeds and registers onGiftClick.
    void set_up(double x, double y, double velocity_x, double velocity_y, std::function<void()> on_tap);

    // Screen units per frame; y grows downward.
    double velocityX { 0 };
    double velocityY { 0 };

    void onGiftClick();

private:
    std::function<void()> m_on_tap;
};

}
