// The colouring pages: swatches, filling regions by shape, the colour carried across pages, sparkles, leaving.
#include "NumbersFixture.h"
#include "numbers/Numbers.h"
#include "AppModules.h"
#include "engine/Shape.h"

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;
using ::testing::MatchesRegex;

namespace {

// Checks the colouring page that follows a counted lesson, from choosing a swatch to painting
// regions and leaving. A swatch tap sets current_color and blueTint, widens that swatch and throws
// a burst of sparkles; a later tap on the page paints the shapes under the point. The chosen
// colour lives in the state numbers() returns and outlasts the page, while widened swatches and
// painted regions do not. Sparkles are held in particleArray and shown as children of the root, so
// both places are checked.
class Colouring : public NumbersScreen {
protected:
    // Board, lesson of n counted, gift tapped: the page of n.
    void reach_page(int n)
    {
        // The board must be open before this is called. Counting comes before open_page because
        // the gift that leads to the page follows the counted lesson.
        open_lesson(n);
        count_all(n);
        open_page(n);
    }
    std::string tint(std::string const& target) { return run("tint " + target); }
    void expect_no_swatch_widened()
    {
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(obj("palette_" + str(i)).scale_x(), 1) << i;
            EXPECT_EQ(obj("palette_" + str(i)).scale_y(), 1) << i;
        }
    }
    size_t dots_on_screen()
    {
        size_t n = 0;
        // Each comparison adds 0 or 1. Counting the root's children apart from particleArray shows
        // up a sparkle dropped from the list but left on screen.
        for (auto const& c : root().children())
            n += c->class_name() == "DOT";
        return n;
    }
};

}

TEST_F(Colouring, ThePageShowsItsPaletteAndArrowsAndFillsWithColourZeroFirst)
{
    open_board();
    reach_page(3);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(tint("palette_" + str(i)), format_rgb(numbers().colors.at(static_cast<size_t>(i)))) << i;
        // The swatch's ind is its index into colors, which ties the tapped object to the colour it
        // selects.
        EXPECT_EQ(value_as_number(obj("palette_" + str(i)).field("ind")), i);
    }
    expect_no_swatch_widened();
    EXPECT_TRUE(obj("button_next").visible());
    EXPECT_FALSE(obj("button_previous").visible()) << "the page never offers the previous arrow";
    // The numerals on the arrows follow the page: on page 3, next stands on frame 4 and previous
    // on frame 2, even though previous is hidden.
    EXPECT_EQ(clip_at("button_next/Sayılar").current_frame(), 4);
    EXPECT_EQ(clip_at("button_previous/Sayılar").current_frame(), 2);

    EXPECT_EQ(tint("Colo_Book/R1"), "none");
    run("tap Colo_Book/R1");
    EXPECT_EQ(tint("Colo_Book/R1"), "#276DB4");
    EXPECT_EQ(tint("Colo_Book/R2"), "none") << "only the region under the pointer";
}

TEST_F(Colouring, ASwatchChoosesItsColourWidensAloneAndTheChoiceCarriesToTheNextPage)
{
    open_board();
    reach_page(2);
    // Swatch 10 goes first so that the tap on 6 has a widened swatch to put back to scale 1.
    run("tap palette_10");
    run("tap palette_6");
    EXPECT_EQ(numbers().current_color, 6);
    EXPECT_EQ(run("get blueTint"), "#B4CC25");
    EXPECT_EQ(obj("palette_6").scale_x(), 1.2);
    EXPECT_EQ(obj("palette_6").scale_y(), 1) << "widened, not enlarged";
    EXPECT_EQ(obj("palette_10").scale_x(), 1);
    run("tap Colo_Book/R3");
    EXPECT_EQ(tint("Colo_Book/R3"), "#B4CC25");

    run("tap button_next");
    run("until frame = " + lesson_frame(3));
    wait_until_armed(3);
    count_all(3);
    open_page(3);
    // The widening is gone but the choice is not: R2 below takes colour 6 with no swatch tapped on
    // this page.
    expect_no_swatch_widened();
    EXPECT_EQ(tint("Colo_Book/R2"), "none") << "a fresh page";
    run("tap Colo_Book/R2");
    EXPECT_EQ(tint("Colo_Book/R2"), "#B4CC25");
}

