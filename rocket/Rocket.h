// The rocket game of "Scene_9": a run of four numbers with a gap, four choices with a rocket under each,
// and the spear that flies from the right choice's rocket into the gap.
#pragma once

#include "adverts/Adverts.h"
#include "album/StickerAlbum.h"
#include "choices/AnswerChoice.h"
#include "numerals/NumeralStyle.h"
#include "spine/AppRoot.h"

#include <memory>
#include <vector>

namespace sc::app {

class Rocket final : public Module {
public:
    Rocket(AppRoot&, NumeralStyle const&, AnswerChoice&, StickerAlbum&, Adverts&);
    // Reads the rockets' columns and the closing frame, binds the entry action of local frame 1 of "Scene_9".
    void install(AppRoot&) override;

    // The entry action of the puzzle screen.
    void entry();
    // Makes the sequence, picks the gap, sets `answer` and moves `Target` onto the gap.
    void Order_numbers();
    // Shuffles the choice positions, places the choices and their rockets, draws the wrong choices.
    void Making_numbers_wrong();
    // A tap on `Answer`: launches the spear unless one is flying.
    void shoot();
    // Every tick: moves the spear and detects its hit on the gap.
    void play_SPEAR();
    // A tap on `button_next`: the next puzzle, or the closing screen after the tenth.
    void fl_Game_A_9();
    // A tap on `button_back_9`: back to menu 1.
    void fl_button_back_9();

    // Whether play_SPEAR is bound to the tick.
    bool spear_tick_bound() const;

    // The game's own fields.
    int Ano1 { 0 }, Ano2 { 0 }, Ano3 { 0 }, Ano4 { 0 };
    bool speaOut { false };
    std::shared_ptr<Clip> spear;
    int speed_spear { 0 };
    int ease { 0 };

private:
    void bind_choices();
    void show_puzzle_objects();
    void hold_gap_still();

    AppRoot& m_root;
    NumeralStyle const& m_style;
    AnswerChoice& m_choice;
    StickerAlbum& m_album;
    Adverts& m_adverts;
    std::vector<int> m_columns;
    int m_closing_frame { 100 };
};

}
