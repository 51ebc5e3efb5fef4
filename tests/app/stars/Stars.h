// A tiny activity (tests/app/ModuleTest.cpp): the star of Scene_Stars counts its taps; back returns to menu 1.
#pragma once

#include "adverts/Adverts.h"
#include "spine/AppRoot.h"

namespace sc::app {

class Stars final : public Module {
public:
    Stars(AppRoot&, Adverts&);
    void install(AppRoot&) override;

    int stars_tapped { 0 };

private:
    void entry();

    AppRoot& m_root;
    Adverts& m_adverts;
};

}