TEST_F(Colouring, ASwatchTapMakesEightSparklesAndEightNotesAndKeepsTheSevenNewest)
{
    open_board();
    reach_page(4);
    run("sounds");
    run("tap palette_2");
    EXPECT_EQ(root().particleArray.size(), 7u);
    EXPECT_EQ(dots_on_screen(), 7u);
    // Eight notes against seven dots left show that the whole burst was made before the oldest was
    // dropped.
    EXPECT_THAT(run("sounds"), MatchesRegex("(Piano([1-9]|1[0-4]) ?){8}"));
    // A copy of the list keeps these dots alive after the next burst pushes them out, so their
    // state can still be read.
    auto first_burst = root().particleArray;
    for (auto const& dot : first_burst) {
        EXPECT_EQ(dot->color_transform(), ColorTransform::tint(0x31BBEE));
        EXPECT_TRUE(dot->cache_as_bitmap());
        EXPECT_GE(dot->alpha(), 0.2);
        EXPECT_LE(dot->alpha(), 1.0);
        EXPECT_EQ(dot->scale_x(), dot->scale_y());
    }
    // Sparkles drift by their own speed each frame.
    auto& dot = *first_burst.back();
    // Position and speed are read before the tick, since the tick moves the dot.
    double x = dot.x(), dx = *value_as_number(dot.field("xMovement"));
    run("tick");
    EXPECT_NEAR(dot.x(), x + dx, 1e-9);
    EXPECT_GE(dx, -5);
    EXPECT_LT(dx, 5);

    run("tap palette_15");
    // Seven old dots and eight new ones make fifteen; the eight oldest go, which leaves only dots
    // of the new burst.
    EXPECT_EQ(root().particleArray.size(), 7u);
    EXPECT_EQ(dots_on_screen(), 7u);
    for (auto const& old : first_burst)
        EXPECT_FALSE(old->on_stage());
    for (auto const& dot_now : root().particleArray)
        EXPECT_EQ(dot_now->color_transform(), ColorTransform::tint(0xF426C5));

    // A sparkle keeps the colour it was made with.
    auto keep = root().particleArray.back();
    run("tap palette_0");
    EXPECT_EQ(keep->color_transform(), ColorTransform::tint(0xF426C5));
    EXPECT_FALSE(keep->on_stage()) << "pushed out by the newer burst";
}

TEST_F(Colouring, LeavingThePageTakesEverySparkleAndTheirTicksAway)
{
    open_board();
    reach_page(5);
    run("tap palette_3");
    auto dots = root().particleArray;
    ASSERT_EQ(dots.size(), 7u);
    std::weak_ptr<DisplayObject> one = dots.front();
    // The test's own references must go first, or the weak pointer could not expire whatever the
    // page does.
    dots.clear();
    run("tap button_back_2");
    EXPECT_TRUE(root().particleArray.empty());
    EXPECT_EQ(dots_on_screen(), 0u);
    EXPECT_TRUE(one.expired()) << "a dropped sparkle is freed, and its tick with it";
    EXPECT_FALSE(root().container->on_stage());
    run("until frame = Scene_1 1 THE_Main_NUMBERS");
}

TEST_F(Colouring, EveryRegionWhoseShapeIsUnderThePointerTakesTheColour)
{
    open_board();
    reach_page(1);
    auto& book = static_cast<Clip&>(obj("Colo_Book"));
    // Two overlapping discs, and a ring whose box (but not its shape) holds the point.
    auto disc = [](double cx, double cy) {
        auto art = std::make_shared<ArtList>();
        ArtItem item;
        item.path.add_ellipse(cx, cy, 30, 30);
        item.fill = Paint::solid(Color::from_rgb(0xFFFFFF));
        art->push_back(item);
        return art;
    };
    auto ring_art = std::make_shared<ArtList>();
    ArtItem ring;
    ring.path.add_ellipse(500, 300, 60, 60);
    // Under the even-odd rule the second ellipse cuts a hole in the first, so the middle of the
    // ring is empty.
    ring.path.add_ellipse(500, 300, 45, 45);
    ring.fill_rule = FillRule::EvenOdd;
    ring.fill = Paint::solid(Color::from_rgb(0xFFFFFF));
    ring_art->push_back(ring);
    auto a = Shape::create(disc(490, 300));
    auto b = Shape::create(disc(515, 300));
    auto r = Shape::create(ring_art);
    for (auto& s : { a, b, r })
        book.add_child(s);
    // A transform that already carries half alpha shows whether painting replaces the colour alone
    // or the whole transform.
    ColorTransform half;
    half.alpha_multiplier = 0.5;
    a->set_color_transform(half);
    run("tap palette_11");
    // A point is tapped instead of a named region so that several shapes can lie under it: x 502
    // is 12 from one disc's centre, 13 from the other's and 2 from the ring's, inside its hole.
    run("tap 502,300");
    EXPECT_EQ(a->color_transform().tint_color(), 0xE63447u);
    EXPECT_EQ(b->color_transform().tint_color(), 0xE63447u);
    EXPECT_TRUE(r->color_transform().is_identity()) << "tested by shape, not by bounding box";
    EXPECT_EQ(a->color_transform().alpha_multiplier, 0.5) << "alpha is left as it was";
}

TEST_F(Colouring, NextOpensTheFollowingLessonAndFromTwentyTheBoard)
{
    open_board();
    reach_page(19);
    run("tap button_next");
    EXPECT_EQ(root().The_Number, 20);
    run("until frame = " + lesson_frame(20));
    // The arrow leads straight into the lesson, so the test waits for the shapes to be armed
    // before counting them.
    wait_until_armed(20);
    count_all(20);
    open_page(20);
    run("sounds");
    run("tap button_next");
    EXPECT_EQ(run("sounds"), "double_down_click");
    // The number simply goes one past the last lesson, and 21 is outside 1 to 20, so the
    // dispatcher brings back the board.
    EXPECT_EQ(root().The_Number, 21);
    run("until frame = Scene_1 1 THE_Main_NUMBERS");
}
