// The counting quiz through the whole app: a series of ten items, the choices of each, next, back and the closing screen.
#include "AppModules.h"
#include "app/driver/Driver.h"
#include "album/StickerAlbum.h"
#include "choices/AnswerChoice.h"
#include "spine/AppRoot.h"
#include "quiz/Quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace sc;
using namespace sc::app;

namespace {

// Plays the counting quiz through the Driver, which takes text commands such as tap, tick and
// frame and returns text, while the root object's fields are read directly for the rules behind
// the screen. Tests open the quiz with open_quiz, check an item with expect_item_set_up, and
// answer it with answer_right before tapping next. The random draws follow the seed in the
// options, so a seeded run can be repeated.
DriverOptions seeded(uint64_t seed)
{
    DriverOptions options;
    options.seed = seed;
    return options;
}

// Reports each defect as its own failure without ending the test, so one run shows them all.
void expect_no_content_defects(Driver& d)
{
    for (auto const& line : d.content_defects())
        ADD_FAILURE() << line;
}

// Ticks separate the taps so that each screen is entered before it is used. The last command
// empties the sound log, leaving callers with only the sounds they cause themselves.
void open_quiz(Driver& d)
{
    d.run("tick");
    d.run("tap button_1");
    d.run("tick");
    d.run("tap button_8");
    d.run("tick");
    d.run("sounds");
}

// The things an item's picture shows: its own drawn things, or the pictures G1, G2, ... of a lesson's counting clip.
int things_in_picture(Driver& d)
{
    auto& picture = static_cast<Container&>(require_child(d.root(), "picture"));
    return static_cast<int>(std::count_if(picture.children().begin(), picture.children().end(), [](auto const& c) {
        // A G must be followed by a digit: "G1" and "G10" count, while a lone "G" or a name such
        // as "GB" does not.
        auto const& name = c->name();
        return name.rfind("thing_", 0) == 0 || (name.size() > 1 && name[0] == 'G' && std::isdigit(static_cast<unsigned char>(name[1])));
    }));
}

// Checks the item on show against the item table and the rules of its choices.
void expect_item_set_up(Driver& d)
{
    auto& root = d.root();
    int k = root.Exercise_number;
    // Exercise_number counts from 1, so these bounds protect the k - 1 index below. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(k, 1);
    ASSERT_LE(k, static_cast<int>(module<Quiz>(d.root()).items().size()));
    int n = module<Quiz>(d.root()).items()[k - 1].count;
    EXPECT_EQ(d.run("frame"), "Scene_8 " + std::to_string(module<Quiz>(d.root()).items()[k - 1].frame) + " number_" + std::to_string(k));
    EXPECT_EQ(root.The_Number, n);
    EXPECT_EQ(root.rakamP1, 0);
    EXPECT_EQ(root.rakamP2, n);
    EXPECT_EQ(root.answer, n);
    EXPECT_EQ(root.Count_Add_shapes, 0);
    EXPECT_EQ(things_in_picture(d), n);
    // The frame shows the right number in one of two ranges: for n = 3 it is frame 4 when En_OR_Ar
    // is set and frame 104 when it is not.
    EXPECT_EQ(require_clip(root, "Answer").current_frame(), root.En_OR_Ar ? n + 1 : n + 101);
    // A set drops duplicates, so a size of 3 proves the wrong choices differ from one another.
    std::set<int> wrong { root.no1, root.no2, root.no3 };
    EXPECT_EQ(wrong.size(), 3u);
    for (int w : wrong) {
        EXPECT_GE(w, 1);
        EXPECT_LE(w, 9);
        EXPECT_NE(w, n);
    }
    // The four choices may stand in any order. Comparing sets checks that together they fill the
    // four places, with none shared.
    std::set<double> xs;
    for (auto const* name : { "Answer", "no_1", "no_2", "no_3" })
        xs.insert(require_child(root, name).x());
    EXPECT_EQ(xs, (std::set<double> { 150, 308, 466, 625 }));
    EXPECT_EQ(require_child(root, "Answer").y(), require_child(root, "no_1").y());
    EXPECT_EQ(require_child(root, "Answer").scale_x(), AnswerChoice::row_scale);
    // An unanswered item shows the target and hides next; answer_right turns both round.
    EXPECT_TRUE(require_child(root, "Target").visible());
    EXPECT_FALSE(require_child(root, "button_next").visible());
}

// Taps the right answer and waits for it to land.
void answer_right(Driver& d)
{
    // The target disappears at the tap, but next comes only when the flight ends. Waiting for next
    // therefore guarantees that the answer has landed before the positions are compared.
    d.run("tap Answer");
    EXPECT_FALSE(require_child(d.root(), "Target").visible());
    d.run("until obj button_next ~ visible=true.*");
    EXPECT_EQ(require_child(d.root(), "Answer").position(), require_child(d.root(), "Target").position());
}

TEST(CountingQuiz, ASeriesIsTenItemsThenTheClosingScreen)
{
    // Several seeds give several different series, and the traces name the seed and the item in a
    // failure message.
    for (uint64_t seed : { 1, 2, 3 }) {
        SCOPED_TRACE(seed);
        Driver d(seeded(seed));
        open_quiz(d);
        EXPECT_EQ(d.run("get The_Scene"), "Scene_8");
        EXPECT_EQ(d.root().first_frame, 1);
        for (int i = 1; i <= Quiz::series_length; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.root().Exercise_counter, i);
            expect_item_set_up(d);
            answer_right(d);
            // Empties the log of the answer's sounds, so the check after the tap hears only what
            // next itself plays.
            d.run("sounds");
            d.run("tap button_next");
            EXPECT_EQ(d.run("sounds"), ""); // no click cue on next
        }
        // The tenth tap on next leads here instead of to an eleventh item, and the counter stays
        // at 10. The last field is "-" where an item has its number.
        EXPECT_EQ(d.run("frame"), "Scene_8 500 -");
        EXPECT_EQ(d.root().Exercise_counter, Quiz::series_length);
        EXPECT_FALSE(require_child(d.root(), "button_next").visible());
        d.run("tap button_back_8");
        EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
        EXPECT_EQ(d.run("sounds"), "double_down_click");
        expect_no_content_defects(d);
    }
}

