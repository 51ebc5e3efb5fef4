// Learning the numbers: the number board, the lessons with tap-to-count, the gift reward, the colouring pages.
#pragma once

#include "engine/Geometry.h"

namespace sc::app {

class AppRoot;

class Numbers {
public:
    explicit Numbers(AppRoot&);
    // Binds the entry actions of "Scene_1" and the clip classes of this activity.
    void install();

    // Used by the other activities' rewards.
    void add_star_burst(Point at);  // a new GroupStars on top of the screen
    void drop_gift();               // a new Container on top at (65, 0) in `container`, with a bouncing gift

private:
    AppRoot& m_root;
};

}
