// The number lessons: entry, arming, counting taps and voices, the reward, stray children, next/previous/back.
#include "NumbersFixture.h"
#include "numbers/Numbers.h"
#include "AppModules.h"

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;
using ::testing::MatchesRegex;

namespace {

// Plays the lessons through driver commands: from the board into a lesson, a wait until its clip
// arms the pictures, then taps, and after the last voice the reward that reveals the arrows.
// Checks read the count in the numbers module, the frames of the numeral clips, and the logs of
// sounds and added objects. Reading the sounds empties that log, so tests read it once beforehand
// to drop earlier ones. Taps on pictures count only after arming, and the arrows can be used only
// after the reward.
class Lesson : public NumbersScreen {
protected:
    std::string picture(int n, int k) { return clip_of(n) + "/G" + str(k); }
    // The target must be a clip, since the cast behind clip_at is unchecked.
    int frame_of(std::string const& target) { return clip_at(target).current_frame(); }
    // The stars stand for the whole reward here; the gift's container is checked separately.
    bool rewarded() { return run("added").find("GroupStars") != std::string::npos; }
};

}

TEST_F(Lesson, EntryShowsTheNumeralSetsTheArrowsAndHidesThem)
{
    struct Case {
        bool arabic;
        int n;
        // The numeral and next columns agree by two different rules. For lesson 7, Rakamlar stands
        // on n + 1 = 8, while the next arrow stands on 8 because it leads to 8. In Western digits
        // both rules add 100, giving 108.
        int numeral, next, previous, back;
    };
    // Arrow numerals show the number they lead to (frame v, or v + 100 in Western digits); previous on
    // lesson 1 in the Arabic-Indic style asks for frame 0 and shows the board sign instead.
    for (auto c : { Case { true, 1, 2, 2, 123, 1 }, Case { true, 7, 8, 8, 6, 1 }, Case { true, 20, 21, 21, 19, 1 },
             Case { false, 1, 102, 102, 100, 2 }, Case { false, 7, 108, 108, 106, 2 }, Case { false, 20, 121, 121, 119, 2 } }) {
        SCOPED_TRACE((c.arabic ? "Arabic-Indic, lesson " : "Western, lesson ") + str(c.n));
        // The style is chosen before the board opens, and the names of the board's buttons below
        // depend on it.
        run(std::string("set En_OR_Ar ") + (c.arabic ? "true" : "false"));
        open_board();
        run("tap Arabic_Board/Number" + std::string(c.arabic ? "_" : "_E_") + str(c.n));
        run("until frame = " + lesson_frame(c.n));
        EXPECT_EQ(run("playing"), "false");
        EXPECT_EQ(frame_of("Rakamlar"), c.numeral);
        EXPECT_EQ(frame_of("button_next/Sayılar"), c.next);
        EXPECT_EQ(frame_of("button_previous/Sayılar"), c.previous);
        EXPECT_EQ(frame_of("button_back_2"), c.back);
        EXPECT_FALSE(obj("button_next").visible());
        EXPECT_FALSE(obj("button_previous").visible());
        run("tap button_back_2");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
        // Leaves the board too, because the next round's open_board starts from the menu.
        run("tap button_back");
    }
}

TEST_F(Lesson, PicturesDoNotReactUntilTheClipArmsThem)
{
    open_board();
    run("tap Arabic_Board/Number_3");
    run("until frame = " + lesson_frame(3));
    // The first fish has swum in well before the clip reaches its arming frame.
    tick_until([&] { return frame_of(clip_of(3)) == 16; });
    run("tap " + picture(3, 1));
    EXPECT_EQ(numbers().Count_the_shapes, 0);
    EXPECT_EQ(run("sounds"), "");
    wait_until_armed(3);
    run("tick 5"); // stopped: it stays on its arming frame
    EXPECT_EQ(frame_of(clip_of(3)), arming_frame_of(3));
    EXPECT_EQ(numbers().Count_the_shapes, 0);
    run("tap " + picture(3, 1));
    EXPECT_EQ(numbers().Count_the_shapes, 1);
}

