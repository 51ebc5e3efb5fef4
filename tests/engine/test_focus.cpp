// The focus ring: which objects it visits and in what order, keys that tap as the pointer does, the ring drawn on
// top and out of the pointer's way, and the scan that steps on the stage's clock while the stage sleeps.
#include "engine/Clip.h"
#include "engine/Container.h"
#include "engine/Focus.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/TickClock.h"

#include <gtest/gtest.h>

using namespace sc;

namespace {

std::shared_ptr<Shape> rect_art(double w, double h)
{
    auto art = std::make_shared<ArtList>();
    ArtItem item;
    item.path.add_rect(0, 0, w, h);
    item.fill = Paint::solid(Color {});
    art->push_back(std::move(item));
    return Shape::create(std::move(art));
}

// A filled rectangle of w x h at (x, y), named for the records.
std::shared_ptr<Container> box(std::string name, double x, double y, double w, double h)
{
    auto holder = Container::create();
    holder->set_name(std::move(name));
    holder->set_position({ x, y });
    holder->add_child(rect_art(w, h));
    return holder;
}

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
        m_root = root.get();
        m_stage.set_root(root);
        m_root->stop();
    }
    // A target that records what reaches it.
    std::shared_ptr<Container> target(std::string name, double x, double y, double w = 60, double h = 60, Container* parent = nullptr)
    {
        auto o = box(name, x, y, w, h);
        for (auto type : { EventType::PointerDown, EventType::PointerUp, EventType::Click })
            o->add_listener(type, "record", [this, name](Event& e) {
                calls.push_back(std::string(event_type_name(e.type)) + " " + name + " " + std::to_string(int(e.stage_point.x)) + "," + std::to_string(int(e.stage_point.y)));
            });
        (parent ? *parent : static_cast<Container&>(*m_root)).add_child(o);
        return o;
    }
    std::string order()
    {
        std::string out;
        for (auto* o : focus.targets())
            out += (out.empty() ? "" : " ") + o->name();
        return out;
    }
    std::string on() { return focus.focused() ? focus.focused()->name() : "none"; }

    Stage m_stage;
    Clip* m_root { nullptr };
    Focus focus { m_stage };
    ReadingDirection direction { ReadingDirection::LeftToRight };
    std::vector<std::string> calls;
};

}

TEST_F(FocusTest, TargetsAreReadInRowsInTheInterfaceDirection)
{
    target("backdrop", 0, 0, 800, 480);
    // Row 1: a tall picture on the left with two small buttons beside it; row 2: three choices, unevenly high.
    target("picture", 20, 20, 200, 200);
    target("b", 600, 140, 60, 60);
    target("a", 300, 40, 60, 60);
    target("c3", 600, 330, 60, 60);
    target("c1", 100, 320, 60, 60);
    target("c2", 350, 340, 60, 60);
    // Not places to tap: the backdrop below that catches stray taps; hidden, faded out, covered by art that takes no
    // taps.
    target("hidden", 450, 40)->set_visible(false);
    target("faded", 520, 40)->set_alpha(0);
    target("covered", 700, 40);
    m_root->add_child(box("cover", 690, 30, 80, 80));

    focus.set_direction([this] { return direction; });
    EXPECT_EQ(order(), "picture a b c1 c2 c3");
    direction = ReadingDirection::RightToLeft;
    EXPECT_EQ(order(), "b a picture c3 c2 c1");
}

