// The gift reward: the physics frame by frame, coming to rest, the edges, the end of a simulation, the routing.
#include "NumbersFixture.h"
#include "choices/AnswerChoice.h"
#include "rewards/Gift.h"

#include <cmath>

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;

namespace {

// Drops gifts on the board screen and steps the simulation one tick at a time, setting position
// and speed by hand where a case needs them. The physics tests read the gift's fields back after a
// tick. The later ones follow the tick listener on the container and what a tap opens, which
// depends on the current scene and number. A container left on stage carries over to the next
// drop, so tests that loop remove it first.
class GiftDrop : public NumbersScreen {
protected:
    // A gift dropped on the board screen, as a reward would drop it.
    Gift& drop()
    {
        numbers().drop_gift();
        auto& container = *root().container;
        EXPECT_TRUE(container.on_stage());
        auto gift = std::dynamic_pointer_cast<Gift>(container.children().back());
        if (!gift) {
            ADD_FAILURE() << "the container holds no gift";
            return *m_orphan;
        }
        // The local pointer ends here; the reference stays good only while the container or
        // another owner holds the gift.
        return *gift;
    }
    // The floor of the gift's playground, 0 .. `floor` from the container's top (at y 0 on the screen).
    static constexpr double floor = 352;
    // Positions refer to the gift's centre, so a gift 100 high rests at y 302.
    double floor_y(Gift& g) { return floor - g.height() / 2; }

    std::shared_ptr<Gift> m_orphan;
};

}

TEST_F(GiftDrop, TheContainerExtentHoldsTheSpawnPointWithRoomBelow)
{
    open_board();
    auto& gift = drop();
    auto& container = *root().container;
    // Measured the way the simulation measures it: before the gift is put in.
    auto empty = std::dynamic_pointer_cast<Clip>(root().create("Container"));
    // The cast drops the fraction, so an extent of 670.4 would still pass.
    EXPECT_EQ(static_cast<int>(empty->width()), 670);
    EXPECT_EQ(static_cast<int>(empty->height()), floor);
    EXPECT_EQ(container.x(), 65);
    EXPECT_EQ(container.y(), 0);
    EXPECT_EQ(gift.x(), 355);
    EXPECT_EQ(gift.y(), 140);
    EXPECT_GT(floor_y(gift), 140 + 150);
    // At rest it stands clear of the exercises' equation card (its bottom at 233) and answer choices (their tops at
    // 362), which share the screen's layout.
    EXPECT_GE(floor_y(gift) - gift.height() / 2, 233);
    EXPECT_LE(floor_y(gift) + gift.height() / 2, 362);
}

TEST_F(GiftDrop, AThrownGiftGoesUpThenComesToRestOnTheFloor)
{
    open_board();
    // The starting speed may differ between drops within the range checked below, so several are
    // tried.
    for (int drop_index = 0; drop_index < 6; ++drop_index) {
        SCOPED_TRACE("drop " + str(drop_index));
        auto& gift = drop();
        EXPECT_EQ(gift.velocityX, 0);
        EXPECT_GE(gift.velocityY, -30);
        EXPECT_LT(gift.velocityY, -5);
        double lowest_bottom = 0;
        for (int t = 0; t < 300; ++t) {
            run("tick");
            lowest_bottom = std::max(lowest_bottom, gift.y() + gift.height() / 2);
            EXPECT_EQ(gift.x(), 355) << "thrown straight up, it moves only vertically";
        }
        EXPECT_LE(lowest_bottom, floor + 1e-9) << "the floor holds it";
        EXPECT_DOUBLE_EQ(gift.y(), floor_y(gift));
        // At rest its small downward speed is reflected, damped and pulled back each frame.
        EXPECT_NEAR(gift.velocityY, 0.68 / 1.9, 1e-6);
        run("tick");
        EXPECT_DOUBLE_EQ(gift.y(), floor_y(gift));
        remove_if_shown(root().container.get());
    }
}