TEST(CountingQuiz, EveryItemFrameCarriesItsPictureAndTheObjectsItsActionUses)
{
    Driver d;
    open_quiz(d);
    for (int k = 1; k <= static_cast<int>(module<Quiz>(d.root()).items().size()); ++k) {
        SCOPED_TRACE(k);
        d.root().go_to_scene("Scene_8", module<Quiz>(d.root()).items()[k - 1].frame, Playback::Stop);
        // expect_item_set_up looks the item up through this field, so it has to match the frame
        // just entered.
        d.root().Exercise_number = k;
        expect_item_set_up(d);
    }
    expect_no_content_defects(d);
}

// With ten as the answer, none of 1 to 9 is ruled out, so all nine should turn up among the wrong
// choices. The 200 rounds draw 600 of them, and the fixed seed keeps the outcome the same on each
// run.
TEST(CountingQuiz, WrongChoicesForACountOfTenComeFromOneToNine)
{
    Driver d(seeded(7));
    open_quiz(d);
    std::set<int> seen;
    // Items 10, 20, 30 and 40 count ten; entering one runs its set-up again.
    for (int round = 0; round < 200; ++round) {
        // Runs through 10, 20, 30, 40 and back to 10, so each round enters a different frame from
        // the one before.
        int k = 10 * (round % 4 + 1);
        d.root().go_to_scene("Scene_8", module<Quiz>(d.root()).items()[k - 1].frame, Playback::Stop);
        ASSERT_EQ(d.root().answer, 10);
        for (int w : { d.root().no1, d.root().no2, d.root().no3 }) {
            ASSERT_GE(w, 1);
            ASSERT_LE(w, 9);
            seen.insert(w);
        }
    }
    EXPECT_EQ(seen.size(), 9u);
    expect_no_content_defects(d);
}

// A repeat leads to the frame already on show, where the set-up must still run again. Repeats
// depend on the draw, so series are played with successive seeds until one occurs, and the test
// ends at the first.
TEST(CountingQuiz, TheSameItemDrawnTwiceInARowIsSetUpAfresh)
{
    // Find a series in which an item comes twice in a row.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Driver d(seeded(seed));
        open_quiz(d);
        int previous = d.root().Exercise_number;
        for (int i = 2; i <= Quiz::series_length; ++i) {
            answer_right(d);
            d.run("tap button_next");
            // A different item is not the case wanted: remember it and go on to the next.
            if (d.root().Exercise_number != previous) {
                previous = d.root().Exercise_number;
                continue;
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + ", item " + std::to_string(i));
            expect_item_set_up(d);
            // Its choices are armed again: a wrong one buzzes, the right one flies.
            d.run("sounds");
            // The choices were used up by the previous answer, so a buzz here shows that the new
            // set-up made them respond again.
            d.run("tap no_2");
            EXPECT_EQ(d.run("sounds"), "Sound_no");
            answer_right(d);
            expect_no_content_defects(d);
            return;
        }
    }
    FAIL() << "no seed gave the same item twice in a row";
}

