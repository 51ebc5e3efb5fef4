// The grown-ups' settings: the panel's switches and choices, the volume's steps, and what a choice changes.
#include "settings/GrownUpSettings.h"
#include "engine/Clip.h"

#include <algorithm>

namespace sc::app {

namespace {

// Holds one set of choices in memory and pushes it outwards to the store, the cues, the gate, the
// numeral style, the resting time and the host. Each switch on the panel goes through change(),
// which edits m_choices, saves them, applies them and redraws the panel. read_store() fills the
// same m_choices from the store and applies them without saving. The panel keeps no state of its
// own beyond the frames of its clips, so show_choices() can redraw it from m_choices at any
// moment. m_panel doubles as the sign that the panel is showing.
constexpr char const* store_name = "Rapor0";
constexpr char const* panel_symbol = "st_Settings";
constexpr char const* panel_name = "grownUpsSettings";

// Both show_panel() and show_choices() go through this table, so a button listed here gets its
// listener and its mark together. Each name must exist in the panel, as it is looked up with
// require_child and require_clip.
constexpr struct {
    InterfaceLanguage language;
    char const* button;
} language_buttons[] = {
    { InterfaceLanguage::AsNumerals, "set_language_numerals" },
    { InterfaceLanguage::Arabic, "set_language_ar" },
    { InterfaceLanguage::English, "set_language_en" },
};

// 0 minutes gives "set_play_off" and 10 gives "set_play_10", so a new entry in play_time_choices
// needs a button of the matching name in the panel's art.
std::string play_time_button(int minutes) { return minutes ? "set_play_" + std::to_string(minutes) : std::string("set_play_off"); }

// The calm mode's two choices.
constexpr struct {
    bool calm;
    char const* button;
} calm_buttons[] = { { false, "set_calm_off" }, { true, "set_calm_on" } };

// Takes seconds as scan_choices lists them, not the milliseconds kept in Access: 2 gives
// "set_scan_2".
std::string scan_button(int seconds) { return seconds ? "set_scan_" + std::to_string(seconds) : std::string("set_scan_off"); }

// Switches show frame 1 when on, frame 2 when off.
int switch_frame(bool value) { return value ? 1 : 2; }

}

// The gate handed to m_rest is the same one that guards the panel, and m_progress reads the same
// style that the panel's language choice changes.
GrownUpSettings::GrownUpSettings(AppRoot& root, NumeralStyle& style, Gate& gate)
    : m_root(root)
    , m_style(style)
    , m_gate(gate)
    , m_store(root, store_name)
    , m_progress(root, style)
    , m_rest(root, gate)
{
}

// The readers capture this and look at the members when they are asked, so they give the values of
// that moment and need this object to stay alive.
void GrownUpSettings::install(AppRoot& root)
{
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    auto& fields = root.fields();
    fields.add_reader("settings_showing", [this, flag] { return flag(showing()); });
    fields.add_reader("settings_effects", [this, flag] { return flag(m_choices.sound.effects); });
    fields.add_reader("settings_voices", [this, flag] { return flag(m_choices.sound.voices); });
    fields.add_reader("settings_volume", [this] { return std::to_string(m_choices.sound.volume); });
    // Three answers: "true", "false", or "-" while no choice has been made and the host keeps its
    // own.
    fields.add_reader("settings_fullscreen", [this] {
        return m_choices.fullscreen ? std::string(*m_choices.fullscreen ? "true" : "false") : std::string("-");
    });
    fields.add_reader("settings_gate", [this, flag] { return flag(m_choices.gate); });
    m_progress.install(root);
    m_rest.install(root);
    // The gate counts as busy too, so the resting screen does not come up while a grown-up is
    // still answering it. The played time goes on counting meanwhile; only the screen is held
    // back.
    m_rest.set_grown_up_busy([this] { return showing() || m_gate.showing(); });
    fields.add_reader("settings_play_minutes", [this] { return std::to_string(m_choices.play_minutes); });
    fields.add_reader("settings_calm", [this, flag] { return flag(m_choices.access.calm); });
    fields.add_reader("settings_scan_ms", [this] { return std::to_string(m_choices.access.scan_ms); });
    fields.add_reader("settings_language", [this] { return std::string(language_text(m_choices.language)); });
    // Whether the host can do full screen (the panel shows its row only then), and whether a refused change waits
    // to be shown.
    fields.add_reader("settings_fullscreen_row", [this, flag] { return flag(m_root.platform().app_control.can_fullscreen()); });
    fields.add_reader("settings_not_saved", [this, flag] { return flag(m_unsaved); });
    // The numeral style as the store holds it.
    fields.add_reader("MySoAll_En_OR_Ar", [this] { return m_store.numeral_style(); });
}

// A failed load is only logged: the style and the choices are then taken from whatever m_store
// holds, and applied all the same.
void GrownUpSettings::read_store()
{
    if (auto loaded = m_store.load(); loaded.is_error())
        m_root.debug("the numeral style could not be read: " + loaded.error());
    m_style.set_arabic(m_store.arabic_numerals());
    m_choices = m_store.choices();
    apply();
}

// Only stores the style; showing the numerals is not done here. A refusal sets the note, which
// appears at once on an open panel or else when the panel next opens.
void GrownUpSettings::keep_numeral_style(bool arabic)
{
    if (auto saved = m_store.set_arabic_numerals(arabic); saved.is_error()) {
        m_root.debug("the numeral style could not be saved: " + saved.error());
        note_unsaved();
    }
}

// Hands over all the choices whichever one changed, so it may run again with the same values.
// RestTime ignores an unchanged number of minutes, which keeps a home entry or another switch from
// starting the play time again.
void GrownUpSettings::apply()
{
    m_root.cues().set_levels(m_choices.sound);
    m_gate.set_setting_on(m_choices.gate);
    m_style.set_interface_language(m_choices.language);
    m_rest.set_minutes(m_choices.play_minutes);
    m_root.set_access(m_choices.access);
    // An empty m_asked_fullscreen equals neither on nor off, so the first choice found goes to the
    // host; after that only a different one does.
    if (m_choices.fullscreen && m_choices.fullscreen != m_asked_fullscreen) {
        m_asked_fullscreen = m_choices.fullscreen;
        m_root.platform().app_control.set_fullscreen(*m_choices.fullscreen ? Fullscreen::On : Fullscreen::Off);
    }
}

// Without this check a second press would overwrite m_panel, and close() could no longer reach the
// first panel to remove it.
void GrownUpSettings::open()
{
    if (showing())
        return;
    m_gate.ask([this] { show_panel(); });
}

void GrownUpSettings::show_panel()
{
    m_panel = m_root.create(panel_symbol);
    m_panel->set_name(panel_name);
    auto size = m_root.context().stage.size();
    m_root.add_on_top(m_panel, { size.width / 2.0, size.height / 2.0 });
    // The language's frame first: each frame has switches of its own, which the listeners go on.
    m_style.show_language(*m_panel);
    auto& panel = static_cast<Container&>(*m_panel);
    // The reference to the panel serves only while the listeners are being added. The listeners
    // themselves keep just fn, so they hold no reference to this local.
    auto on_click = [&panel](char const* name, std::function<void()> fn) {
        require_child(panel, name).add_listener(EventType::Click, name, [fn = std::move(fn)](Event&) { fn(); });
    };
    on_click("set_effects", [this] { change([](GrownUpChoices& c) { c.sound.effects = !c.sound.effects; }); });
    on_click("set_voices", [this] { change([](GrownUpChoices& c) { c.sound.voices = !c.sound.voices; }); });
    on_click("set_volume_down", [this] { change([](GrownUpChoices& c) { c.sound.volume = std::max(0, c.sound.volume - 1); }); });
    on_click("set_volume_up", [this] {
        change([](GrownUpChoices& c) { c.sound.volume = std::min(SoundLevels::max_volume, c.sound.volume + 1); });
    });
    // With no choice yet the switch shows off, so the first press turns full screen on.
    on_click("set_fullscreen", [this] { change([](GrownUpChoices& c) { c.fullscreen = !c.fullscreen.value_or(false); }); });
    on_click("set_gate", [this] { change([](GrownUpChoices& c) { c.gate = !c.gate; }); });
    // The language is copied into the listener, since the loop's variable is gone by the time of a
    // click.
    for (auto const& name : language_buttons)
        on_click(name.button, [this, language = name.language] { change([language](GrownUpChoices& c) { c.language = language; }); });
    for (int minutes : play_time_choices)
        require_child(panel, play_time_button(minutes)).add_listener(EventType::Click, "set_play_time", [this, minutes](Event&) {
            change([minutes](GrownUpChoices& c) { c.play_minutes = minutes; });
        });
    for (auto const& name : calm_buttons)
        on_click(name.button, [this, calm = name.calm] { change([calm](GrownUpChoices& c) { c.access.calm = calm; }); });
    for (int seconds : scan_choices)
        require_child(panel, scan_button(seconds)).add_listener(EventType::Click, "set_scan", [this, seconds](Event&) {
            // The step is kept in milliseconds: the button for 2 seconds stores 2000, and the one
            // for 0 turns the scan off.
            change([seconds](GrownUpChoices& c) { c.access.scan_ms = seconds * 1000; });
        });
    on_click("set_close", [this] { close(); });
    on_click("set_progress", [this] {
        m_progress.open();
        m_root.cues().sound_double_down_click();
    });
    show_choices();
}

// Goes one layer at a time: the progress page lies over the panel and handles its own question
// first.
void GrownUpSettings::back()
{
    if (m_progress.showing())
        m_progress.back();
    else
        close();
}

void GrownUpSettings::close()
{
    // The note about a refused change has been seen once the panel that showed it closes.
    if (m_panel)
        m_unsaved = false;
    // The progress page was opened from this panel, so it must not stay behind on the stage
    // without it.
    m_progress.close();
    remove_if_shown(m_panel.get());
    m_panel.reset();
}

// The edit stays in m_choices even when the store refuses it, and is still applied, so the switch
// works for now although it was not kept.
void GrownUpSettings::change(std::function<void(GrownUpChoices&)> edit)
{
    // Must be read before apply(), which gives the style the new language; afterwards the old
    // direction could not be compared.
    bool was_right_to_left = m_style.right_to_left();
    edit(m_choices);
    if (auto saved = m_store.set_choices(m_choices); saved.is_error()) {
        m_root.debug("the settings could not be saved: " + saved.error());
        m_unsaved = true;
    }
    apply();
    if (m_style.right_to_left() != was_right_to_left && m_panel) {
        // The panel turns to the new language's reading direction, as if opened anew (the gate stays passed).
        close();
        show_panel();
    }
    show_choices();
    // The click of a switch, at the new volume: a grown-up hears what the child will hear.
    m_root.cues().sound_double_down_click();
}

// Does nothing without a panel, so callers need not check. In a group of buttons the chosen one
// goes to frame 1 and the others to frame 2.
void GrownUpSettings::show_choices()
{
    if (!m_panel)
        return;
    auto& panel = static_cast<Container&>(*m_panel);
    auto const& c = m_choices;
    require_clip(panel, "set_effects").go_to(switch_frame(c.sound.effects), Playback::Stop);
    require_clip(panel, "set_voices").go_to(switch_frame(c.sound.voices), Playback::Stop);
    require_clip(panel, "set_fullscreen").go_to(switch_frame(c.fullscreen.value_or(false)), Playback::Stop);
    require_clip(panel, "set_gate").go_to(switch_frame(c.gate), Playback::Stop);
    // Frames count from 1 and the volume from 0: silence is frame 1, volume 3 is frame 4.
    require_clip(panel, "set_volume_level").go_to(1 + c.sound.volume, Playback::Stop);
    for (auto const& name : language_buttons)
        require_clip(panel, name.button).go_to(name.language == c.language ? 1 : 2, Playback::Stop);
    for (int minutes : play_time_choices)
        require_clip(panel, play_time_button(minutes)).go_to(minutes == c.play_minutes ? 1 : 2, Playback::Stop);
    for (auto const& name : calm_buttons)
        require_clip(panel, name.button).go_to(name.calm == c.access.calm ? 1 : 2, Playback::Stop);
    // Compared in milliseconds: with scan_ms at 2000 the button for 2 is marked, and with 0 the
    // "off" button.
    for (int seconds : scan_choices)
        require_clip(panel, scan_button(seconds)).go_to(seconds * 1000 == c.access.scan_ms ? 1 : 2, Playback::Stop);
    // A host that has no full screen (a browser that keeps pages in their tab) shows no switch for it.
    bool fullscreen_row = m_root.platform().app_control.can_fullscreen();
    for (char const* name : { "set_fullscreen", "set_fullscreen_icon", "set_fullscreen_caption", "set_fullscreen_row" })
        require_child(panel, name).set_visible(fullscreen_row);
    require_child(panel, "set_not_saved").set_visible(m_unsaved);
}

void GrownUpSettings::note_unsaved()
{
    m_unsaved = true;
    show_choices();
}

}
