// The answer-choice engine on the real screens: the choice row, wrong and right choices, the flight, the reward.
#include "ArithmeticFixture.h"
#include "choices/AnswerChoice.h"
#include "arithmetic/Arithmetic.h"
#include "AppModules.h"

#include <set>

using namespace sc;
using namespace sc::app;
using namespace sc::app::arith_test;

namespace {

class Exercise : public ArithmeticScreen { };

// The cast is unchecked, so pass only objects that really are clips, such as the digits and the
// choices.
int clip_frame(DisplayObject& o) { return static_cast<Clip&>(o).current_frame(); }

bool boxes_touch(DisplayObject& a, DisplayObject& b) { return a.stage_bounds().intersects(b.stage_bounds()); }

}

TEST_F(Exercise, TheRowShowsTheFieldsInShuffledSlotsAndAnySlotTakesTheAnswer)
{
    struct Activity {
        uint64_t seed;
        char const* button;
        Operation op;
    };
    std::vector<Activity> activities;
    for (uint64_t seed : { 1, 2, 3 }) {
        activities.push_back({ seed, "button_4", Operation::Addition });
        activities.push_back({ seed, "button_5", Operation::Subtraction });
    }
    // The order of the list matters. Each seed's addition entry launches a fresh app, and the
    // subtraction entry after it goes on in that same app, from menu 2, where the back button at
    // the end of the loop leaves it.
    for (auto [seed, button, op] : activities) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " " << button);
        if (op == Operation::Addition)
            launch(seed);
        open(button);
        std::set<int> answer_slots;
        // Sets up 150 exercises in a row without playing them. The two operands must be drawn
        // before the Main call, which builds the answer, the wrong choices and the row from them.
        // So many rounds give each of the four slots ample chance to hold the answer.
        for (int k = 0; k < 150; ++k) {
            if (op == Operation::Addition) {
                arithmetic().addition_draws().GETrakamP1();
                arithmetic().addition_draws().GETrakamP2();
                choice().MainAddition();
            } else {
                arithmetic().subtraction_draws().GETRAKAMP1();
                arithmetic().subtraction_draws().GETRAKAMP2();
                choice().MainSubtraction();
            }
            auto& r = root();
            ASSERT_EQ(r.answer, result_of(op, r.rakamP1, r.rakamP2));
            // A multiset keeps duplicates, so two choices placed in one slot would fail the
            // comparison instead of merging into one entry.
            std::multiset<int> xs { int(obj("Answer").x()), int(obj("no_1").x()), int(obj("no_2").x()), int(obj("no_3").x()) };
            ASSERT_EQ(xs, std::multiset<int>({ 150, 308, 466, 625 }));
            ASSERT_EQ(obj("Answer").y(), obj("no_1").y());
            answer_slots.insert(int(obj("Answer").x()));
            // Arabic-Indic style: value v at frame v + 1.
            ASSERT_EQ(clip_frame(obj("Answer")), r.answer + 1);
            ASSERT_EQ(clip_frame(obj("Rakamlar_1")), r.rakamP1 + 1);
            ASSERT_EQ(clip_frame(obj("Rakamlar_2")), r.rakamP2 + 1);
            ASSERT_EQ(clip_frame(obj("no_1")), r.no1 + 1);
            ASSERT_EQ(clip_frame(obj("no_2")), r.no2 + 1);
            ASSERT_EQ(clip_frame(obj("no_3")), r.no3 + 1);
            // A plain set merges equal values, so a size of 4 proves that no wrong choice equals
            // the answer or another wrong choice.
            std::set<int> shown { r.answer, r.no1, r.no2, r.no3 };
            ASSERT_EQ(shown.size(), 4u);
        }
        EXPECT_EQ(answer_slots.size(), 4u);
        run("tap button_back_" + std::string(op == Operation::Addition ? "4" : "5"));
    }
}

