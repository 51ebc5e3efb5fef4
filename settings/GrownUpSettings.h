// The grown-ups' settings behind the gate, opened from the gear on the home screen: sound effects, voices,
// volume, the interface language, the play time, the gate itself, the calm mode, the switch scan and full screen.
// The service owns the local store they share with the numeral style, and the progress page and the resting
// screen that its choices lead to. The panel is laid out for the interface language (right to left in Arabic).
#pragma once

#include "gate/Gate.h"
#include "numerals/NumeralStyle.h"
#include "settings/Choices.h"
#include "settings/ProgressPage.h"
#include "settings/RestTime.h"
#include "settings/SettingsStore.h"
#include "spine/AppRoot.h"

#include <functional>
#include <optional>

namespace sc::app {

class GrownUpSettings final : public Module {
public:
    GrownUpSettings(AppRoot&, NumeralStyle&, Gate&);
    void install(AppRoot&) override;

    // On every home entry: the store read anew, its numeral style and choices applied to the style, the cues, the
    // gate and the host.
    void read_store();
    // The child switched the numeral style: kept in the store at once (a refusal is noted for the panel).
    void keep_numeral_style(bool arabic);
    // The gear: the panel, once a grown-up passed the gate.
    void open();
    void close();
    bool showing() const { return m_panel != nullptr; }
    bool resting() const { return m_rest.showing(); }
    // The back key: the progress page's question, the page, then the panel.
    void back();

private:
    void apply();
    void change(std::function<void(GrownUpChoices&)>);
    // A change the store refused (the style or a setting): the panel says so, once, the next time it shows.
    void note_unsaved();
    void show_choices();
    void show_panel();

    AppRoot& m_root;
    NumeralStyle& m_style;
    Gate& m_gate;
    SettingsStore m_store;
    GrownUpChoices m_choices;
    // What the app last asked of the host, so a home entry does not undo the host's own later choice.
    std::optional<bool> m_asked_fullscreen;
    ObjectRef m_panel;
    bool m_unsaved { false };
    ProgressPage m_progress;
    RestTime m_rest;
};

}
