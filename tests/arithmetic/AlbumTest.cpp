// The sticker album on the exercise screens: arming, earning, taking back on a wrong choice, clearing.
#include "ArithmeticFixture.h"
#include "album/StickerAlbum.h"
#include "AppModules.h"

#include <algorithm>

using namespace sc;
using namespace sc::app;
using namespace sc::app::arith_test;

namespace {

class Album : public ArithmeticScreen {
protected:
    // The order's array holds place numbers from 1 to 10, which complete the object's name. The
    // index wraps: sticker index 10, the eleventh, shares the entry of index 0.
    DisplayObject& place_of(int index) { return obj("GI_P_" + std::to_string(album().order().Sti_Place_Array.at(index % 10))); }
};

// The 24 class names in plain counting order, which serves both as the full set to compare with
// and as the order a shuffle must have left.
std::vector<std::string> sticker_classes()
{
    std::vector<std::string> out;
    for (int n = 1; n <= 24; ++n)
        out.push_back("GIFT_" + std::to_string(n));
    return out;
}

}

TEST_F(Album, ArmingHidesThePlacesAndShufflesOnFromTheOrderItFinds)
{
    open("button_4");
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(obj("GI_P_" + std::to_string(n)).visible()) << n;
    EXPECT_EQ(root().Sticker_index, 0);
    // These are copies, so they still hold the first visit's order when the album shuffles again
    // below.
    auto first_classes = album().order().Stickers_Array;
    auto first_places = album().order().Sti_Place_Array;
    auto sorted_classes = first_classes;
    std::sort(sorted_classes.begin(), sorted_classes.end());
    auto all = sticker_classes();
    // Both lists are sorted as text, where GIFT_10 comes before GIFT_2, so they compare equal only
    // if the shuffle neither lost nor doubled a class.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sorted_classes, all);
    EXPECT_NE(first_classes, sticker_classes());
    auto sorted_places = first_places;
    std::sort(sorted_places.begin(), sorted_places.end());
    EXPECT_EQ(sorted_places, std::vector<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));

    // Next exercises of the same visit leave the album alone; the next visit arms it again.
    earn_sticker();
    // The answer has to land first, because button_next is shown only with the reward.
    land_answer();
    run("tap button_next");
    EXPECT_EQ(root().Sticker_index, 1);
    run("tap button_back_4");
    run("tap button_5");
    EXPECT_EQ(root().Sticker_index, 0);
    EXPECT_NE(album().order().Stickers_Array, first_classes);
    EXPECT_NE(album().order().Sti_Place_Array, first_places);
}

TEST_F(Album, AGiftTapMakesTheNextStickerWhereTappedAndItGlidesOntoItsPlace)
{
    open("button_2");
    run("sounds");
    // Unlike earn_sticker(), this leaves the flight running, so its target and destination can be
    // checked before it ends.
    tap_like_a_gift({ 420, 246 });
    ASSERT_EQ(root().STICKERS_ARRAY.size(), 1u);
    auto sticker = root().STICKERS_ARRAY.back();
    EXPECT_EQ(sticker, album().flight().sticker);
    EXPECT_EQ(sticker->class_name(), album().order().Stickers_Array[0]);
    EXPECT_EQ(sticker->position(), (Point { 420, 246 }));
    EXPECT_EQ(album().flight().TRAGET.get(), &place_of(0));
    EXPECT_EQ(root().Sticker_index, 1);
    EXPECT_TRUE(album().sticker_flight_running());
    // The flight aims at the whole-number part of the place's x, yet the sticker must end on the
    // place's exact position, as checked after the flight.
    EXPECT_EQ(album().flight()._DestinationX, int(place_of(0).x()));
    finish_sticker_flight();
    EXPECT_EQ(sticker->position(), place_of(0).position());
    EXPECT_TRUE(sticker->on_stage());
    EXPECT_THAT(run("sounds"), ::testing::MatchesRegex("Piano([1-9]|1[0-4])"));
}

TEST_F(Album, AWrongChoiceSendsTheNewestStickerOntoItWhereItVanishes)
{
    open("button_2");
    for (int k = 0; k < 3; ++k)
        earn_sticker();
    // Kept before the tap, since the array no longer holds this sticker when its end position is
    // checked.
    auto third = root().STICKERS_ARRAY.back();
    run("sounds");
    run("tap no_1");
    EXPECT_EQ(run("sounds"), "Sound_no");
    EXPECT_EQ(album().flight().TRAGET.get(), &obj("no_1"));
    EXPECT_EQ(album().flight().sticker, third);
    finish_sticker_flight();
    EXPECT_EQ(third->position(), obj("no_1").position());
    EXPECT_FALSE(third->on_stage());
    EXPECT_THAT(run("sounds"), ::testing::MatchesRegex("Piano([1-9]|1[0-4])"));
    EXPECT_EQ(root().STICKERS_ARRAY.size(), 2u);
    EXPECT_EQ(root().Sticker_index, 2);

    // The album refills in the same order: the next gift gives the third sticker again, at the same place.
    earn_sticker();
    // The index fell from 3 to 2, so the next gift again takes entry 2 of both the class order and
    // the place order.
    EXPECT_EQ(root().STICKERS_ARRAY.back()->class_name(), third->class_name());
    EXPECT_EQ(root().STICKERS_ARRAY.back()->position(), place_of(2).position());
}