TEST_F(Exercise, WesternDigitsShowEachValueAHundredFramesOn)
{
    // The digit style is switched on the home screen, before the exercise opens. A value of 7 then
    // shows at frame 108 rather than at frame 8.
    run("tap Englsh_Num");
    open("button_4");
    EXPECT_EQ(clip_frame(obj("Answer")), root().answer + 101);
    EXPECT_EQ(clip_frame(obj("no_2")), root().no2 + 101);
}

TEST_F(Exercise, WrongChoicesBuzzAndTheRightOneAimsWithTheOkCueUntilTheBoxesTouch)
{
    open("button_2");
    run("tap no_2");
    EXPECT_EQ(run("sounds"), "Sound_no");
    run("tap no_2");
    run("tap no_3");
    EXPECT_EQ(run("sounds"), "Sound_no Sound_no");

    run("tap Answer");
    EXPECT_EQ(run("sounds"), "OK");
    // The target is hidden as soon as the flight starts, but its position and box still steer the
    // flight and decide when the taps fall silent.
    EXPECT_FALSE(obj("Target").visible());
    EXPECT_EQ(choice()._destinationX, int(obj("Target").x()));
    EXPECT_EQ(choice()._destinationY, int(obj("Target").y()));
    // Every tap anywhere before the answer's box first touches the target's replays the OK cue...
    int replays = 0;
    // Tapping before each tick checks every step of the approach, and reading the cues empties
    // their log, so each tap must give exactly one OK. The limit of 100 ends the test if the boxes
    // never meet.
    while (!boxes_touch(obj("Answer"), obj("Target"))) {
        run("tap 400,246");
        ASSERT_EQ(run("sounds"), "OK");
        ++replays;
        run("tick");
        ASSERT_LT(replays, 100);
    }
    EXPECT_GT(replays, 1);
    // ...and once they have touched, taps are silent, the choices included.
    run("tap 400,246");
    run("tap no_1");
    EXPECT_EQ(run("sounds"), "");
}

TEST_F(Exercise, AWrongChoiceShakesInPlaceAndComesToRestUnmoved)
{
    open("button_4");
    auto& no_2 = obj("no_2");
    Point place = no_2.position();
    // Joins the exercise's values and the slot order into one string, so a single comparison shows
    // that the shake changed none of them.
    auto fields = [&] { return run("get no1") + run("get no2") + run("get no3") + run("get answer") + run("get palce_Array"); };
    auto before = fields();
    run("tap no_2");
    EXPECT_EQ(run("sounds"), "Sound_no");
    double widest = 0;
    for (int t = 0; t < AnswerChoice::shake_ticks; ++t) {
        run("tick");
        // The choice swings both ways, so the absolute angle is what counts. The largest one seen
        // has to pass 5, while the position is checked on every tick.
        widest = std::max(widest, std::abs(no_2.rotation()));
        ASSERT_EQ(no_2.position(), place) << "a shake turns the choice, it does not move it";
    }
    EXPECT_GT(widest, 5) << "the shake can be seen";
    // Rest means exactly 0, not nearly 0, and the shake's tick must be gone as well, or it would
    // go on turning the choice.
    EXPECT_EQ(no_2.rotation(), 0);
    EXPECT_FALSE(m_driver->stage().has_tick(&no_2, "shake"));
    EXPECT_EQ(fields(), before);
    // The other choices stood still.
    EXPECT_EQ(obj("no_1").rotation(), 0);
    EXPECT_EQ(obj("Answer").rotation(), 0);
}

TEST_F(Exercise, TheAnswerLandsOnTheTargetAtTheLandedScaleWithTheReward)
{
    open("button_4");
    // Read before the flight, so the landing is compared with where the target stood when the
    // answer set off.
    double tx = obj("Target").x(), ty = obj("Target").y();
    land_answer();
    EXPECT_EQ(obj("Answer").x(), tx);
    EXPECT_EQ(obj("Answer").y(), ty);
    EXPECT_EQ(obj("Answer").scale_x(), 0.6);
    EXPECT_EQ(obj("Answer").scale_y(), 0.6);
    EXPECT_TRUE(obj("button_next").visible());
    // The log lists cues in the order they were played: OK from the tap, then one of nine praise
    // cues, ta_2 to ta_10. The pattern leaves open which one is drawn.
    EXPECT_THAT(run("sounds"), ::testing::MatchesRegex("OK ta_([2-9]|10)"));
    EXPECT_THAT(run("added"), ::testing::HasSubstr("GroupStars"));
    EXPECT_THAT(run("added"), ::testing::HasSubstr("Container"));
    // The choices stay inert until the next exercise is set up.
    run("tap no_1");
    run("tap Answer");
    EXPECT_EQ(run("sounds"), "");
    EXPECT_FALSE(choice().answer_flight_running());
}

