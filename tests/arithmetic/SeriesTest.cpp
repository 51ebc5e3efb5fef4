// The fixed and the random series: ten exercises, next, skip, back, the closing screens, and their content.
#include "ArithmeticFixture.h"
#include "arithmetic/Arithmetic.h"
#include "AppModules.h"

#include <regex>

using namespace sc;
using namespace sc::app;
using namespace sc::app::arith_test;

namespace {

// Plays the arithmetic series by tapping buttons through text commands, then reads counters,
// frames and objects straight from the root. Each test opens an activity from the menu, and the
// tests that tap next or skip land the answer first. Reading the sound log empties it, so a test
// reads it once before the tap whose sound it checks. The fixed series give each exercise its own
// frame, so a test can jump to a chosen one; the random series run theirs on frame 1.
class Series : public ArithmeticScreen { };

// An activity's way in, its scene, its way back and the local frames its exercises use. Equal
// first and last frames mark a random series.
struct Activity {
    char const* menu_button;
    char const* scene;
    char const* back;
    int first_exercise;
    int last_exercise;
};

// Frames 2 to 46 are the 45 rows of the addition table, and 2 to 56 the 55 rows of the subtraction
// table.
constexpr Activity fixed_addition { "button_2", "Scene_2", "button_back_2", 2, 46 };
constexpr Activity fixed_subtraction { "button_3", "Scene_3", "button_back_2", 2, 56 };
constexpr Activity random_addition { "button_4", "Scene_4", "button_back_4", 1, 1 };
constexpr Activity random_subtraction { "button_5", "Scene_5", "button_back_5", 1, 1 };

}

TEST_F(Series, EachActivityRunsTenExercisesThenTheClosingScreenAndBackLeavesNoSticker)
{
    for (auto const& a : { fixed_addition, fixed_subtraction, random_addition, random_subtraction }) {
        SCOPED_TRACE(a.scene);
        open(a.menu_button);
        EXPECT_EQ(root().The_Scene, a.scene);
        bool fixed = a.first_exercise != a.last_exercise;
        for (int k = 1; k <= 10; ++k) {
            ASSERT_EQ(root().current_scene()->name, a.scene);
            ASSERT_GE(local_frame(), a.first_exercise);
            ASSERT_LE(local_frame(), a.last_exercise);
            // The fixed series count on entry, the random ones on each next tap after the first.
            ASSERT_EQ(root().Exercise_counter, fixed ? k : k - 1);
            if (fixed) {
                ASSERT_EQ(root().Exercise_number, local_frame());
            }
            // From the second exercise on, this also shows that moving on hid the button again.
            ASSERT_FALSE(obj("button_next").visible());
            earn_sticker();
            land_answer();
            run("sounds");
            run("tap button_next");
            std::string sounds = run("sounds");
            if (k < 10 || fixed)
                EXPECT_EQ(sounds, "double_down_click") << "exercise " << k;
            else
                EXPECT_EQ(sounds, "") << "the step into the closing screen";
        }
        EXPECT_EQ(local_frame(), 100);
        EXPECT_FALSE(obj("button_next").visible());
        // The same ten is expected in all four activities, so stickers left over from the one
        // before would make it 20.
        EXPECT_EQ(root().STICKERS_ARRAY.size(), 10u);
        // The closing screen may pause for a full-screen advert first.
        run("tick 60");
        if (run("ad state").starts_with("interstitial=showing"))
            run("ad dismiss");
        run("tap " + std::string(a.back));
        EXPECT_EQ(frame(), "Scene_MAin2 1 EXitPanel");
        EXPECT_EQ(run("sounds"), "double_down_click");
        EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("GIFT_")));
        EXPECT_EQ(root().Exercise_counter, 0);
    }
}

