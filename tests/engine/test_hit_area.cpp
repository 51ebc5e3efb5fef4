// Small pointer targets take taps within their box grown to minimum_hit_size, where no target's art is on top.
#include "engine/Clip.h"
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/SvgPath.h"

#include <gtest/gtest.h>

using namespace sc;

namespace {

// A filled rectangle of w x h at (x, y) in its parent, named for the records.
std::shared_ptr<Container> box(std::string name, double x, double y, double w, double h)
{
    auto art = std::make_shared<ArtList>();
    ArtItem item;
    item.path = parse_svg_path("M0 0 H" + std::to_string(w) + " V" + std::to_string(h) + " H0 Z").release_value();
    item.fill = Paint::solid(Color {});
    art->push_back(std::move(item));
    auto holder = Container::create();
    holder->set_name(std::move(name));
    holder->set_position({ x, y });
    holder->add_child(Shape::create(std::move(art)));
    return holder;
}

void make_tappable(DisplayObject& o)
{
    o.add_listener(EventType::Click, "tap", [](Event&) { });
}

std::string label(DisplayObject const* o) { return o ? o->name() : "nothing"; }

class HitArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
        m_root = root.get();
        m_stage.set_root(root);
    }
    std::shared_ptr<Container> add(std::shared_ptr<Container> o, bool tappable)
    {
        if (tappable)
            make_tappable(*o);
        m_root->add_child(o);
        return o;
    }
    std::string at(double x, double y) { return label(m_stage.target_at({ x, y })); }

    Stage m_stage;
    Clip* m_root { nullptr };
};

}

TEST_F(HitArea, ASmallTargetIsHitWithinItsBoxGrownAboutItsCentre)
{
    // A 10 x 40 pen at x 100..110, y 100..140: 36 wide (87..123), its own 40 tall.
    add(box("pen", 100, 100, 10, 40), true);
    add(box("big", 300, 100, 30, 30), true);  // 30 x 30: grown to 36 x 36 (297..333)
    add(box("wide", 500, 100, 60, 60), true); // large enough: never grown
    add(box("plain", 700, 100, 10, 10), false); // no listener: never grown
    add(box("bar", 500, 300, 60, 10), true);    // 60 x 10: its own 60 wide, 36 tall (287..323)
    struct Case {
        Point at;
        char const* target;
    };
    Case const cases[] = {
        { { 105, 120 }, "pen" }, { { 88, 120 }, "pen" }, { { 122, 120 }, "pen" }, { { 86, 120 }, "nothing" },
        { { 124, 120 }, "nothing" }, { { 105, 99 }, "nothing" }, { { 105, 141 }, "nothing" },
        { { 298, 98 }, "big" }, { { 332, 132 }, "big" }, { { 296, 115 }, "nothing" },
        { { 499, 130 }, "nothing" }, { { 695, 105 }, "nothing" }, { { 705, 105 }, "plain" },
        // Grown as much up as down, to 36 tall and no more.
        { { 315, 96 }, "nothing" }, { { 315, 134 }, "nothing" },
        { { 530, 288 }, "bar" }, { { 530, 322 }, "bar" }, { { 530, 286 }, "nothing" }, { { 530, 324 }, "nothing" },
        { { 499, 305 }, "nothing" }, { { 561, 305 }, "nothing" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(at(c.at.x, c.at.y), c.target) << c.at.x << "," << c.at.y;
}

TEST_F(HitArea, NeighboursKeepTheirOwnArtAndSplitTheSpaceBetweenThemByNearestCentre)
{
    // Three 10-wide pens 14 apart (centres 105, 119, 133): each own art is its own, the gaps go to the nearer.
    for (int i = 0; i < 3; ++i)
        add(box("pen" + std::to_string(i), 100 + 14 * i, 100, 10, 40), true);
    EXPECT_EQ(at(109, 120), "pen0"); // pen0's art, although pen1's grown box covers it and lies on top
    EXPECT_EQ(at(114, 120), "pen1"); // pen1's art
    EXPECT_EQ(at(111, 120), "pen0"); // in the gap, nearer pen0's centre
    EXPECT_EQ(at(113, 120), "pen1"); // in the gap, nearer pen1's centre
    EXPECT_EQ(at(90, 120), "pen0");
    EXPECT_EQ(at(148, 120), "pen2");
}

TEST_F(HitArea, ArtAboveCoversAGrownBoxAndArtBelowDoesNot)
{
    add(box("background", 0, 0, 800, 480), false);   // bare art under everything
    add(box("canvas", 200, 0, 100, 480), true);      // a large target
    add(box("dot", 100, 100, 10, 10), true);         // grown: 87..123
    add(box("dot2", 290, 300, 10, 10), true);        // sits on the canvas's edge, grown past it
    add(box("sticker", 115, 95, 20, 20), false);     // bare art on top of the dot's grown box
    EXPECT_EQ(at(92, 105), "dot") << "over bare background art below it";
    EXPECT_EQ(at(118, 105), "sticker") << "art painted above the dot covers its grown box";
    EXPECT_EQ(at(305, 305), "dot2") << "past the canvas, over the background";
    EXPECT_EQ(at(250, 305), "canvas");

    m_root->child_by_name("dot")->set_mouse_enabled(false);
    EXPECT_EQ(at(92, 105), "background");
    m_root->child_by_name("dot2")->set_visible(false);
    EXPECT_EQ(at(305, 305), "background");
}

TEST_F(HitArea, AGrownBoxUnderATargetsArtLeavesTheTapToThatArt)
{
    // A target's art wins even when a small target painted above it grows over it.
    add(box("canvas", 200, 0, 100, 480), true);
    add(box("dot", 300, 100, 10, 10), true); // beside the canvas, grown over it to 287
    EXPECT_EQ(at(295, 105), "canvas");
    EXPECT_EQ(at(312, 105), "dot");
}
