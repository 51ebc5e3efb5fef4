// The counting quiz of "Scene_8".
#pragma once

#include <array>

namespace sc::app {

class AppRoot;

class Quiz {
public:
    explicit Quiz(AppRoot&);
    void install();

    // Entry action of local frame 1: draws an item, counts the series, jumps on at once.
    void entry();
    // Goes to the label "number_" + Exercise_number for 1..40; nothing for any other value.
    void fl_switch();
    // Action of an item frame whose picture shows `count` things.
    void item(int count);
    void fl_NEXT_8();
    void fl_button_back_8();
    // Action of local frame 500, the closing screen.
    void closing();
    // Stops all sounds and moves the playhead back one frame; no control is bound to it.
    void fl_Prev_8();

    static constexpr int items = 40;
    static constexpr int series_length = 10;
    static constexpr int closing_frame = 500;
    // Local frame of item k (1..40) is item_frames[k - 1]; item k counts ((k - 1) mod 10) + 1.
    static constexpr std::array<int, items> item_frames { 6, 16, 27, 37, 46, 57, 69, 79, 90, 101, 113, 123, 133,
        143, 154, 163, 173, 183, 194, 206, 223, 233, 244, 254, 263, 274, 286, 296, 307, 318, 330, 340, 350, 360,
        371, 380, 390, 400, 411, 423 };
    static constexpr int count_of(int item) { return (item - 1) % 10 + 1; }

private:
    AppRoot& m_root;
};

}