TEST_F(Exercise, NoGiftIsOfferedOnceTwentyFourStickersAreHeld)
{
    open("button_4");
    // Sets the count directly instead of earning 24 stickers. At 24 the stars still appear but the
    // gift's Container does not; at 23, one below the limit, it is offered again.
    run("set Sticker_index 24");
    land_answer();
    EXPECT_TRUE(obj("button_next").visible());
    EXPECT_THAT(run("sounds"), ::testing::MatchesRegex("OK ta_([2-9]|10)"));
    EXPECT_THAT(run("added"), ::testing::HasSubstr("GroupStars"));
    EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("Container")));

    run("tap button_next");
    run("set Sticker_index 23");
    land_answer();
    EXPECT_THAT(run("added"), ::testing::HasSubstr("Container"));
}

TEST_F(Exercise, AFlightToATargetOffWholeCoordinatesStillEnds)
{
    open("button_5");
    // The flight's destination is kept in whole numbers, here 610 and 158, which this target never
    // equals. The flight must end all the same, and the answer must finish on the exact
    // 610.8,158.9.
    obj("Target").set_position({ 610.8, 158.9 });
    land_answer();
    EXPECT_EQ(obj("Answer").x(), 610.8);
    EXPECT_EQ(obj("Answer").y(), 158.9);
    EXPECT_TRUE(obj("button_next").visible());
}

TEST_F(Exercise, AnAnswerAlreadyOnItsTargetGivesNoFlightAndNoReward)
{
    open("button_4");
    // With no distance left to cover, the tap still hides the target and silences the choices, but
    // no flight starts. Since the reward comes with a landing, none follows.
    obj("Answer").set_position(obj("Target").position());
    run("tap Answer");
    EXPECT_EQ(run("sounds"), "");
    EXPECT_FALSE(choice().answer_flight_running());
    EXPECT_FALSE(obj("Target").visible());
    // Time enough for a late flight or reward to show itself before button_next is checked.
    run("tick 60");
    EXPECT_FALSE(obj("button_next").visible());
    run("tap no_1");
    EXPECT_EQ(run("sounds"), "");
}

TEST_F(Exercise, PicturesCountOnceEachShowingTheOrderOfTheTaps)
{
    open("button_2"); // every addition of the series has two pictures or more
    ASSERT_GE(arithmetic().Max_Number_Add, 2);
    run("tap G2");
    // G2 is counted first and G1 second; the further taps on both add nothing. The log therefore
    // holds just "_2" after the last three taps, and the count stays at 2.
    EXPECT_EQ(run("sounds"), "_1");
    run("tap G1");
    run("tap G2");
    run("tap G1");
    EXPECT_EQ(run("sounds"), "_2");
    EXPECT_EQ(root().Count_Add_shapes, 2);
    EXPECT_EQ(require_child(obj("G2"), "GB").alpha(), 0.2);
    // The number clip shows value v at frame v + 1, so G2, counted first, stands at frame 2 and
    // G1, counted second, at frame 3.
    EXPECT_EQ(clip_frame(require_child(obj("G2"), "GN")), 1 + 1);
    EXPECT_EQ(clip_frame(require_child(obj("G1"), "GN")), 2 + 1);
    // The count leaves the choices alone.
    EXPECT_FALSE(obj("button_next").visible());
    EXPECT_TRUE(obj("Target").visible());
}