TEST_F(Series, SkipShowsTheFollowingExerciseWithoutCountingIt)
{
    open(fixed_addition.menu_button);
    // The series may open on its last exercise, which has no skip; frame 45 still has one to
    // follow.
    if (local_frame() == 46)
        root().go_to_local(45, Playback::Stop);
    int frame_before = local_frame();
    int counter = root().Exercise_counter;
    land_answer();
    run("tap movieClip_2");
    EXPECT_EQ(local_frame(), frame_before + 1);
    EXPECT_EQ(root().Exercise_number, frame_before + 1);
    EXPECT_EQ(root().Exercise_counter, counter);
    EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("Container")));
    // Landing moved the answer, so the next exercise must put it back at its starting size and
    // level with no_1.
    EXPECT_EQ(obj("Answer").scale_x(), 0.45);
    EXPECT_EQ(obj("Answer").y(), obj("no_1").y());
    // The skipped-to exercise is wired afresh.
    run("sounds");
    run("tap no_1");
    EXPECT_EQ(run("sounds"), "Sound_no");
    // The last exercise frame has no skip.
    root().go_to_local(46, Playback::Stop);
    EXPECT_EQ(run("exists movieClip_2"), "false");
}

TEST_F(Series, TheSubtractionFiveMinusFiveKeepsTheScaleThePreviousScreenLeft)
{
    // Reaching 5 - 5 by its neighbour's skip matters here: the scale it shows is the one the
    // landed answer of 5 - 4 had.
    open(fixed_subtraction.menu_button);
    root().go_to_local(45, Playback::Stop); // 5 - 4, then its skip leads to 5 - 5
    land_answer();
    ASSERT_EQ(obj("Answer").scale_x(), 0.6);
    run("tap movieClip_3");
    ASSERT_EQ(local_frame(), 46);
    EXPECT_EQ(root().rakamP1, 5);
    EXPECT_EQ(root().rakamP2, 5);
    EXPECT_EQ(obj("Answer").scale_x(), 0.6);
    // Just the scale carries over; the height is set anew as on other exercises.
    EXPECT_EQ(obj("Answer").y(), obj("no_1").y());
    // Other frames reset it.
    root().go_to_local(44, Playback::Stop);
    EXPECT_EQ(obj("Answer").scale_x(), 0.45);
}

TEST_F(Series, NextWhileTheGiftBouncesRemovesItWithoutASticker)
{
    open(fixed_subtraction.menu_button);
    land_answer();
    // Without the Container on screen first, its absence after the tap would prove nothing.
    ASSERT_THAT(run("added"), ::testing::HasSubstr("Container"));
    run("tap button_next");
    EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("Container")));
    EXPECT_TRUE(root().STICKERS_ARRAY.empty());
}

TEST_F(Series, EveryExerciseFrameArmsAsManyPicturesAsItsResult)
{
    for (auto const& a : { fixed_addition, fixed_subtraction }) {
        open(a.menu_button);
        // Wrapping one side in a std::string compares the text; two plain char pointers would
        // compare addresses.
        auto op = a.scene == std::string("Scene_2") ? Operation::Addition : Operation::Subtraction;
        // Addresses are taken once per activity, after opening it, and compared on each frame
        // below.
        auto* answer = &obj("Answer");
        auto* next = &obj("button_next");
        for (auto const& row : arithmetic().rows(op)) {
            root().go_to_local(row.frame, Playback::Stop);
            SCOPED_TRACE(testing::Message() << a.scene << " frame " << row.frame);
            ASSERT_EQ(root().rakamP1, row.operand1);
            ASSERT_EQ(root().rakamP2, row.operand2);
            int result = result_of(op, row.operand1, row.operand2);
            ASSERT_EQ(arithmetic().Max_Number_Add, result);
            // For 5 - 5 the result is 0, so this loop does not run and the check after it demands
            // that G1 is missing.
            for (int n = 1; n <= result; ++n) {
                auto* g = root().child_by_name("G" + std::to_string(n));
                ASSERT_NE(g, nullptr) << "G" << n;
                EXPECT_TRUE(g->has_listener(EventType::PointerDown, "fl_Graf_Add"));
            }
            EXPECT_EQ(root().child_by_name("G" + std::to_string(result + 1)), nullptr);
            // The choices, next and back are the same objects on every frame of the series.
            ASSERT_EQ(&obj("Answer"), answer);
            ASSERT_EQ(&obj("button_next"), next);
            ASSERT_TRUE(obj("Target").visible());
        }
        // Leaves for the menu, where the next activity's button can be tapped.
        run("tap button_back_2");
    }
}
