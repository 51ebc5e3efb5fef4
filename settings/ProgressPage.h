// The grown-ups' progress page, opened from the settings: what the record of play holds, drawn as marks for the
// numbers 1 to 20 and small bars for the exercises, in the interface language (right to left in Arabic), with a
// "start afresh" behind a second question.
#pragma once

#include "numerals/NumeralStyle.h"
#include "spine/AppRoot.h"

namespace sc::app {

class ProgressPage {
public:
    ProgressPage(AppRoot&, NumeralStyle const&);
    void install(AppRoot&);

    void open();
    void close();
    bool showing() const { return m_page != nullptr; }
    bool confirm_showing() const;
    // The back key: the question first, then the page.
    void back();

private:
    void show_figures();
    void ask_afresh();
    void answer_afresh(bool forget);
    std::string message(std::string const& key) const;
    // A figure in the digits of the interface language.
    std::string figure(int value) const;
    std::string item_text(int activity, std::string const& item) const;

    AppRoot& m_root;
    NumeralStyle const& m_style;
    ObjectRef m_page;
};

}
