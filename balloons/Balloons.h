// balloons/Balloons.h: the balloons of Scene_Balloons pop when tapped; back returns to menu 2.
#pragma once

#include "adverts/Adverts.h"
#include "spine/AppRoot.h"

namespace sc::app {

class Balloons final : public Module {
public:
    Balloons(AppRoot&, Adverts&);
    void install(AppRoot&) override;

    int balloons_popped { 0 };

private:
    void entry();

    AppRoot& m_root;
    Adverts& m_adverts;
};

}