TEST_F(FocusTest, APanelOfTargetsIsReachedThroughThemAndASurfaceThroughItsParts)
{
    auto panel = target("panel", 100, 100, 400, 200);
    target("yes", 50, 50, 60, 60, panel.get());
    target("no", 250, 50, 60, 60, panel.get());
    // A picture of two regions that one listener paints, the upper region overlapping the lower one.
    auto book = target("book", 550, 100, 10, 10);
    book->set_field(focus_parts_field, true);
    auto lower = rect_art(100, 100);
    lower->set_name("lower");
    auto upper = rect_art(100, 60);
    upper->set_name("upper");
    upper->set_position({ 0, 60 });
    book->add_child(lower);
    book->add_child(upper);

    EXPECT_EQ(order(), "yes no lower upper");
    // A tap on a region lands on its own art where no region above covers it; the picture takes it.
    for (auto* part : { lower.get(), upper.get() }) {
        auto p = focus.tap_point(*part);
        ASSERT_TRUE(p);
        EXPECT_TRUE(part->hit_test_point(*p, HitTest::Shape));
        EXPECT_EQ(m_stage.target_at(*p), book.get());
    }
    EXPECT_GE(focus.tap_point(*lower)->y, 100 + 0);
    EXPECT_LT(focus.tap_point(*lower)->y, 100 + 10 + 60);
}

