// The writing board of "Scene_6" (Arabic-Indic numerals) and "Scene_7" (Western digits).
#pragma once

namespace sc::app {

class AppRoot;

class Writing {
public:
    explicit Writing(AppRoot&);
    void install();
    // The home screen's set-up of the scratch-reveal state.
    void set_up_scratch_reveal();

private:
    AppRoot& m_root;
};

}
