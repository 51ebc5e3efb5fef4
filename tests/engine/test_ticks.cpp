// Per-frame ticks: the order of work inside a tick, and tick listeners added, removed and outlived.
#include "EngineFixture.h"

using namespace sc;
using namespace sc::test;

namespace {

using TicksTest = EngineTest;

TEST_F(TicksTest, ATickRunsPlatformWorkThenTheRootThenChildClipsThenListeners)
{
    stand_at("Spans", 2);
    clip("a")->go_to(2, Playback::Play);
    root().play();
    rec.take();
    stage().set_before_tick([this] { rec("platform"); });
    stage().add_tick(clip("a"), "a", [this] { rec("tick a"); });
    stage().add_tick(nullptr, "screen", [this] { rec("tick screen"); });
    stage().add_tick(&root(), "root", [this] { rec("tick root"); });
    stage().add_tick(&root(), "root", [this] { rec("tick root added twice"); });
    stage().tick();
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "platform", "enter Spans 3", "a 3", "tick a", "tick screen", "tick root" }));
    EXPECT_EQ(stage().tick_listener_count(), 3u);

    // Ticks go on while the playhead stands.
    root().stop();
    stage().tick();
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "platform", "tick a", "tick screen", "tick root" }));
}

TEST_F(TicksTest, ListenersAddedDuringATickWaitForTheNextOne)
{
    Recorder ticks;
    stage().add_tick(nullptr, "adder", [&] {
        ticks("adder");
        stage().add_tick(nullptr, "late", [&] { ticks("late"); });
    });
    stage().tick();
    EXPECT_EQ(ticks.take(), std::vector<std::string> { "adder" });
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "adder", "late" }));
}

TEST_F(TicksTest, ListenersRemovedDuringATickDoNotRunAgain)
{
    Recorder ticks;
    stage().add_tick(nullptr, "x", [&] {
        ticks("x");
        stage().remove_tick(nullptr, "y");
    });
    stage().add_tick(nullptr, "y", [&] { ticks("y"); });
    stage().add_tick(nullptr, "z", [&] {
        ticks("z");
        stage().remove_tick(nullptr, "z");
        stage().remove_tick(nullptr, "never added");
    });
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "x", "z" }));
    stage().tick();
    EXPECT_EQ(ticks.take(), std::vector<std::string> { "x" });
    EXPECT_FALSE(stage().has_tick(nullptr, "z"));

    // Removed and added again within one tick: it moves to the end and waits for the next tick.
    stage().add_tick(nullptr, "w", [&] { ticks("w"); });
    stage().add_tick(nullptr, "again", [&] {
        ticks("again");
        stage().remove_tick(nullptr, "again");
        stage().add_tick(nullptr, "again", [&] { ticks("again, re-added"); });
    });
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "x", "w", "again" }));
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "x", "w", "again, re-added" }));
}

TEST_F(TicksTest, ListenersOfAnOwnerThatDiedAreDropped)
{
    Recorder ticks;
    stand_at("Spans", 1);
    stage().add_tick(child("b"), "spin", [&] { ticks("b"); });
    stage().add_tick(nullptr, "removes b", [&] {
        ticks("removes b");
        root().go_to_scene("Spans", 3, Playback::Stop); // b (1-2) goes and nothing else holds it
    });
    stage().add_tick(child("a"), "spin", [&] { ticks("a"); });
    auto kept = Container::create(); // off the display list but alive: it still ticks
    stage().add_tick(kept.get(), "spin", [&] { ticks("kept"); });
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "b", "removes b", "a", "kept" }));
    stage().remove_tick(nullptr, "removes b");
    stand_at("Spans", 1); // a fresh b, without the listener
    stage().tick();
    EXPECT_EQ(ticks.take(), (std::vector<std::string> { "a", "kept" }));
    EXPECT_EQ(stage().tick_listener_count(), 2u);
    EXPECT_FALSE(stage().has_tick(child("b"), "spin"));
}

}

