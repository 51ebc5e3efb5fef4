// The grown-ups' settings: their keys in the store, the panel's switches and the volume's steps.
#include "shell/GrownUpSettings.h"
#include "engine/Clip.h"

#include <algorithm>
#include <charconv>

namespace sc::app {

namespace {

constexpr char const* key_effects = "Sounds";
constexpr char const* key_voices = "Voices";
constexpr char const* key_volume = "Volume";
constexpr char const* key_fullscreen = "FullScreen";
constexpr char const* key_gate = "Gate";
constexpr char const* key_language = "Language";
constexpr char const* key_play_time = "PlayTime";
constexpr int play_time_choices[] = { 0, 10, 20, 30 };
constexpr char const* key_calm = "Calm";
constexpr char const* key_scan = "Scan";
// The switch scan's steps in the store, in seconds.
constexpr int scan_choices[] = { 1, 2, 3 };
constexpr char const* on = "on";
constexpr char const* off = "off";

constexpr char const* panel_symbol = "st_Settings";
constexpr char const* panel_name = "grownUpsSettings";

std::optional<bool> switch_value(std::map<std::string, std::string> const& store, char const* key)
{
    auto it = store.find(key);
    if (it == store.end())
        return std::nullopt;
    if (it->second == on)
        return true;
    if (it->second == off)
        return false;
    return std::nullopt;
}

std::optional<int> volume_value(std::map<std::string, std::string> const& store)
{
    auto it = store.find(key_volume);
    if (it == store.end())
        return std::nullopt;
    auto const& text = it->second;
    int v = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < 0 || v > SoundLevels::max_volume)
        return std::nullopt;
    return v;
}

char const* switch_text(bool value) { return value ? on : off; }

// The interface language in the store: "numerals" (follows the numeral style), "ar" or "en".
struct LanguageName {
    InterfaceLanguage language;
    char const* stored;
    char const* button;
};
constexpr LanguageName language_names[] = {
    { InterfaceLanguage::AsNumerals, "numerals", "set_language_numerals" },
    { InterfaceLanguage::Arabic, "ar", "set_language_ar" },
    { InterfaceLanguage::English, "en", "set_language_en" },
};

std::optional<InterfaceLanguage> language_value(std::map<std::string, std::string> const& store)
{
    auto it = store.find(key_language);
    if (it == store.end())
        return std::nullopt;
    for (auto const& name : language_names)
        if (it->second == name.stored)
            return name.language;
    return std::nullopt;
}

// The play time in the store: "10", "20" or "30" minutes; no key (or anything else) is no limit.
int play_time_value(std::map<std::string, std::string> const& store)
{
    auto it = store.find(key_play_time);
    if (it == store.end())
        return 0;
    for (int minutes : play_time_choices)
        if (minutes && it->second == std::to_string(minutes))
            return minutes;
    return 0;
}

// The scan step in the store: "1", "2" or "3" seconds; no key (or anything else) is no scan.
int scan_value(std::map<std::string, std::string> const& store)
{
    auto it = store.find(key_scan);
    if (it == store.end())
        return 0;
    for (int seconds : scan_choices)
        if (it->second == std::to_string(seconds))
            return seconds * 1000;
    return 0;
}

std::string play_time_button(int minutes) { return minutes ? "set_play_" + std::to_string(minutes) : std::string("set_play_off"); }

// The calm mode's two choices.
struct CalmName {
    bool calm;
    char const* button;
};
constexpr CalmName calm_names[] = { { false, "set_calm_off" }, { true, "set_calm_on" } };

// The scan's choices: none, then a step of 1, 2 or 3 seconds.
constexpr int scan_buttons[] = { 0, 1, 2, 3 };
std::string scan_button(int seconds) { return seconds ? "set_scan_" + std::to_string(seconds) : std::string("set_scan_off"); }

char const* language_text(InterfaceLanguage language)
{
    for (auto const& name : language_names)
        if (name.language == language)
            return name.stored;
    return language_names[0].stored;
}

// Switches show frame 1 when on, frame 2 when off.
int switch_frame(bool value) { return value ? 1 : 2; }

}