// One tick reverses a speed that points out of an edge the gift already touches, multiplies it by
// 0.9, adds 0.68 to the vertical part, moves the gift and finally clamps it to the floor. In the
// air, a vertical speed of -10 becomes -9 + 0.68 = -8.32, and y goes from 200 to 191.68.
TEST_F(GiftDrop, EachFrameReflectsDampsPullsAndClampsInThatOrder)
{
    open_board();
    auto& gift = drop();
    double w = gift.width(), h = gift.height();
    struct Case {
        char const* what;
        // The state set before the tick; the line below holds the state expected after it.
        double x, y, vx, vy;
        double x1, y1, vx1, vy1;
    };
    double resting = floor - h / 2;
    // The landing row shows why the order matters: 5 becomes 5.18 and would carry the gift 3.18
    // below the floor, so it is clamped but keeps its speed. Only the next tick finds it on the
    // floor and turns 5.18 into -4.662 + 0.68 = -3.982. The last row guards against a second
    // reversal: a gift still past the right edge but already moving left must keep its direction,
    // or it would stick there.
    Case cases[] = {
        { "in the air", 300, 200, 4, -10, 303.6, 191.68, 3.6, -8.32 },
        { "sideways left, away from the edge", 300, 200, -4, 2, 296.4, 202.48, -3.6, 2.48 },
        { "landing: clamped, speed kept downward", 300, resting - 2, 0, 5, 300, resting, 0, 5.18 },
        { "on the floor: the bounce", 300, resting, 0, 5.18, 300, resting - 3.982, 0, -3.982 },
        { "at the top: reflected down", 300, h / 2 - 1, 0, -6, 300, h / 2 - 1 + 6.08, 0, 6.08 },
        { "at the left edge", w / 2, 200, -8, 0, w / 2 + 7.2, 200.68, 7.2, 0.68 },
        { "past the right edge", 670 - w / 2 + 1, 200, 8, 0, 670 - w / 2 + 1 - 7.2, 200.68, -7.2, 0.68 },
        { "at the right edge moving left", 670 - w / 2 + 1, 200, -8, 0, 670 - w / 2 + 1 - 7.2, 200.68, -7.2, 0.68 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        gift.set_position({ c.x, c.y });
        gift.velocityX = c.vx;
        gift.velocityY = c.vy;
        run("tick");
        EXPECT_NEAR(gift.x(), c.x1, 1e-9);
        EXPECT_NEAR(gift.y(), c.y1, 1e-9);
        EXPECT_NEAR(gift.velocityX, c.vx1, 1e-9);
        EXPECT_NEAR(gift.velocityY, c.vy1, 1e-9);
    }
}

TEST_F(GiftDrop, AGiftWithSidewaysSpeedReflectsOffBothSides)
{
    open_board();
    auto& gift = drop();
    // With friction 0.9 the whole path is 150 * 0.9 / 0.1 = 1350, enough to cross the 670 wide
    // playground and come back. After 120 ticks the speed is about 0.0005, within the final
    // tolerance.
    gift.velocityX = 150;
    gift.velocityY = -8;
    int right = 0, left = 0;
    for (int t = 0; t < 120; ++t) {
        // Speed and edges are read before the tick because the reflection is decided on the
        // position the frame starts from.
        double vx = gift.velocityX;
        bool at_right = gift.x() + gift.width() / 2 >= 670;
        bool at_left = gift.x() - gift.width() / 2 <= 0;
        run("tick");
        if (vx > 0 && at_right) {
            EXPECT_LT(gift.velocityX, 0);
            ++right;
        }
        if (vx < 0 && at_left) {
            EXPECT_GT(gift.velocityX, 0);
            ++left;
        }
        if (vx > 0 && !at_right) {
            EXPECT_GT(gift.velocityX, 0) << "only an edge turns it";
        }
    }
    EXPECT_GE(right, 1);
    EXPECT_GE(left, 1);
    EXPECT_NEAR(gift.velocityX, 0, 1e-3) << "friction stops it";
}

TEST_F(GiftDrop, AHighThrowReachesTheTopAndIsReflectedDown)
{
    open_board();
    auto& gift = drop();
    // The strongest throw a drop may have. With nothing in its way it would climb about 161, more
    // than the 140 between the spawn point and the top.
    gift.velocityY = -30;
    bool reflected = false;
    for (int t = 0; t < 40 && !reflected; ++t) {
        bool at_top = gift.y() - gift.height() / 2 <= 0 && gift.velocityY < 0;
        double before = gift.velocityY;
        run("tick");
        if (at_top) {
            EXPECT_NEAR(gift.velocityY, -before * 0.9 + 0.68, 1e-9);
            reflected = true;
        }
    }
    // Without this, a gift that never got to the top would pass unnoticed.
    EXPECT_TRUE(reflected);
}

TEST_F(GiftDrop, ASimulationEndsOnceItsGiftIsTappedOrItsContainerLeaves)
{
    open_board();
    auto* stage = &m_driver->stage();
    size_t before = stage->tick_listener_count();
    drop();
    EXPECT_TRUE(ticks(*root().container, "update"));
    EXPECT_EQ(stage->tick_listener_count(), before + 1);
    run("tap @Gift"); // The_Number is 0 on the board: nothing opens, the gift goes
    EXPECT_EQ(root().container->child_count(), 1u) << "only the container's own art is left";
    EXPECT_TRUE(root().container->on_stage());
    // The listener count is compared only after one more tick, which lets the simulation find its
    // gift gone.
    run("tick");
    EXPECT_EQ(stage->tick_listener_count(), before);

    drop();
    remove_if_shown(root().container.get());
    run("tick");
    EXPECT_EQ(stage->tick_listener_count(), before);
}

TEST_F(GiftDrop, InTheNumbersSceneATapOpensTheColouringPageOfTheNumber)
{
    open_board();
    struct Case {
        int number;
        std::string frame_after;
    };
    // 7 and 20 are lessons and open their pages; 0 and 21 lie just outside 1 to 20 and must leave
    // the board as it is.
    for (auto const& c : { Case { 7, page_frame(7) }, Case { 20, page_frame(20) }, Case { 0, "Scene_1 1 THE_Main_NUMBERS" },
             Case { 21, "Scene_1 1 THE_Main_NUMBERS" } }) {
        SCOPED_TRACE(c.number);
        // The previous case may have ended on a colouring page. The number is set after this jump,
        // so nothing the jump runs can change it.
        root().go_to_label("THE_Main_NUMBERS", Playback::Stop);
        root().The_Number = c.number;
        drop();
        run("tick 2"); // still in the air
        run("tap @Gift");
        EXPECT_EQ(frame(), c.frame_after);
        EXPECT_EQ(run("exists @Gift"), "false");
        EXPECT_TRUE(root().container->on_stage()) << "the empty container stays until a screen is left";
        remove_if_shown(root().container.get());
    }
}

TEST_F(GiftDrop, AnExercisesGiftFeedsTheAlbumAndALessonsGiftOpensNothingElsewhere)
{
    // Menu 2, random addition: the album is armed there.
    run("tap button_2");
    run("tick");
    run("tap button_4");
    run("tick");
    ASSERT_EQ(root().The_Scene, "Scene_4");
    module<AnswerChoice>(root()).drop_gift();
    run("tap @Gift");
    EXPECT_EQ(root().Sticker_index, 1);
    EXPECT_EQ(root().STICKERS_ARRAY.size(), 1u);

    auto here = frame();
    // 7 would open a page in the numbers scene, so the changed scene name alone is what keeps the
    // frame where it is. The sticker index staying at 1 shows that this gift does not feed the
    // album either.
    root().The_Scene = "Scene_6";
    root().The_Number = 7;
    drop();
    run("tap @Gift");
    EXPECT_EQ(root().Sticker_index, 1);
    EXPECT_EQ(frame(), here);
    EXPECT_EQ(run("exists @Gift"), "false");
}