namespace {

// A bare stage on a code-built root of one frame, for clips that code adds.
struct CodeStage {
    Stage stage;
    std::shared_ptr<Clip> root;

    CodeStage()
    {
        auto def = std::make_shared<TimelineDef>();
        root = Clip::create(def, nullptr);
        stage.set_root(root);
    }

    static std::shared_ptr<Clip> clip_of(int frames, std::vector<Scene> scenes = {})
    {
        auto def = std::make_shared<TimelineDef>();
        def->frame_count = frames;
        def->scenes = std::move(scenes);
        auto c = Clip::create(def, nullptr);
        c->enter_first_frame();
        return c;
    }
};

TEST(TicksOfCodeClipsTest, AClipDestroyedByAnEarlierOneInTheSameTickIsNotAdvanced)
{
    CodeStage s;
    auto first = CodeStage::clip_of(3);
    auto second = CodeStage::clip_of(3);
    s.root->add_child(first);
    s.root->add_child(second);
    // Nothing holds the clip itself weakly (that would keep its memory), so under a sanitizer a visit to it faults.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> gone = token;
    bool second_ran = false;
    second->set_frame_action(2, [&, token](Clip&) { second_ran = true; });
    token.reset();
    first->set_frame_action(2, [&](Clip&) {
        s.root->remove_child(*second);
        second.reset();
    });
    s.stage.tick();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(second_ran);
    EXPECT_EQ(first->current_frame(), 2);
    s.stage.tick();
    EXPECT_EQ(first->current_frame(), 3);
}

TEST(TicksOfCodeClipsTest, ClipsAdvanceWhilePlayingWhereverTheyAreMovedPlayedOrStopped)
{
    CodeStage s;
    auto holder = Container::create();
    auto inner = Container::create();
    auto c = CodeStage::clip_of(4);
    inner->add_child(c);
    c->stop();
    holder->add_child(inner); // joins stopped
    s.root->add_child(holder);
    s.stage.tick();
    EXPECT_EQ(c->current_frame(), 1);

    c->play();
    s.stage.tick();
    EXPECT_EQ(c->current_frame(), 2);

    // Taken off while playing, stopped and played again off the stage, then brought back elsewhere.
    s.root->remove_child(*holder);
    c->stop();
    c->play();
    auto other = Container::create();
    other->add_child(inner);
    s.root->add_child(other);
    s.stage.tick();
    EXPECT_EQ(c->current_frame(), 3);
    c->go_to(1, Playback::Stop);
    s.stage.tick();
    EXPECT_EQ(c->current_frame(), 1);

    // A playing clip of one frame stands for good; one with a scene stops at its end, as the root does.
    auto still = CodeStage::clip_of(1);
    auto scened = CodeStage::clip_of(1, { Scene { "Only", 1, 1 } });
    s.root->add_child(still);
    s.root->add_child(scened);
    s.stage.tick();
    s.stage.tick();
    EXPECT_TRUE(still->is_playing());
    EXPECT_FALSE(scened->is_playing());
    EXPECT_EQ(s.root->ticking_clips_within(), 0u);
}

}

namespace {

TEST(TicksOfCodeClipsTest, ClipsAdvanceInDisplayOrderParentsBeforeTheirChildren)
{
    CodeStage s;
    Recorder rec;
    auto outer = CodeStage::clip_of(3);
    auto inner = CodeStage::clip_of(3);
    auto boxed = CodeStage::clip_of(3);
    auto above = CodeStage::clip_of(3);
    auto box = Container::create();
    outer->add_child(inner);
    box->add_child(boxed);
    s.root->add_child(outer);
    s.root->add_child(Container::create()); // nothing to advance
    s.root->add_child(box);
    s.root->add_child(above);
    for (auto const& [clip, name] : { std::pair { outer, "outer" }, { inner, "inner" }, { boxed, "boxed" }, { above, "above" } })
        clip->set_frame_action(2, [&rec, label = std::string(name)](Clip&) { rec(label); });
    s.stage.tick();
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "outer", "inner", "boxed", "above" }));
}

}
