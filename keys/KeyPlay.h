// Playing with keys and with one switch: the focus ring on every screen, its rows read in the interface language's
// direction, and the scan step that the grown-ups set.
#pragma once

#include "engine/Focus.h"
#include "numerals/NumeralStyle.h"
#include "spine/AppRoot.h"

namespace sc::app {

class KeyPlay final : public Module {
public:
    KeyPlay(AppRoot&, NumeralStyle&);
    void install(AppRoot&) override;

    Focus& focus() { return m_focus; }

private:
    // A driver path to the object: its names (its class where it has none) from below the root down.
    static std::string path_of(DisplayObject const*);

    AppRoot& m_root;
    NumeralStyle& m_style;
    Focus m_focus;
};

}
