// The grown-ups' choices and how the local store holds them: a key each, read back with its default where the key
// is missing or its value is none of the choices.
#pragma once

#include "numerals/NumeralStyle.h"
#include "spine/Access.h"
#include "spine/Cues.h"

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

// What the panel offers: the play time in minutes (0: no limit) and the scan's step in seconds (0: no scan).
inline constexpr int play_time_choices[] = { 0, 10, 20, 30 };
inline constexpr int scan_choices[] = { 0, 1, 2, 3 };

// The choices a store holds; a missing or unreadable value gives its default.
GrownUpChoices read_choices(std::map<std::string, std::string> const& store);
// Writes the choices into a store's map beside what else it holds.
void write_choices(GrownUpChoices const&, std::map<std::string, std::string>& store);

// The interface language as the store writes it: "numerals" (follows the numeral style), "ar" or "en".
char const* language_text(InterfaceLanguage);

}
