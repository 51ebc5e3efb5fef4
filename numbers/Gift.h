// The gift box of a reward: a clip with speeds that SimplePhysics moves, and a tap that leads on by activity.
#pragma once

#include "engine/Clip.h"

namespace sc::app {

class AppRoot;

class Gift final : public Clip {
public:
    Gift(TimelineRef, Library*, AppRoot&);

    // Places the gift at (x, y) in its parent's coordinates, sets its speeds and registers onGiftClick.
    void set_up(double x, double y, double velocity_x, double velocity_y);

    // Screen units per frame; y grows downward.
    double velocityX { 0 };
    double velocityY { 0 };

    // A tap: in "Scene_1" the colouring page of the number, in the exercise scenes the next sticker.
    void onGiftClick();

private:
    AppRoot& m_root;
};

}
