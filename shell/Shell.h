// The app's shell: the start-up frame, the home screen with the numeral-style toggle and the grown-ups' gear,
// both menus, the exit panel's openers and the back and menu keys.
#pragma once

#include "adverts/Adverts.h"
#include "gate/Gate.h"
#include "numerals/NumeralStyle.h"
#include "shell/GrownUpSettings.h"
#include "spine/AppRoot.h"

#include <map>
#include <string>

namespace sc::app {

class Shell final : public Module {
public:
    Shell(AppRoot&, NumeralStyle&, Adverts&, Gate&);
    // Binds the entry actions of the start-up frame, the home screen and both menus, and the exit panel.
    void install(AppRoot&) override;

    // The home screen.
    void fl_MouseClickHandler_2();
    void fl_MAin1();
    void fl_MAin2();
    // Opens the exit panel over the screen; the back and menu keys open it on frames labelled "EXitPanel".
    void fl_CloseWindow();
    void onKeyDown1(Event&);

    // The open store "Rapor0": the numeral style and the grown-ups' settings.
    std::map<std::string, std::string> MySoAll_En_OR_Ar;

private:
    void start_up();
    void home_entry();
    void menu1_entry();
    void menu2_entry();
    void show_home_style();
    // A menu button's jump, then the click cue.
    void open(std::string const& scene, Playback);

    AppRoot& m_root;
    NumeralStyle& m_style;
    Adverts& m_adverts;
    Gate& m_gate;
    GrownUpSettings m_grown_ups;
};

}
