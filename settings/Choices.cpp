// The grown-ups' choices in the store: their keys, their values and the defaults of what is missing or unreadable.
#include "settings/Choices.h"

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
constexpr char const* key_calm = "Calm";
constexpr char const* key_scan = "Scan";
constexpr char const* on = "on";
constexpr char const* off = "off";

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

struct LanguageName {
    InterfaceLanguage language;
    char const* stored;
};
constexpr LanguageName language_names[] = {
    { InterfaceLanguage::AsNumerals, "numerals" },
    { InterfaceLanguage::Arabic, "ar" },
    { InterfaceLanguage::English, "en" },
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

// A whole number of the choices other than 0, written as it is; no key (or anything else) is 0.
int chosen_value(std::map<std::string, std::string> const& store, char const* key, auto const& choices)
{
    auto it = store.find(key);
    if (it == store.end())
        return 0;
    for (int value : choices)
        if (value && it->second == std::to_string(value))
            return value;
    return 0;
}

}

char const* language_text(InterfaceLanguage language)
{
    for (auto const& name : language_names)
        if (name.language == language)
            return name.stored;
    return language_names[0].stored;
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
    // The play time in minutes ("10", "20", "30"), the scan's step in seconds ("1", "2", "3").
    c.play_minutes = chosen_value(store, key_play_time, play_time_choices);
    c.access.calm = switch_value(store, key_calm).value_or(false);
    c.access.scan_ms = chosen_value(store, key_scan, scan_choices) * 1000;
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

}