TEST(CountingQuiz, BackDuringTheFlightStopsItAndTakesTheRewardsOff)
{
    Driver d;
    open_quiz(d);
    d.run("tap Answer");
    d.run("tick 2");
    // Two ticks into the flight it must still be running, or the rest would not test an
    // interrupted one.
    ASSERT_TRUE(module<AnswerChoice>(d.root()).answer_flight_running());
    // A gift holder and a sticker on screen, as an earlier item of the series left them.
    auto holder = d.root().create("Container");
    d.root().add_on_top(holder, { 65, 0 });
    // The cast is unchecked, so the created "Container" has to be a Clip.
    d.root().container = std::static_pointer_cast<Clip>(holder);
    auto sticker = d.root().create("GIFT_1");
    d.root().add_on_top(sticker, { 200, 38 });
    d.root().STICKERS_ARRAY.push_back(sticker);
    d.run("sounds");

    d.run("tap button_back_8");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    EXPECT_EQ(d.run("sounds"), "double_down_click");
    EXPECT_FALSE(module<AnswerChoice>(d.root()).answer_flight_running());
    EXPECT_FALSE(holder->on_stage());
    EXPECT_FALSE(sticker->on_stage());
    EXPECT_TRUE(d.root().STICKERS_ARRAY.empty());
    EXPECT_EQ(d.root().Count_Add_shapes, 0);
    // Lets time pass on the main screen, so that anything left over from the flight would disturb
    // the checks of the next visit.
    d.run("tick 30");

    // The next visit starts a new series and arms the album again.
    d.run("tap button_8");
    d.run("tick");
    EXPECT_EQ(d.root().Exercise_counter, 1);
    EXPECT_EQ(d.root().first_frame, 1);
    EXPECT_EQ(d.root().Sticker_index, 0);
    for (int p = 1; p <= AlbumOrder::album_places; ++p)
        EXPECT_FALSE(require_child(d.root(), "GI_P_" + std::to_string(p)).visible());
    expect_item_set_up(d);
    expect_no_content_defects(d);
}

// The clip is shared with the lessons, where counting to the end may matter; here its taps must
// only speak and dim the pictures, leaving next hidden and nothing added.
TEST(CountingQuiz, ALessonsCountingClipOnAnItemCountsAndSpeaksButGivesNoReward)
{
    Driver d;
    open_quiz(d);
    // Item 30 counts ten and shows a counting clip of the lessons.
    d.root().go_to_scene("Scene_8", module<Quiz>(d.root()).items()[29].frame, Playback::Stop);
    ASSERT_EQ(d.run("class picture"), "Symbol124copy_1991");
    d.run("tick 60");
    // Read before the taps as the baseline; an equal value at the end means that counting added
    // nothing.
    auto added = d.run("added");
    d.run("sounds");
    for (int i = 1; i <= 10; ++i) {
        d.run("tap picture/G" + std::to_string(i));
        EXPECT_EQ(d.run("sounds"), "_" + std::to_string(i));
        EXPECT_NE(d.run("obj picture/G" + std::to_string(i) + "/GB").find("alpha=0.2"), std::string::npos);
    }
    // Leaves time after the tenth tap for a delayed reward to show itself before the comparison.
    d.run("tick 90");
    EXPECT_EQ(d.run("added"), added);
    EXPECT_FALSE(require_child(d.root(), "button_next").visible());
    expect_no_content_defects(d);
}

TEST(CountingQuiz, TheEleventhVisitOfTheEntryFrameShowsTheClosingScreen)
{
    Driver d;
    open_quiz(d);
    answer_right(d);
    // Puts the counter at 10 after one real answer, in place of nine more items, so the next visit
    // of the entry frame is the eleventh.
    d.root().Exercise_counter = Quiz::series_length;
    d.run("tap button_next");
    EXPECT_EQ(d.run("frame"), "Scene_8 500 -");
    EXPECT_EQ(d.run("exists Answer"), "false");
    EXPECT_FALSE(require_child(d.root(), "button_next").visible());
    d.run("tap button_back_8");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    expect_no_content_defects(d);
}

}