TEST_F(FocusTest, KeysMoveTheRingAndEnterTapsAsThePointerWould)
{
    target("one", 100, 100);
    target("two", 300, 100);
    target("three", 300, 300);
    std::vector<std::string> screen;
    m_stage.add_listener(EventType::Click, "screen", [&](Event& e) { screen.push_back(e.target ? e.target->name() : "nothing"); });

    // Before the first movement key nothing shows and Enter and Space are left to the app.
    EXPECT_FALSE(m_stage.key_press("enter"));
    EXPECT_FALSE(m_stage.key_press("space"));
    EXPECT_FALSE(focus.showing());
    EXPECT_EQ(focus.ring(), nullptr);
    EXPECT_FALSE(m_stage.key_press("back"));

    struct Step {
        char const* key;
        char const* lands;
    };
    for (auto [key, lands] : std::vector<Step> { { "tab", "one" }, { "tab", "two" }, { "tab", "three" }, { "tab", "one" }, { "shift+tab", "three" },
             { "up", "two" }, { "left", "one" }, { "left", "three" }, { "down", "two" }, { "right", "three" } }) {
        EXPECT_TRUE(m_stage.key_press(key)) << key;
        EXPECT_EQ(on(), lands) << key;
    }
    EXPECT_TRUE(focus.showing());

    // Enter: down, up and click at one point of the target, the screen-wide listener last, as from the pointer.
    EXPECT_TRUE(m_stage.key_press("enter"));
    auto by_key = std::exchange(calls, {});
    auto by_key_screen = std::exchange(screen, {});
    m_stage.pointer_down({ 330, 330 });
    m_stage.pointer_up({ 330, 330 });
    EXPECT_EQ(by_key, calls);
    EXPECT_EQ(by_key_screen, screen);
    EXPECT_EQ(by_key, (std::vector<std::string> { "pointer-down three 330,330", "pointer-up three 330,330", "click three 330,330" }));
    calls.clear();
    EXPECT_TRUE(m_stage.key_press("space"));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(FocusTest, AnObjectThatListensForKeysIsOfferedThemFirst)
{
    target("one", 100, 100);
    auto board = target("board", 300, 100, 200, 200);
    std::vector<std::string> keys;
    board->add_listener(EventType::Key, "pen", [&](Event& e) {
        keys.push_back(e.key);
        e.consumed = e.key != "tab";
    });
    m_stage.key_press("tab");
    m_stage.key_press("tab");
    ASSERT_EQ(on(), "board");
    m_stage.key_press("enter");
    m_stage.key_press("left");
    EXPECT_EQ(on(), "board");
    EXPECT_TRUE(calls.empty()); // no tap: the board took Enter
    m_stage.key_press("tab");
    EXPECT_EQ(on(), "one");
    EXPECT_EQ(keys, (std::vector<std::string> { "enter", "left", "tab" }));
}

TEST_F(FocusTest, TheRingIsDrawnOnTopOutOfThePointersWayAndFollowsItsTarget)
{
    auto one = target("one", 100, 100);
    target("two", 400, 100);
    m_stage.take_damage();
    m_stage.key_press("tab");
    ASSERT_TRUE(focus.ring());
    EXPECT_EQ(m_root->children().back().get(), focus.ring());
    EXPECT_TRUE(m_stage.has_damage());
    Rect ring = focus.ring()->stage_bounds();
    EXPECT_LT(ring.min_x, 100);
    EXPECT_GT(ring.max_x, 160);
    // A pointer on the ring's band reaches what lies beneath.
    EXPECT_EQ(m_stage.target_at({ 98, 130 }), nullptr);
    EXPECT_EQ(m_stage.target_at({ 102, 130 }), one.get());

    // Something added later stays below the ring; a target that moves takes the ring along at the next tick.
    m_root->add_child(box("sticker", 600, 300, 40, 40));
    one->set_x(200);
    m_stage.tick();
    EXPECT_EQ(m_root->children().back().get(), focus.ring());
    EXPECT_GT(focus.ring()->stage_bounds().min_x, 180);
    // Gone from the screen: no ring, until a key finds the next one.
    one->remove_from_parent();
    m_stage.tick();
    EXPECT_FALSE(focus.showing());
    m_stage.key_press("tab");
    EXPECT_EQ(on(), "two");
    EXPECT_TRUE(focus.showing());
}

TEST_F(FocusTest, TheScanStepsOnTheStagesClockAndLetsTheStageSleepBetweenSteps)
{
    target("one", 100, 100);
    target("two", 300, 100);
    target("three", 500, 100);
    EXPECT_TRUE(m_stage.next_change().is_never());
    focus.set_scan_ms(1000);
    EXPECT_EQ(on(), "one");
    EXPECT_TRUE(focus.showing());
    // 30 ticks a second: the 29 before the step change nothing.
    EXPECT_EQ(m_stage.quiet_ticks(), 29u);

    // A host on a wall clock: it wakes for the steps, and passes the ticks between them without running them.
    double now = 0;
    uint64_t ran = 0;
    TickClock clock(m_stage, [&] { m_stage.tick(); ++ran; }, [&] { return now; });
    clock.advance(now);
    std::vector<std::string> seen;
    std::vector<double> woke;
    for (int wake = 0; wake < 4; ++wake) {
        double wait = clock.wait_ms(now);
        ASSERT_NE(wait, TickClock::no_wake);
        now += wait;
        woke.push_back(now);
        clock.advance(now);
        seen.push_back(on());
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "two", "three", "one", "two" }));
    for (size_t i = 1; i < woke.size(); ++i)
        EXPECT_NEAR(woke[i] - woke[i - 1], 1000, 34);
    EXPECT_LE(ran, 1u + 4u);

    // A key restarts the wait; Space taps what the scan rings.
    m_stage.key_press("tab");
    EXPECT_EQ(m_stage.quiet_ticks(), 29u);
    calls.clear();
    m_stage.key_press("space");
    EXPECT_EQ(calls.size(), 3u);

    // Off again: the ring stays where the keys put it, and nothing is due.
    focus.set_scan_ms(0);
    EXPECT_TRUE(m_stage.next_change().is_never());
    EXPECT_TRUE(focus.showing());
}

TEST(FocusScan, WithoutKeysTheRingGoesWhenTheScanStops)
{
    Stage stage;
    auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    stage.set_root(root);
    root->stop();
    auto o = box("one", 100, 100, 60, 60);
    o->add_listener(EventType::Click, "tap", [](Event&) { });
    root->add_child(o);
    Focus focus(stage);
    focus.set_scan_ms(2000);
    EXPECT_EQ(stage.quiet_ticks(), 59u);
    EXPECT_TRUE(focus.showing());
    focus.set_scan_ms(0);
    EXPECT_FALSE(focus.showing());
    EXPECT_EQ(root->children().back().get(), o.get());
    EXPECT_FALSE(stage.key_press("space"));
}