TEST_F(Album, TwoQuickWrongTapsLoseOnlyOneSticker)
{
    open("button_3");
    earn_sticker();
    earn_sticker();
    auto first = root().STICKERS_ARRAY.front();
    run("tap no_1");
    // Three ticks leave the first flight still under way. The second tap then turns the same
    // sticker towards no_2 instead of taking another, so two stickers become one and not none.
    run("tick 3");
    run("tap no_2");
    EXPECT_EQ(album().flight().TRAGET.get(), &obj("no_2"));
    finish_sticker_flight();
    ASSERT_EQ(root().STICKERS_ARRAY.size(), 1u);
    EXPECT_EQ(root().STICKERS_ARRAY.front(), first);
    EXPECT_EQ(root().Sticker_index, 1);
    EXPECT_TRUE(first->on_stage());
}

TEST_F(Album, WrongChoicesTakeNothingBackWithNoStickerOrAfterTheRightAnswer)
{
    open("button_5");
    run("tap no_3");
    EXPECT_EQ(run("sounds"), "Sound_no");
    EXPECT_FALSE(album().sticker_flight_running());

    earn_sticker();
    // Once the answer has landed, a wrong choice is no longer wired to the album, so the sticker
    // just earned stays.
    land_answer();
    run("tap no_1");
    EXPECT_FALSE(album().sticker_flight_running());
    EXPECT_EQ(root().STICKERS_ARRAY.size(), 1u);
    // The next set-up wires them again.
    run("tap button_next");
    run("tap no_1");
    EXPECT_TRUE(album().sticker_flight_running());
}

// Classes and places advance together but wrap differently. At k = 10 the place is that of index 0
// again, while the class is entry 10, not used before. After k = 23 the classes are used up, and
// the 25th earning adds no sticker and starts no flight.
TEST_F(Album, StickersBeyondTheTenthGoRoundTheTenPlacesAndStopAtTheLastClass)
{
    open("button_4");
    for (int k = 0; k < 24; ++k) {
        earn_sticker();
        ASSERT_EQ(root().STICKERS_ARRAY.back()->position(), place_of(k).position()) << "sticker " << k + 1;
        ASSERT_EQ(root().STICKERS_ARRAY.back()->class_name(), album().order().Stickers_Array[k]);
    }
    EXPECT_EQ(root().Sticker_index, 24);
    // Every class is held: a further earning has nothing to give.
    tap_like_a_gift({ 420, 246 });
    EXPECT_EQ(root().STICKERS_ARRAY.size(), 24u);
    EXPECT_FALSE(album().sticker_flight_running());
}

TEST_F(Album, AnEarnedStickerAlreadyOnItsPlaceStaysWhereItAppeared)
{
    open("button_4");
    auto& place = place_of(0);
    // Only 5 and 3 units off the place, which counts as arrived: no flight starts and the sticker
    // is not moved onto the exact spot. The helper taps at whole coordinates, so the position
    // check relies on the place having whole ones too.
    Point at { place.x() + 5, place.y() + 3 };
    tap_like_a_gift(at);
    EXPECT_FALSE(album().sticker_flight_running());
    EXPECT_EQ(root().STICKERS_ARRAY.back()->position(), at);
    EXPECT_EQ(root().Sticker_index, 1);
}

TEST_F(Album, BackClearsTheAlbumAndEndsAFlightStillUnderWay)
{
    open("button_4");
    earn_sticker();
    earn_sticker();
    run("tap no_1");
    ASSERT_TRUE(album().sticker_flight_running());
    run("tap button_back_4");
    EXPECT_EQ(frame(), "Scene_MAin2 1 EXitPanel");
    EXPECT_TRUE(root().STICKERS_ARRAY.empty());
    EXPECT_FALSE(album().sticker_flight_running());
    EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("GIFT_")));
    run("tick 60");
    // Both earned stickers still count here: the flight cut short by leaving took nothing off the
    // index during the 60 ticks, and leaving did not reset it. Opening the next exercise arms the
    // album and brings it to 0.
    EXPECT_EQ(root().Sticker_index, 2);
    run("tap button_2");
    EXPECT_EQ(root().Sticker_index, 0);
    EXPECT_THAT(run("added"), ::testing::Not(::testing::HasSubstr("GIFT_")));
}
