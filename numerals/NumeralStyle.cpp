// Numerals and two-state objects in the current style; the interface language that follows it or the grown-ups.
#include "numerals/NumeralStyle.h"
#include "engine/Debug.h"

namespace sc::app {

// Turns the numeral flag En_OR_Ar and the chosen interface language into clip frames, a message
// catalogue and a voice language. The offsets and language names are read from the content's
// tables once, here; everything else is worked out from the current flag and choice at each call.
// The setters store their value and then apply the language. They touch no clips, so a numeral
// already on screen keeps its frame until a show method is called on it again.
NumeralStyle::NumeralStyle(AppRoot& root)
    : m_root(root)
{
    auto const& offsets = root.table("numeral_frames");
    m_arabic_offset = table_int(offsets, 0, 0);
    m_western_offset = table_int(offsets, 0, 1);
    auto const& languages = root.table("style_languages");
    m_arabic_language = table_text(languages, 0, 0);
    m_western_language = table_text(languages, 0, 1);
}

void NumeralStyle::install(AppRoot& root)
{
    root.fields().add_reader("interface_language", [this] { return language(); });
}

void NumeralStyle::set_arabic(bool arabic)
{
    // Must be written before apply_language, which reads this flag through language() when the
    // interface follows the numerals.
    m_root.En_OR_Ar = arabic;
    apply_language();
}

void NumeralStyle::set_interface_language(InterfaceLanguage choice)
{
    m_choice = choice;
    apply_language();
}

std::string const& NumeralStyle::language() const
{
    // An explicit choice wins over the numerals: with English chosen, the western language is
    // returned even while En_OR_Ar is true. Only AsNumerals falls through to the flag.
    switch (m_choice) {
    case InterfaceLanguage::Arabic:
        return m_arabic_language;
    case InterfaceLanguage::English:
        return m_western_language;
    case InterfaceLanguage::AsNumerals:
        break;
    }
    return m_root.En_OR_Ar ? m_arabic_language : m_western_language;
}

bool NumeralStyle::right_to_left() const
{
    auto const& catalogues = m_root.lib().catalogues();
    auto it = catalogues.find(language());
    // The direction comes from the catalogue, not from the numeral flag; a language without a
    // catalogue counts as left to right.
    return it != catalogues.end() && it->second.direction == TextDirection::RightToLeft;
}

void NumeralStyle::apply_language()
{
    auto const& wanted = language();
    if (!m_root.lib().set_language(wanted))
        m_root.lib().content_defect("no message catalogue for the language '" + wanted + "'");
    // The number voices speak the interface's language where the content has them in it.
    m_root.platform().audio.set_language(wanted);
}

// If the current style's offset were 20, the number 7 would be on frame 27. The value is not
// limited here, so callers deal with numbers past the ends.
int NumeralStyle::frame_for(int value) const { return value + (m_root.En_OR_Ar ? m_arabic_offset : m_western_offset); }

void NumeralStyle::show_number(DisplayObject& numeral, int value) const
{
    if (numeral.kind() != ObjectKind::Clip) {
        content_defect(numeral, "object '" + numeral.name() + "' is not a numeral clip");
        return;
    }
    // The cast is unchecked; the kind test above is what makes it valid, here and in the other
    // show methods.
    static_cast<Clip&>(numeral).go_to(frame_for(value), Playback::Stop);
}

void NumeralStyle::show_reader_number(DisplayObject& numeral, int value) const
{
    if (numeral.kind() != ObjectKind::Clip) {
        content_defect(numeral, "object '" + numeral.name() + "' is not a numeral clip");
        return;
    }
    // Needs both the flag and a right-to-left interface. With En_OR_Ar true and an English
    // left-to-right catalogue, show_number uses the Arabic offset but this uses the western one.
    bool arabic_indic = m_root.En_OR_Ar && right_to_left();
    static_cast<Clip&>(numeral).go_to(value + (arabic_indic ? m_arabic_offset : m_western_offset), Playback::Stop);
}

void NumeralStyle::show_style(DisplayObject& two_state) const
{
    if (two_state.kind() != ObjectKind::Clip) {
        content_defect(two_state, "object '" + two_state.name() + "' is not a two-state clip");
        return;
    }
    static_cast<Clip&>(two_state).go_to(style_frame(), Playback::Stop);
}

void NumeralStyle::show_language(DisplayObject& two_direction) const
{
    if (two_direction.kind() != ObjectKind::Clip) {
        content_defect(two_direction, "object '" + two_direction.name() + "' is not a two-direction clip");
        return;
    }
    static_cast<Clip&>(two_direction).go_to(language_frame(), Playback::Stop);
}

}