GrownUpChoices read_choices(std::map<std::string, std::string> const& store)
{
    GrownUpChoices c;
    c.sound.effects = switch_value(store, key_effects).value_or(c.sound.effects);
    c.sound.voices = switch_value(store, key_voices).value_or(c.sound.voices);
    c.sound.volume = volume_value(store).value_or(c.sound.volume);
    c.fullscreen = switch_value(store, key_fullscreen);
    c.gate = switch_value(store, key_gate).value_or(c.gate);
    c.language = language_value(store).value_or(c.language);
    c.play_minutes = play_time_value(store);
    c.access.calm = switch_value(store, key_calm).value_or(false);
    c.access.scan_ms = scan_value(store);
    return c;
}

void write_choices(GrownUpChoices const& c, std::map<std::string, std::string>& store)
{
    store[key_effects] = switch_text(c.sound.effects);
    store[key_voices] = switch_text(c.sound.voices);
    store[key_volume] = std::to_string(c.sound.volume);
    if (c.fullscreen)
        store[key_fullscreen] = switch_text(*c.fullscreen);
    store[key_gate] = switch_text(c.gate);
    // The default (as the numerals) is the absence of a choice, as in a store from before the choice existed.
    if (c.language == InterfaceLanguage::AsNumerals)
        store.erase(key_language);
    else
        store[key_language] = language_text(c.language);
    // No limit, the default, is no key, as in a store from before the choice existed.
    if (c.play_minutes)
        store[key_play_time] = std::to_string(c.play_minutes);
    else
        store.erase(key_play_time);
    // The calm mode and the scan are off by default, and off is no key.
    if (c.access.calm)
        store[key_calm] = on;
    else
        store.erase(key_calm);
    if (c.access.scan_ms)
        store[key_scan] = std::to_string(c.access.scan_ms / 1000);
    else
        store.erase(key_scan);
}

GrownUpSettings::GrownUpSettings(AppRoot& root, NumeralStyle& style, Gate& gate, std::map<std::string, std::string>& store,
    std::string store_name)
    : m_root(root)
    , m_style(style)
    , m_gate(gate)
    , m_store(store)
    , m_store_name(std::move(store_name))
    , m_progress(root, style)
    , m_rest(root, gate)
{
}

void GrownUpSettings::install(AppRoot& root)
{
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    auto& fields = root.fields();
    fields.add_reader("settings_showing", [this, flag] { return flag(showing()); });
    fields.add_reader("settings_effects", [this, flag] { return flag(m_choices.sound.effects); });
    fields.add_reader("settings_voices", [this, flag] { return flag(m_choices.sound.voices); });
    fields.add_reader("settings_volume", [this] { return std::to_string(m_choices.sound.volume); });
    fields.add_reader("settings_fullscreen", [this] {
        return m_choices.fullscreen ? std::string(*m_choices.fullscreen ? "true" : "false") : std::string("-");
    });
    fields.add_reader("settings_gate", [this, flag] { return flag(m_choices.gate); });
    m_progress.install(root);
    m_rest.install(root);
    m_rest.set_grown_up_busy([this] { return showing() || m_gate.showing(); });
    fields.add_reader("settings_play_minutes", [this] { return std::to_string(m_choices.play_minutes); });
    fields.add_reader("settings_calm", [this, flag] { return flag(m_choices.access.calm); });
    fields.add_reader("settings_scan_ms", [this] { return std::to_string(m_choices.access.scan_ms); });
    fields.add_reader("settings_language", [this] { return std::string(language_text(m_choices.language)); });
    // Whether the host can do full screen (the panel shows its row only then), and whether a refused change waits
    // to be shown.
    fields.add_reader("settings_fullscreen_row", [this, flag] { return flag(m_root.platform().app_control.can_fullscreen()); });
    fields.add_reader("settings_not_saved", [this, flag] { return flag(m_unsaved); });
}