TEST_F(Lesson, ATapDimsThePictureShowsItsCountAndSpeaksItOnce)
{
    open_board();
    open_lesson(5);
    // Empties the log, so that the next read holds only the voice of the tap.
    run("sounds");
    run("tap " + picture(5, 4)); // any order: the count is what the child has tapped so far
    auto& g4 = at(picture(5, 4));
    EXPECT_EQ(numbers().Count_the_shapes, 1);
    EXPECT_EQ(value_as_bool(g4.field("Active")), false);
    EXPECT_DOUBLE_EQ(require_child(g4, "GB").alpha(), 0.2);
    // Frame 1 shows no count, so a count of 1 is on frame 2, although the picture tapped is the
    // fourth.
    EXPECT_EQ(frame_of(picture(5, 4) + "/GN"), 2);
    EXPECT_EQ(run("sounds"), "_1");
    ASSERT_TRUE(root().mySoundChanel1);
    EXPECT_EQ(root().mySoundChanel1->name(), "_1");

    run("tick 3");
    run("tap " + picture(5, 4));
    EXPECT_EQ(numbers().Count_the_shapes, 1);
    // The log was emptied by the previous read, so an empty result means the second tap started no
    // voice.
    EXPECT_EQ(run("sounds"), "") << "a counted picture never counts again";
    run("tap " + picture(5, 2));
    // The second counted picture shows 2, on frame 3, whatever its own place in the clip.
    EXPECT_EQ(frame_of(picture(5, 2) + "/GN"), 3);
    EXPECT_EQ(frame_of(picture(5, 1) + "/GN"), 1) << "an uncounted picture shows no count";
    EXPECT_EQ(run("sounds"), "_2");
}

TEST_F(Lesson, QuickTapsCutTheVoicesAndOnlyTheLastCanReward)
{
    open_board();
    open_lesson(3);
    run("sounds");
    run("tap " + picture(3, 1));
    run("tap " + picture(3, 2));
    // The voice of 2 plays to its end, but 2 of 3 is no reward.
    run("until playingsounds = ");
    run("tick 5");
    EXPECT_FALSE(rewarded());
    run("tap " + picture(3, 3));
    // The log lists voices as they start, so _1 is in it even though the second tap cut it short.
    EXPECT_EQ(run("sounds"), "_1 _2 _3");
    int voice_ticks = m_driver->audio().ticks_of("_3");
    // Stops one tick before the voice of 3 ends; the single tick further down is the one that must
    // bring the reward.
    run("tick " + str(voice_ticks - 1));
    EXPECT_FALSE(rewarded()) << "the reward waits for the last voice to end";
    EXPECT_FALSE(obj("button_next").visible());
    run("tick");
    EXPECT_TRUE(rewarded());
    EXPECT_THAT(run("sounds"), MatchesRegex("ta_([2-9]|10)"));
}

TEST_F(Lesson, TheRewardBringsStarsArrowsAndAGiftThrownUpAboveTheStars)
{
    open_board();
    open_lesson(4);
    count_all(4);
    EXPECT_TRUE(obj("button_next").visible());
    EXPECT_TRUE(obj("button_previous").visible());
    // The order matters: the container is added after the stars, so the gift lies above them and
    // can be tapped.
    EXPECT_EQ(run("added"), "GroupStars Container");
    EXPECT_THAT(run("obj @GroupStars"), MatchesRegex("visible=true onstage=true x=414 y=230 .*"));
    EXPECT_THAT(run("obj $container"), MatchesRegex("visible=true onstage=true x=65 y=0 .*"));
    EXPECT_EQ(run("class $container/#-1"), "Gift");
    auto& gift = at("@Gift");
    EXPECT_TRUE(gift.button_mode());
    EXPECT_DOUBLE_EQ(gift.x(), 355);
    // The gift starts at y 140, and a smaller y is higher on the screen.
    EXPECT_LT(gift.y(), 140) << "the gift is thrown upward";
}

TEST_F(Lesson, BackDuringTheLastVoiceGivesNoRewardThenOrLater)
{
    open_board();
    open_lesson(2);
    run("tap " + picture(2, 1));
    run("tap " + picture(2, 2));
    // All pictures are counted but the last voice is still playing, so the reward is pending when
    // back is tapped.
    run("tick 3");
    run("tap button_back_2");
    // The number is cleared by the tap itself, before the board is reached.
    EXPECT_EQ(root().The_Number, 0);
    run("until frame = Scene_1 1 THE_Main_NUMBERS");
    // Leaves time for a reward that was only delayed to show up.
    run("tick 60");
    EXPECT_EQ(run("added"), "");
    EXPECT_FALSE(root().container->on_stage());
}

