// The rocket game of "Scene_9": a run of four numbers with a gap, four choices with a rocket under each,
// and the spear that flies from the right choice's rocket into the gap.
#pragma once

namespace sc::app {

class AppRoot;

class Rocket {
public:
    explicit Rocket(AppRoot&);
    // Binds the entry action of local frame 1 of "Scene_9".
    void install();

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

private:
    void bind_choices();
    void show_puzzle_objects();

    AppRoot& m_root;
};

}