void GrownUpSettings::read_store()
{
    m_choices = read_choices(m_store);
    apply();
}

void GrownUpSettings::apply()
{
    m_root.cues().set_levels(m_choices.sound);
    m_gate.set_setting_on(m_choices.gate);
    m_style.set_interface_language(m_choices.language);
    m_rest.set_minutes(m_choices.play_minutes);
    m_root.set_access(m_choices.access);
    if (m_choices.fullscreen && m_choices.fullscreen != m_asked_fullscreen) {
        m_asked_fullscreen = m_choices.fullscreen;
        m_root.platform().app_control.set_fullscreen(*m_choices.fullscreen ? Fullscreen::On : Fullscreen::Off);
    }
}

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
    auto on_click = [&panel](char const* name, std::function<void()> fn) {
        require_child(panel, name).add_listener(EventType::Click, name, [fn = std::move(fn)](Event&) { fn(); });
    };
    on_click("set_effects", [this] { change([](GrownUpChoices& c) { c.sound.effects = !c.sound.effects; }); });
    on_click("set_voices", [this] { change([](GrownUpChoices& c) { c.sound.voices = !c.sound.voices; }); });
    on_click("set_volume_down", [this] { change([](GrownUpChoices& c) { c.sound.volume = std::max(0, c.sound.volume - 1); }); });
    on_click("set_volume_up", [this] {
        change([](GrownUpChoices& c) { c.sound.volume = std::min(SoundLevels::max_volume, c.sound.volume + 1); });
    });
    on_click("set_fullscreen", [this] { change([](GrownUpChoices& c) { c.fullscreen = !c.fullscreen.value_or(false); }); });
    on_click("set_gate", [this] { change([](GrownUpChoices& c) { c.gate = !c.gate; }); });
    for (auto const& name : language_names)
        on_click(name.button, [this, language = name.language] { change([language](GrownUpChoices& c) { c.language = language; }); });
    for (int minutes : play_time_choices)
        require_child(panel, play_time_button(minutes)).add_listener(EventType::Click, "set_play_time", [this, minutes](Event&) {
            change([minutes](GrownUpChoices& c) { c.play_minutes = minutes; });
        });
    for (auto const& name : calm_names)
        on_click(name.button, [this, calm = name.calm] { change([calm](GrownUpChoices& c) { c.access.calm = calm; }); });
    for (int seconds : scan_buttons)
        require_child(panel, scan_button(seconds)).add_listener(EventType::Click, "set_scan", [this, seconds](Event&) {
            change([seconds](GrownUpChoices& c) { c.access.scan_ms = seconds * 1000; });
        });
    on_click("set_close", [this] { close(); });
    on_click("set_progress", [this] {
        m_progress.open();
        m_root.cues().sound_double_down_click();
    });
    show_choices();
}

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
    m_progress.close();
    remove_if_shown(m_panel.get());
    m_panel.reset();
}

void GrownUpSettings::change(std::function<void(GrownUpChoices&)> edit)
{
    bool was_right_to_left = m_style.right_to_left();
    edit(m_choices);
    write_choices(m_choices, m_store);
    if (auto saved = m_root.platform().store.save(m_store_name, m_store); saved.is_error()) {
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
    require_clip(panel, "set_volume_level").go_to(1 + c.sound.volume, Playback::Stop);
    for (auto const& name : language_names)
        require_clip(panel, name.button).go_to(name.language == c.language ? 1 : 2, Playback::Stop);
    for (int minutes : play_time_choices)
        require_clip(panel, play_time_button(minutes)).go_to(minutes == c.play_minutes ? 1 : 2, Playback::Stop);
    for (auto const& name : calm_names)
        require_clip(panel, name.button).go_to(name.calm == c.access.calm ? 1 : 2, Playback::Stop);
    for (int seconds : scan_buttons)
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
