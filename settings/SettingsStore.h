// The local store that the numeral style and the grown-ups' choices share: read anew on every home entry, saved
// whole after every change. The map is this class's alone; the settings service asks it for what it holds.
#pragma once

#include "engine/Result.h"
#include "platform/Store.h"
#include "settings/Choices.h"

#include <string>

namespace sc::app {

class AppRoot;

class SettingsStore {
public:
    SettingsStore(AppRoot&, std::string name);

    // Reads the store; one that cannot be read is taken as empty, and the error says why. A store without a
    // numeral style gets the Arabic-Indic one, which the next save writes.
    ErrorOr load();

    // The numeral style: "Arabic" is the Arabic-Indic one, anything else the Western digits.
    bool arabic_numerals() const;
    // The style as stored ("Arabic", "English"), or "-" before the first load.
    std::string numeral_style() const;
    ErrorOr set_arabic_numerals(bool);

    GrownUpChoices choices() const { return read_choices(m_data); }
    ErrorOr set_choices(GrownUpChoices const&);

private:
    ErrorOr save();

    AppRoot& m_root;
    std::string m_name;
    StoreData m_data;
};

}
