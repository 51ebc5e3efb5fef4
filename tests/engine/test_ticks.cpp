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
