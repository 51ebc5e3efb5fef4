// Numerals and two-state objects in the current style.
#include "numerals/NumeralStyle.h"
#include "engine/Debug.h"

namespace sc::app {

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

void NumeralStyle::set_arabic(bool arabic)
{
    m_root.En_OR_Ar = arabic;
    auto const& language = arabic ? m_arabic_language : m_western_language;
    if (!m_root.lib().set_language(language))
        content_defect("no message catalogue for the language '" + language + "'");
}

int NumeralStyle::frame_for(int value) const { return value + (m_root.En_OR_Ar ? m_arabic_offset : m_western_offset); }

void NumeralStyle::show_number(DisplayObject& numeral, int value) const
{
    if (numeral.kind() != ObjectKind::Clip) {
        content_defect("object '" + numeral.name() + "' is not a numeral clip");
        return;
    }
    static_cast<Clip&>(numeral).go_to(frame_for(value), Playback::Stop);
}

void NumeralStyle::show_style(DisplayObject& two_state) const
{
    if (two_state.kind() != ObjectKind::Clip) {
        content_defect("object '" + two_state.name() + "' is not a two-state clip");
        return;
    }
    static_cast<Clip&>(two_state).go_to(style_frame(), Playback::Stop);
}

}
