// The grown-ups' settings behind the gate, opened from the gear on the home screen: sound effects, voices,
// volume, the interface language, the play time, the gate itself, the calm mode, the switch scan and full screen.
// They live in the local store next to the numeral style. The panel is laid out for the interface language (right to left in Arabic).
#pragma once

#include "gate/Gate.h"
#include "numerals/NumeralStyle.h"
#include "shell/ProgressPage.h"
#include "shell/RestTime.h"
#include "spine/AppRoot.h"

#include <map>
#include <optional>
#include <string>

namespace sc::app {

struct GrownUpChoices {
    SoundLevels sound;
    // None: the store has no choice, and the host keeps its own.
    std::optional<bool> fullscreen;
    bool gate { true };
    InterfaceLanguage language { InterfaceLanguage::AsNumerals };
    // The soft end of play, in minutes (0: no limit).
    int play_minutes { 0 };
    // The calm mode and the switch scan.
    Access access;
};

// The choices a store holds; a missing or unreadable value gives its default.
GrownUpChoices read_choices(std::map<std::string, std::string> const& store);
// Writes the choices into a store's map beside what else it holds.
void write_choices(GrownUpChoices const&, std::map<std::string, std::string>& store);

class GrownUpSettings {
public:
    // `store` is the open store, saved whole under `store_name` after every change.
    GrownUpSettings(AppRoot&, NumeralStyle&, Gate&, std::map<std::string, std::string>& store, std::string store_name);
    void install(AppRoot&);

    // On every home entry: the choices of the store, applied to the cues, the gate and the host.
    void read_store();
    // The gear: the panel, once a grown-up passed the gate.
    void open();
    void close();
    bool showing() const { return m_panel != nullptr; }
    // A change the store refused (the style or a setting): the panel says so, once, the next time it shows.
    void note_unsaved();
    bool resting() const { return m_rest.showing(); }
    // The back key: the progress page's question, the page, then the panel.
    void back();

private:
    void apply();
    void change(std::function<void(GrownUpChoices&)>);
    void show_choices();
    void show_panel();

    AppRoot& m_root;
    NumeralStyle& m_style;
    Gate& m_gate;
    std::map<std::string, std::string>& m_store;
    std::string m_store_name;
    GrownUpChoices m_choices;
    // What the app last asked of the host, so a home entry does not undo the host's own later choice.
    std::optional<bool> m_asked_fullscreen;
    ObjectRef m_panel;
    bool m_unsaved { false };
    ProgressPage m_progress;
    RestTime m_rest;
};

}
