// Display objects on the stage: rotation wrap, tints, boxes of transformed children, box and shape hit tests.
#include "EngineFixture.h"

#include <cmath>
#include <cstdio>

using namespace sc;
using namespace sc::test;

namespace {

std::string box_text(Rect r)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.3f,%.3f..%.3f,%.3f", r.min_x, r.min_y, r.max_x, r.max_y);
    return buffer;
}

TEST(Rotation, IsWrappedIntoMinus180To180)
{
    struct Case {
        double set, read;
    };
    std::vector<Case> const cases {
        { 0, 0 }, { 90, 90 }, { 179.5, 179.5 }, { 180, 180 }, { 190, -170 }, { 359, -1 }, { 360, 0 }, { 450, 90 },
        { 540, 180 }, { 900, 180 }, { 720, 0 }, { 1e6, -80 }, { 181, -179 },
    };
    auto o = Container::create();
    for (auto const& c : cases) {
        for (double sign : { 1.0, -1.0 }) {
            // The wrap is symmetric: -540 reads -180 as 540 reads 180, and -180 is kept as it is.
            o->set_rotation(sign * c.set);
            EXPECT_DOUBLE_EQ(o->rotation(), sign * c.read) << "set " << sign * c.set;
        }
    }
    o->set_rotation(std::nan(""));
    EXPECT_EQ(o->rotation(), 0);
    o->set_rotation(INFINITY);
    EXPECT_EQ(o->rotation(), 0);
}

class DisplayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        stand_at("Play", 1);
    }
    Clip& nest() { return *clip("nest"); }
    Clip& inner() { return *static_cast<Clip*>(nest().child_by_name("inner")); }
    DisplayObject& dot() { return *inner().child_by_name("dot"); }
};

TEST_F(DisplayTest, ATintReplacesTheColourAndKeepsTheAlpha)
{
    auto& tinted = *child("tinted");
    EXPECT_EQ(tinted.color_transform().tint_color(), 0xFF8800u);
    EXPECT_DOUBLE_EQ(tinted.color_transform().alpha_multiplier, 1);
    EXPECT_DOUBLE_EQ(tinted.color_transform().alpha_offset, 0);
    EXPECT_DOUBLE_EQ(tinted.alpha(), 0.5);
    EXPECT_FALSE(child("under")->color_transform().tint_color().has_value());
}

// The nest sits at (200, 150); inside it, inner at (30, 0) turned 90 and doubled; inside that, the
// 20 x 20 dot at (20, 0) halved.
TEST_F(DisplayTest, BoxesOnTheStageFollowEveryTransformAbove)
{
    struct Case {
        char const* what;
        double nest_rotation, nest_scale, inner_rotation, dot_rotation;
        std::map<std::string, std::string> boxes;
    };
    std::vector<Case> const cases {
        { "as placed", 0, 1, 90, 0,
            { { "dot", "220.000,180.000..240.000,200.000" }, { "inner", "220.000,140.000..240.000,200.000" },
                { "nest", "220.000,140.000..240.000,200.000" } } },
        { "the parent turned", 45, 1, 90, 0,
            { { "dot", "178.787,185.355..207.071,213.640" }, { "inner", "178.787,157.071..235.355,213.640" } } },
        { "the parent turned and shrunk", 30, 0.5, 90, 0,
            { { "dot", "196.160,167.990..209.821,181.651" }, { "inner", "196.160,150.670..219.821,181.651" } } },
        // The dot's two turns cancel: it is an upright square, and the nest's box holds it tightly.
        { "turns that cancel", 0, 1, -45, 45,
            { { "dot", "248.284,111.716..268.284,131.716" }, { "nest", "215.858,111.716..268.284,164.142" } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        nest().set_rotation(c.nest_rotation);
        nest().set_scale(c.nest_scale);
        inner().set_rotation(c.inner_rotation);
        dot().set_rotation(c.dot_rotation);
        std::map<std::string, DisplayObject*> const objects { { "dot", &dot() }, { "inner", &inner() }, { "nest", &nest() } };
        for (auto const& [name, box] : c.boxes)
            EXPECT_EQ(box_text(objects.at(name)->stage_bounds()), box) << name;
    }
    // The last case, by box: the nest's box is the union of its art's boxes, not a box around a box.
    EXPECT_TRUE(nest().hit_test_point({ 250, 120 }, HitTest::BoundingBox));
    EXPECT_FALSE(nest().hit_test_point({ 270, 120 }, HitTest::BoundingBox));
    EXPECT_NEAR(nest().width(), 10 + 30 * std::sqrt(2.0), 1e-9);
}

TEST_F(DisplayTest, ShapeHitTestsFollowTheArtWhereBoxTestsDoNot)
{
    // The wave: a curve from (150, 90) to (250, 90), 10 wide with butt ends. Points at the middle of the
    // curve, across it, at 4 and at 6 from the centre line.
    Point const middle { 200, 90 };
    double const nx = -60 / std::hypot(60.0, 105.0), ny = 105 / std::hypot(60.0, 105.0);
    struct Case {
        char const* what;
        std::string object;
        Point at;
        bool box, shape;
    };
    std::vector<Case> const cases {
        { "ring body", "ring", { 336, 150 }, true, true },
        { "ring hole", "ring", { 320, 150 }, true, false },
        { "ring box corner", "ring", { 338, 168 }, true, false },
        { "curve centre line", "wave", middle, true, true },
        { "curve, 4 across", "wave", { middle.x + 4 * nx, middle.y + 4 * ny }, true, true },
        { "curve, 4 across the other way", "wave", { middle.x - 4 * nx, middle.y - 4 * ny }, true, true },
        { "curve, 6 across", "wave", { middle.x + 6 * nx, middle.y + 6 * ny }, true, false },
        { "past a butt end", "wave", { 147, 90 }, true, false },
        { "between the nest's art", "nest", { 230, 170 }, true, false },
        { "on the nest's inner art", "nest", { 230, 150 }, true, true },
        { "an invisible object", "hidden", { 200, 40 }, false, false },
        { "a text box", "stamp", { 235, 222 }, true, true },
    };
    for (auto const& c : cases) {
        auto& o = *child(c.object);
        EXPECT_EQ(o.hit_test_point(c.at, HitTest::BoundingBox), c.box) << c.what;
        EXPECT_EQ(o.hit_test_point(c.at, HitTest::Shape), c.shape) << c.what;
    }
    // An invisible child does not count for its parent either.
    inner().set_visible(false);
    EXPECT_FALSE(nest().hit_test_point({ 230, 150 }, HitTest::BoundingBox));
    EXPECT_FALSE(nest().hit_test_point({ 230, 150 }, HitTest::Shape));
}

}
