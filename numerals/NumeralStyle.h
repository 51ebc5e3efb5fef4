// The numeral style on screen: numeral clips show the value v at frame v + 1 in Arabic-Indic numerals and at
// frame v + 101 in Western digits; two-state objects show frame 1 in the Arabic-Indic style and frame 2 in the
// Western one. Both follow En_OR_Ar; the frame offsets come from the content's "numeral_frames" table.
// The interface language (the message catalogue every keyed text shows, and the number voices) is the grown-ups'
// choice: Arabic, English, or as the numerals (the content's "style_languages" table: Arabic-Indic, Western).
#pragma once

#include "spine/AppRoot.h"

namespace sc::app {

enum class InterfaceLanguage { AsNumerals, Arabic, English };

class NumeralStyle final : public Module {
public:
    explicit NumeralStyle(AppRoot&);
    void install(AppRoot&) override;

    // The frame of a numeral clip that shows `value` in the current style.
    int frame_for(int value) const;
    // Sends a numeral clip to the frame of `value`, and stops it there.
    void show_number(DisplayObject& numeral, int value) const;
    // The same in the digits a reader of the interface language reads: Western digits for an English interface,
    // the numeral style for an Arabic one (the Maghreb's Western digits, the Arabic-Indic digits further east).
    void show_reader_number(DisplayObject& numeral, int value) const;
    // Sends a two-state object to its frame for the current style, and stops it there.
    void show_style(DisplayObject& two_state) const;
    int style_frame() const { return m_root.En_OR_Ar ? 1 : 2; }
    // Changes the style (true: Arabic-Indic) and, with it, the interface language when it follows the numerals.
    void set_arabic(bool);

    void set_interface_language(InterfaceLanguage);
    InterfaceLanguage interface_language() const { return m_choice; }
    // The language in use ("ar", "en") and whether it reads right to left.
    std::string const& language() const;
    bool right_to_left() const;
    // Sends a two-direction object (frame 1 laid out right to left, frame 2 left to right) to the frame of the
    // language in use, and stops it there.
    void show_language(DisplayObject& two_direction) const;
    int language_frame() const { return right_to_left() ? 1 : 2; }

private:
    void apply_language();

    AppRoot& m_root;
    int m_arabic_offset { 1 };
    int m_western_offset { 101 };
    std::string m_arabic_language;
    std::string m_western_language;
    InterfaceLanguage m_choice { InterfaceLanguage::AsNumerals };
};

}
