// shapes/Shapes.h: the three shapes of Scene_Shapes go away when tapped; back returns to menu 2.
#pragma once

#include "adverts/Adverts.h"
#include "spine/AppRoot.h"

#include <string>

namespace sc::app {

class Shapes final : public Module {
public:
    Shapes(AppRoot&, Adverts&);
    void install(AppRoot&) override;

    int shapes_tapped { 0 };
    int shapes_cleared { 0 }; // screens on which every shape was tapped away

private:
    void entry();
    void tap_shape(std::string const& name);

    AppRoot& m_root;
    Adverts& m_adverts;
    int m_left { 0 };
};

}
