// The window's redraw decision: every change the renderer would show counts, changes inside hidden or transparent
// objects do not, and the app's home screen stops asking for frames once it is up.
#include "app/desktop/DrawnState.h"
#include "app/driver/Driver.h"
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sc;

// Every test starts from the same small scene: root holds group, and group holds shape with text
// above it. Shared pointers keep an object alive after a change takes it out of its parent, so it
// can be put back or moved elsewhere.
struct Tree {
    std::shared_ptr<Container> root = Container::create();
    std::shared_ptr<Container> group = Container::create();
    std::shared_ptr<Shape> shape = Shape::create(std::make_shared<ArtList const>());
    std::shared_ptr<TextField> text = TextField::create();
    Tree()
    {
        root->add_child(group);
        group->add_child(shape);
        group->add_child(text);
        text->set_text("3");
    }
};

struct Change {
    // Printed when an expectation fails, and also compared by value in the hidden-group test, so
    // renaming "moved to another parent" means changing it there too.
    char const* what;
    std::function<void(Tree&)> apply;
};

// Each entry has to differ from the state Tree builds, such as text "3" becoming "4". Restacking
// adds the shape to the group it is already in, which takes it from below the text to above it.
// The same-looking object reuses the old art at index 0, so only its identity differs.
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
    { "new art", [](Tree& t) { t.shape->set_art(std::make_shared<ArtList const>()); } },
    { "child added", [](Tree& t) { t.group->add_child(Shape::create()); } },
    { "child removed", [](Tree& t) { t.group->remove_child(*t.text); } },
    { "restacked", [](Tree& t) { t.group->add_child(t.shape); } },
    { "moved to another parent", [](Tree& t) { t.root->add_child(t.text); } },
    { "same-looking new object", [](Tree& t) { t.group->remove_child(*t.shape); t.group->add_child_at(Shape::create(t.shape->art()), 0); } },
    { "cached as bitmap", [](Tree& t) { t.group->set_cache_as_bitmap(true); } },
};

TEST(DrawnState, EveryVisibleChangeAsksForAFrame)
{
    for (auto const& change : changes) {
        // A fresh tree and state for each change keep one change from hiding or causing the next.
        Tree tree;
        app::DrawnState state;
        EXPECT_TRUE(state.update(*tree.root)) << "the first look is a change";
        EXPECT_FALSE(state.update(*tree.root)) << "nothing changed";
        change.apply(tree);
        EXPECT_TRUE(state.update(*tree.root)) << change.what;
        EXPECT_FALSE(state.update(*tree.root)) << change.what << ", looked at twice";
    }
}

TEST(DrawnState, ChangesUnderHiddenOrTransparentObjectsDrawNothing)
{
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one braced list.
    for (auto hide : { +[](Container& c) { c.set_visible(false); }, +[](Container& c) { c.set_alpha(0); } }) {
        for (auto const& change : changes) {
            Tree tree;
            hide(*tree.group);
            app::DrawnState state;
            // This look comes after the hiding, so the hiding itself is not counted as the change.
            state.update(*tree.root);
            change.apply(tree);
            // Only this change takes the text out of the hidden group into the visible root, where
            // it begins to show. The others, even scaling the group itself, stay inside what is
            // hidden.
            bool leaves_group = std::string(change.what) == "moved to another parent";
            EXPECT_EQ(state.update(*tree.root), leaves_group) << change.what;
        }
    }
}

TEST(DrawnState, HomeScreenStopsAskingForFrames)
{
    app::Driver driver;
    ASSERT_TRUE(driver.ok()) << driver.launch_error();
    app::DrawnState state;
    driver.run("tick 10"); // the home screen is up
    // Takes the baseline that the look after the next 30 ticks is compared with.
    state.update(driver.root());
    // Hidden parts of the home screen keep playing (the hidden exit panel's animation); what shows stays.
    driver.run("tick 30");
    EXPECT_FALSE(state.update(driver.root()));
    driver.run("tap button_1");
    EXPECT_TRUE(state.update(driver.root())) << "menu 1 opened";
}

}
