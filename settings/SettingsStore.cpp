// The shared store of the numeral style and the grown-ups' choices: loading, the style's key, saving.
#include "settings/SettingsStore.h"
#include "spine/AppRoot.h"

namespace sc::app {

namespace {

// Works on a map held in memory: load() replaces it, the setters edit it and pass the whole map to
// the platform's store, and the getters read memory alone, so load() has to come first.
constexpr char const* style_key = "ArEn";

}

SettingsStore::SettingsStore(AppRoot& root, std::string name)
    : m_root(root)
    , m_name(std::move(name))
{
}

ErrorOr SettingsStore::load()
{
    auto loaded = m_root.platform().store.load(m_name);
    ErrorOr result = Empty {};
    if (loaded.is_error()) {
        result = Error { loaded.error() };
        // Entries from an earlier load must not survive a failed read.
        m_data.clear();
    } else {
        m_data = loaded.release_value();
    }
    // operator[] adds a missing key as an empty string, so one test covers both absent and empty.
    auto& style = m_data[style_key];
    if (style.empty())
        style = "Arabic";
    return result;
}

bool SettingsStore::arabic_numerals() const
{
    auto it = m_data.find(style_key);
    return it != m_data.end() && it->second == "Arabic";
}

std::string SettingsStore::numeral_style() const
{
    auto it = m_data.find(style_key);
    return it == m_data.end() ? std::string("-") : it->second;
}

ErrorOr SettingsStore::set_arabic_numerals(bool arabic)
{
    // Memory changes before the save, so the new style holds here even when the save returns an
    // error.
    m_data[style_key] = arabic ? "Arabic" : "English";
    return save();
}

ErrorOr SettingsStore::set_choices(GrownUpChoices const& choices)
{
    write_choices(choices, m_data);
    return save();
}

ErrorOr SettingsStore::save() { return m_root.platform().store.save(m_name, m_data); }

}
