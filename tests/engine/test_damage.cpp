// The stage's damage: every change that shows damages its old and new place once, changes inside hidden or
// transparent objects damage nothing, and many rectangles are merged into a few.
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sc;

// Art of one red square with a corner at the origin, so square(10) on a shape at x = 50 in the
// group at (100, 100) covers (150, 100) to (160, 110) on the stage.
ArtRef square(double size)
{
    ArtItem item;
    item.path.add_rect(0, 0, size, size, 0);
    item.fill = Paint::solid({ 1, 0, 0, 1 });
    return std::make_shared<ArtList const>(ArtList { item });
}

// The constructor builds the picture and takes the damage of doing so, so whatever a test takes
// afterwards comes from its own change alone.
struct Tree {
    Stage stage;
    std::shared_ptr<Clip> root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    std::shared_ptr<Container> group = Container::create();
    std::shared_ptr<Shape> shape = Shape::create(square(10));
    std::shared_ptr<TextField> text = TextField::create();
    Tree()
    {
        stage.set_root(root);
        root->add_child(group);
        group->set_position({ 100, 100 });
        group->add_child(shape);
        group->add_child(text);
        text->set_text("3");
        EXPECT_TRUE(stage.take_damage().everything()) << "the first picture is drawn whole";
        EXPECT_FALSE(stage.has_damage());
    }
};

// The label is more than failure text: the test with hidden groups compares it to find the one
// change that leaves the group, so renaming that entry means editing both places.
struct Change {
    char const* what;
    std::function<void(Tree&)> apply;
};

// Two tests run this whole list. An entry must really alter what a fresh Tree shows, as "4"
// differs from the "3" set in the constructor, and must stay inside the group unless the
// hidden-group test makes an exception for it.
std::vector<Change> const changes = {
    { "move", [](Tree& t) { t.shape->set_x(10); } },
    { "scale", [](Tree& t) { t.group->set_scale(2); } },
    { "rotate", [](Tree& t) { t.shape->set_rotation(45); } },
    { "fade", [](Tree& t) { t.text->set_alpha(0.5); } },
    { "tint", [](Tree& t) { t.shape->set_color_transform(ColorTransform::tint(0xff0000)); } },
    { "hide", [](Tree& t) { t.text->set_visible(false); } },
    { "new text", [](Tree& t) { t.text->set_text("4"); } },
    { "text style", [](Tree& t) { auto s = t.text->style(); s.size = 40; t.text->set_style(s); } },
    { "drawn line", [](Tree& t) { t.shape->line_style(4, 0x000000); t.shape->move_to({ 0, 0 }); t.shape->line_to({ 5, 5 }); } },
    { "new art", [](Tree& t) { t.shape->set_art(square(20)); } },
    { "child added", [](Tree& t) { t.group->add_child(Shape::create(square(5))); } },
    { "child removed", [](Tree& t) { t.group->remove_child(*t.text); } },
    { "restacked", [](Tree& t) { t.group->add_child(t.shape); } },
    { "moved to another parent", [](Tree& t) { t.root->add_child(t.text); } },
    { "cached as bitmap", [](Tree& t) { t.group->set_cache_as_bitmap(true); } },
};

TEST(Damage, EveryVisibleChangeDamagesOnce)
{
    for (auto const& change : changes) {
        Tree tree;
        change.apply(tree);
        EXPECT_TRUE(tree.stage.has_damage()) << change.what;
        auto damage = tree.stage.take_damage();
        // Neither empty nor everything: the change has to be measured as an area, not answered by
        // redrawing the whole stage.
        EXPECT_FALSE(damage.is_empty()) << change.what;
        EXPECT_FALSE(damage.everything()) << change.what;
        EXPECT_TRUE(tree.stage.take_damage().is_empty()) << change.what << ", taken twice";
    }
}

TEST(Damage, ChangesUnderHiddenOrTransparentObjectsDamageNothing)
{
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different closure types and the braced list would not compile.
    for (auto hide : { +[](Container& c) { c.set_visible(false); }, +[](Container& c) { c.set_alpha(0); } }) {
        for (auto const& change : changes) {
            Tree tree;
            hide(*tree.group);
            // Hiding the group is itself a visible change, so its damage is taken before the
            // change under test is applied.
            tree.stage.take_damage();
            change.apply(tree);
            // Moving the text to the root brings it out from under the hidden group, so it shows
            // again and must damage.
            bool leaves_group = std::string(change.what) == "moved to another parent";
            EXPECT_EQ(tree.stage.take_damage().is_empty(), !leaves_group) << change.what;
        }
    }
}

TEST(Damage, CoversTheOldAndTheNewPlace)
{
    Tree tree;
    tree.shape->set_x(50);
    auto damage = tree.stage.take_damage();
    EXPECT_TRUE(damage.intersects(Rect { 101, 101, 109, 109 })) << "where it was";
    EXPECT_TRUE(damage.intersects(Rect { 151, 101, 159, 109 })) << "where it is";
    EXPECT_FALSE(damage.intersects(Rect { 300, 300, 310, 310 }));

    // Shown again after being hidden: its place then is measured afresh.
    tree.group->set_visible(false);
    // Drops the damage of hiding. The move to x = 200 happens while hidden, so only showing the
    // group again can damage 100 + 200 = 300 to 310.
    tree.stage.take_damage();
    tree.shape->set_x(200);
    tree.group->set_visible(true);
    damage = tree.stage.take_damage();
    EXPECT_TRUE(damage.intersects(Rect { 301, 101, 309, 109 }));
}

TEST(Damage, ManyRectanglesAreMergedIntoAFew)
{
    Damage damage;
    // The squares step 20 across and cycle through five rows 90 apart, so none overlap: i = 7 lies
    // at (140, 180).
    for (int i = 0; i < 40; ++i)
        damage.add(Rect::from_xywh(i * 20, (i % 5) * 90, 10, 10));
    EXPECT_LE(damage.rects().size(), Damage::max_rects);
    // Merging may cover more than was added but may not lose any of it, so a point inside every
    // square is probed, (144, 184) for i = 7.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(damage.intersects(Rect::from_xywh(i * 20 + 4, (i % 5) * 90 + 4, 1, 1))) << i;
    damage.add(Rect { 0, 0, std::numeric_limits<double>::infinity(), 1 });
    EXPECT_TRUE(damage.everything()) << "what cannot be measured is everything";
}

}