TEST_F(Lesson, StrayChildrenOfTheClipsForThirteenAndEighteenNeverReact)
{
    open_board();
    // Strays carry a G name but no number of the lesson: "G" has no digit and 26 is beyond 18.
    for (auto [n, stray] : { std::pair { 13, "G" }, std::pair { 18, "G26" } }) {
        open_lesson(n);
        run("sounds");
        auto target = clip_of(n) + "/" + stray;
        EXPECT_FALSE(at(target).has_listener(EventType::PointerDown, "fl_Graf"));
        run("tap " + target);
        EXPECT_EQ(numbers().Count_the_shapes, 0);
        EXPECT_EQ(run("sounds"), "");
        // The real last picture still counts, and as 1, which shows that the stray tap left
        // nothing behind.
        run("tap " + picture(n, n));
        EXPECT_EQ(numbers().Count_the_shapes, 1);
        run("tap button_back_2");
        run("until frame = Scene_1 1 THE_Main_NUMBERS");
    }
}

TEST_F(Lesson, TheWesternStyleUsesTheWesternFramesOfEveryNumeral)
{
    run("set En_OR_Ar false");
    open_board();
    open_lesson(6);
    // Rakamlar adds 101 to the number, 6 + 101, whereas the arrows below add 100 to the one they
    // lead to: 107 for 7 and 105 for 5.
    EXPECT_EQ(frame_of("Rakamlar"), 107);
    run("tap " + picture(6, 3));
    run("tap " + picture(6, 5));
    EXPECT_EQ(frame_of(picture(6, 3) + "/GN"), 102);
    EXPECT_EQ(frame_of(picture(6, 5) + "/GN"), 103);
    EXPECT_EQ(frame_of("button_next/Sayılar"), 107);
    EXPECT_EQ(frame_of("button_previous/Sayılar"), 105);
    EXPECT_EQ(frame_of("button_back_2"), 2);
}

TEST_F(Lesson, NextAndPreviousMoveByOneAndTheEndsLeadToTheBoard)
{
    open_board();
    open_lesson(4);
    count_all(4);
    run("sounds");
    // Kept from before the tap, so the check below is about the container that held this gift.
    auto* gift_container = root().container.get();
    run("tap button_next");
    EXPECT_EQ(run("sounds"), "double_down_click");
    EXPECT_FALSE(gift_container->on_stage()) << "the gift does not follow to the next screen";
    run("until frame = " + lesson_frame(5));
    wait_until_armed(5);
    // Counting is repeated in each lesson because the arrows stay hidden until its reward.
    count_all(5);
    run("tap button_previous");
    run("until frame = " + lesson_frame(4));
    EXPECT_EQ(root().The_Number, 4);
    run("tap button_back_2");
    run("until frame = Scene_1 1 THE_Main_NUMBERS");

    open_lesson(20);
    count_all(20);
    run("tap button_next");
    // Going past the last lesson leaves the number at 21, just as previous on lesson 1 leaves 0.
    // Neither has a lesson, so both end on the board.
    EXPECT_EQ(root().The_Number, 21);
    run("until frame = Scene_1 1 THE_Main_NUMBERS");

    open_lesson(1);
    count_all(1);
    run("tap button_previous");
    EXPECT_EQ(root().The_Number, 0);
    run("until frame = Scene_1 1 THE_Main_NUMBERS");
}

TEST_F(Lesson, FurtherClipsArmTheirRunUpToTheFirstGapAndNeverRewardOutsideTheLessons)
{
    open_board();
    // The number and scene are set by hand, since this clip belongs to no lesson that the board
    // opens.
    root().The_Number = 5;
    root().The_Scene = "Scene_8";
    auto further = root().create("Symbol117copy_1822");
    root().add_on_top(further, { 400, 240 });
    tick_until([&] { return static_cast<Clip&>(*further).current_frame() == 28; });
    auto& pictures = static_cast<Clip&>(*further);
    for (int k : { 1, 2, 3 })
        EXPECT_TRUE(require_child(pictures, "G" + str(k)).has_listener(EventType::PointerDown, "fl_Graf")) << k;
    // The clip has G1, G2, G3 and G5. Arming stops at the missing G4, so G5 gets no listener and
    // its tap below changes nothing.
    EXPECT_FALSE(require_child(pictures, "G5").has_listener(EventType::PointerDown, "fl_Graf"));

    run("sounds");
    for (int k : { 1, 2, 3 })
        run("tap Symbol117copy_1822/G" + str(k));
    run("tap Symbol117copy_1822/G5");
    EXPECT_EQ(numbers().Count_the_shapes, 3);
    EXPECT_EQ(run("sounds"), "_1 _2 _3");
    // Even with the count at the number, another scene is never rewarded.
    root().The_Number = 3;
    run("tick 60");
    // The clip added by this test is the sole entry: no stars and no container.
    EXPECT_EQ(run("added"), "Symbol117copy_1822");
}
