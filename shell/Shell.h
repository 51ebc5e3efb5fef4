// The app's shell: the start-up frame, the home screen with the numeral-style toggle and the grown-ups' gear,
// both menus (their buttons are the entries the activities declare in the content), the exit panel's openers and
// the back and menu keys. The grown-ups' settings service keeps the numeral style; the exit panel service makes the
// panels the shell opens.
#pragma once

#include "adverts/Adverts.h"
#include "gate/Gate.h"
#include "numerals/NumeralStyle.h"
#include "settings/GrownUpSettings.h"
#include "spine/AppRoot.h"

#include <string>
#include <vector>

namespace sc::app {

class Shell final : public Module {
public:
    Shell(AppRoot&, NumeralStyle&, Adverts&, Gate&, GrownUpSettings&);
    // Binds the entry actions of the start-up frame, the home screen and both menus.
    void install(AppRoot&) override;

    // The home screen.
    void fl_MouseClickHandler_2();
    void fl_MAin1();
    void fl_MAin2();
    // Opens the exit panel over the screen; the back and menu keys open it on frames labelled "EXitPanel".
    void fl_CloseWindow();
    void onKeyDown1(Event&);

private:
    // A button of a menu, as the content declares it (the table "menu_entries"): it opens local frame 1 of
    // its activity's scene in the numeral style in use.
    struct MenuButton {
        std::string button;
        std::string handler;
        std::string arabic_scene;
        std::string western_scene;
        Playback playback { Playback::Play };
    };
    // A menu screen (the table "menus") and its buttons, left to right.
    struct MenuScreen {
        std::string scene;
        std::string back_handler;
        bool close { false };
        std::vector<MenuButton> buttons;
    };

    void start_up();
    void home_entry();
    void read_menus();
    void menu_entry(MenuScreen const&);
    void show_home_style();
    // A jump of the home screen or a back button, then the click cue.
    void open(std::string const& scene, Playback);
    // A menu button's jump, the check that the activity's entry did its part, then the click cue.
    void open_activity(MenuButton const&);

    AppRoot& m_root;
    NumeralStyle& m_style;
    Adverts& m_adverts;
    Gate& m_gate;
    GrownUpSettings& m_grown_ups;
    std::vector<MenuScreen> m_menus;
};

}
