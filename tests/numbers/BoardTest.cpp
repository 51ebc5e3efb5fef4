// The number board: its button sets, taps into lessons, the dispatcher, the way back, the colouring reset.
#include "NumbersFixture.h"
#include "numbers/Numbers.h"
#include "AppModules.h"

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;

namespace {

// Drives the number board with text commands, then compares frames, sounds and root fields with
// what the taps should lead to. A tap puts its number in The_Number and sets the timeline playing,
// so the tests wait with until for the lesson's frame. The way back runs through frame 35 of
// Scene_1 and rests on frame 1 with playback stopped. En_OR_Ar decides which button set shows,
// both on entry and on return.
class Board : public NumbersScreen {
protected:
    void expect_button_set(bool arabic)
    {
        // Both sets hang under Arabic_Board in either style, so each number is checked twice: with
        // arabic false, Number_7 must be hidden and Number_E_7 visible.
        auto& board = obj("Arabic_Board");
        for (int n = 1; n <= 20; ++n) {
            EXPECT_EQ(require_child(board, "Number_" + str(n)).visible(), arabic) << n;
            EXPECT_EQ(require_child(board, "Number_E_" + str(n)).visible(), !arabic) << n;
        }
    }
};

}

TEST_F(Board, EntryWiresTheBoardAndShowsTheSetOfTheNumeralStyle)
{
    for (bool arabic : { true, false }) {
        run(std::string("set En_OR_Ar ") + (arabic ? "true" : "false"));
        open_board();
        EXPECT_EQ(root().The_Scene, "Scene_1");
        EXPECT_EQ(run("playing"), "false");
        EXPECT_THAT(run("banner"), ::testing::AnyOf("none", "hidden"));
        expect_button_set(arabic);
        run("tap button_back");
        EXPECT_EQ(frame(), "Scene_MAin1 1 -");
        EXPECT_EQ(run("sounds"), "double_down_click");
    }
}

TEST_F(Board, EveryButtonOfBothSetsOpensItsLessonThroughTheOutro)
{
    for (bool arabic : { true, false }) {
        run(std::string("set En_OR_Ar ") + (arabic ? "true" : "false"));
        open_board();
        for (int n = 1; n <= 20; ++n) {
            // Reading the sounds also empties the list, so the check after the tap covers that tap
            // alone.
            run("sounds");
            run("tap Arabic_Board/" + std::string(arabic ? "Number_" : "Number_E_") + str(n));
            EXPECT_EQ(root().The_Number, n);
            EXPECT_EQ(run("playing"), "true");
            EXPECT_EQ(run("sounds"), "") << "a board tap plays no sound";
            run("until frame = " + lesson_frame(n));
            EXPECT_EQ(run("playing"), "false");
            run("tap button_back_2");
            run("until frame = Scene_1 1 THE_Main_NUMBERS");
        }
        run("tap button_back");
    }
}

TEST_F(Board, TheLastTapDuringTheOutroWins)
{
    open_board();
    run("tap Arabic_Board/Number_3");
    // Four ticks leave the outro still running. The second tap overwrites 3 with 7, and the lesson
    // must follow the number held when the outro ends.
    run("tick 4");
    run("tap Arabic_Board/Number_7");
    run("until frame = " + lesson_frame(7));
    EXPECT_EQ(root().The_Number, 7);
}

TEST_F(Board, TheDispatcherBringsTheBoardBackForAnyNumberOutsideOneToTwenty)
{
    open_board();
    for (int value : { 0, 21, -1, 99 }) {
        // Set directly because a board button gives only 1 to 20. The values 0 and 21 sit just
        // outside that range, and 21 is what the next arrow leaves after lesson 20.
        root().The_Number = value;
        root().go_to_label("Back_TO_Main", Playback::Play);
        run("until frame = Scene_1 35 -");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
        EXPECT_EQ(run("playing"), "false");
        EXPECT_EQ(root().The_Number, value) << "the dispatcher leaves the number as it is";
    }
}

TEST_F(Board, TheWayBackMatchesTheStyleAndRestsOnAWorkingBoard)
{
    run("set En_OR_Ar false");
    open_board();
    run("tap Arabic_Board/Number_E_4");
    run("until frame = " + lesson_frame(4));
    run("set En_OR_Ar true"); // as if the style had changed meanwhile
    run("tap button_back_2");
    run("until frame = Scene_1 35 -");
    // Checked already at frame 35, so the English set shown at the start may not flash up on the
    // way back.
    expect_button_set(true);
    run("until frame = Scene_1 1 THE_Main_NUMBERS");
    expect_button_set(true);
    // Handlers are registered once on the board at rest: one tap, one lesson.
    auto& button = require_child(obj("Arabic_Board"), "Number_9");
    // The board has come to rest twice by now, so registering again on each visit would give 2
    // here.
    EXPECT_EQ(button.listeners().size(), 1u);
    EXPECT_EQ(obj("button_back").listeners().size(), 1u);
    run("tap Arabic_Board/Number_9");
    run("until frame = " + lesson_frame(9));
}

TEST_F(Board, EveryEntryStartsTheColouringStateAfresh)
{
    open_board();
    // Each field gets a value unlike its starting one, otherwise a missing reset would pass
    // unnoticed.
    numbers().current_color = 12;
    numbers().blueTint = ColorTransform::tint(0x123456);
    numbers().colors = { 1, 2, 3 };
    numbers().maxParticles = 3;
    root().particleArray.push_back(root().create("DOT"));
    run("tap button_back");
    open_board();
    EXPECT_EQ(numbers().current_color, 0);
    EXPECT_TRUE(numbers().blueTint.is_identity());
    EXPECT_EQ(numbers().colors.size(), 17u);
    EXPECT_EQ(run("get colors").substr(0, 15), "#276DB4,#243776");
    EXPECT_EQ(run("get colors"), "#276DB4,#243776,#31BBEE,#28B2A3,#036C31,#69B32D,#B4CC25,#FFDA61,#F6A723,#EC6B39,"
                                 "#E74632,#E63447,#A31F34,#751618,#67403E,#F426C5,#780FA2");
    EXPECT_TRUE(root().particleArray.empty());
    EXPECT_EQ(numbers().maxParticles, 8);
}
