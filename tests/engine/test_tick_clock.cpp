// The host's game clock: ticks on the wall clock, frames skipped but never ticks, quiet ticks passed without
// running, a backlog caught up within a bound, gaps not replayed.
#include "engine/Stage.h"
#include "engine/TickClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sc::test {

namespace {

// A stage with no content: busy while it has a tick listener, and a service whose next poll is due when told.
struct ClockRig {
    Stage stage;
    double now { 1000 };
    double tick_cost_ms { 0 };
    int polls { 0 };
    double service_deadline { -1 }; // none
    bool moves_after_deadline { false }; // the service's work at its deadline sets something moving
    uint64_t polled_at_tick { 0 };        // the stage's tick count when the service last did its work
    TickClock clock { stage, [this] {
                         stage.tick();
                         now += tick_cost_ms;
                     },
        [this] { return now; } };

    ClockRig()
    {
        stage.set_before_tick_due([this] {
            return service_deadline < 0 ? Due::never() : Due::after(std::chrono::milliseconds(std::lround(service_deadline - now)));
        });
        stage.set_before_tick([this] {
            ++polls;
            if (service_deadline >= 0 && now >= service_deadline) {
                service_deadline = -1;
                polled_at_tick = stage.tick_count();
                if (moves_after_deadline)
                    busy();
            }
        });
    }
    void busy() { stage.add_tick(nullptr, "moving", [] { }); }
    void still() { stage.remove_tick(nullptr, "moving"); }
    TickClock::Advanced frame_at(double t)
    {
        now = t;
        return clock.advance(now);
    }
};

}

TEST(TickClock, TicksFollowTheWallClockHoweverOftenFramesAreDrawn)
{
    struct Case {
        double frame_ms; // time between two frames (a slow device draws seldom)
        double draw_ms;  // of which the frame's drawing
    };
    for (auto c : { Case { 16.7, 2 }, Case { 100, 90 }, Case { 380, 370 }, Case { 1000 / 2.6, 380 } }) {
        ClockRig rig;
        rig.busy();
        double const start = rig.now;
        uint64_t ran = 0;
        for (double t = start; t < start + 10'000; t += c.frame_ms)
            ran += rig.frame_at(t).ran;
        double const elapsed = rig.now - start;
        // One tick at the start, then 30 a second: never fewer, whatever the frames cost.
        EXPECT_NEAR(double(ran), 1 + std::floor(elapsed * 30 / 1000), 1) << "frames every " << c.frame_ms << " ms";
        EXPECT_EQ(rig.stage.tick_count(), ran);
    }
}

TEST(TickClock, ABacklogIsCaughtUpWithinABoundedTimePerFrameAndADeviceTooSlowForItsTicksSlips)
{
    ClockRig rig;
    rig.busy();
    rig.frame_at(rig.now);
    // Each tick costs more than its 33 ms: catching up would never end.
    rig.tick_cost_ms = 50;
    for (int frame = 0; frame < 100; ++frame) {
        rig.now += 40; // the frame's drawing
        double const before = rig.now;
        auto done = rig.clock.advance(rig.now);
        EXPECT_LE(rig.now - before, 100 + 50) << "frame " << frame << " ran " << done.ran << " ticks";
        EXPECT_GE(done.ran, 1u);
    }
    // Cheap ticks again: the backlog, never longer than a second, is caught up in a few frames.
    rig.tick_cost_ms = 1;
    for (int frame = 0; frame < 20; ++frame) {
        rig.clock.advance(rig.now);
        rig.now += 30;
    }
    EXPECT_LT(rig.clock.wait_ms(rig.now), 34.0);
    auto const done = rig.frame_at(rig.now + 10);
    EXPECT_LE(done.ran, 2u) << "still catching up";
}

TEST(TickClock, AGapIsNotReplayed)
{
    for (double gap_ms : { 1'500.0, 60'000.0, 3'600'000.0 }) {
        ClockRig rig;
        rig.busy();
        rig.frame_at(rig.now);
        rig.frame_at(rig.now + 100);
        uint64_t const before = rig.stage.tick_count();
        // The process stopped (SIGSTOP, a closed lid) while something moved.
        auto const done = rig.frame_at(rig.now + gap_ms);
        EXPECT_EQ(done.ran, 1u) << gap_ms;
        EXPECT_NEAR(done.dropped_ms, gap_ms, 100) << gap_ms;
        EXPECT_EQ(rig.stage.tick_count(), before + 1);
        // Then on at the usual rate, from the moment it continued.
        EXPECT_EQ(rig.frame_at(rig.now + 1000).ran, 30u);
    }
    // A host that wakes late for a service's deadline after a quiet while: that tick runs, the rest is quiet again
    // and passes; the clock loses nothing.
    {
        ClockRig rig;
        rig.frame_at(rig.now);
        rig.service_deadline = rig.now + 500;
        auto const late = rig.frame_at(rig.now + 500 + 2500);
        EXPECT_EQ(late.ran, 1u);
        EXPECT_EQ(late.dropped_ms, 0);
        EXPECT_EQ(rig.polls, 1);
        EXPECT_EQ(rig.stage.tick_count(), 1u + 90u);
    }
    // A shorter stall is made up for.
    ClockRig rig;
    rig.busy();
    rig.frame_at(rig.now);
    EXPECT_EQ(rig.frame_at(rig.now + 900).ran, 27u);
}

TEST(TickClock, QuietTicksArePassedWithoutRunningAndTheHostMaySleepUntilInputOrADeadline)
{
    ClockRig rig;
    rig.frame_at(rig.now);
    EXPECT_EQ(rig.polls, 0) << "a stage with nothing to do runs nothing";
    EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);
    // An hour of a still screen: counted, none run.
    auto const done = rig.frame_at(rig.now + 3'600'000);
    EXPECT_EQ(done.ran, 0u);
    EXPECT_EQ(done.passed, 108'000u);
    EXPECT_EQ(rig.stage.tick_count(), 108'001u);
    EXPECT_EQ(done.dropped_ms, 0);

    // A service with a deadline of its own (a sound device to pause in half a second): woken for it, once.
    rig.service_deadline = rig.now + 500;
    double const wait = rig.clock.wait_ms(rig.now);
    EXPECT_GT(wait, 466.0);
    EXPECT_LE(wait, 534.0);
    rig.frame_at(rig.now + wait);
    EXPECT_EQ(rig.polls, 1);
    EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);

    // Ticks owed from a while back are quiet up to a deadline still to come, however near it is now.
    {
        uint64_t const before = rig.stage.tick_count();
        double const from = rig.now;
        rig.service_deadline = from + 1500;
        rig.now = from + 1200;
        rig.clock.pass_quiet(rig.now);
        EXPECT_EQ(rig.stage.tick_count() - before, 36u);
        EXPECT_EQ(rig.polls, 1);
        rig.frame_at(from + 1600);
        EXPECT_EQ(rig.polls, 2);
        EXPECT_EQ(rig.stage.tick_count() - before, 48u);
    }

    // Input after a quiet while: the clock is brought up to now first, then something moves and ticks run.
    double const tap = rig.now + 2000;
    rig.clock.pass_quiet(tap);
    uint64_t const at_tap = rig.stage.tick_count();
    EXPECT_EQ(rig.polls, 2) << "nothing was due";
    rig.busy();
    EXPECT_LE(rig.clock.wait_ms(tap), 34.0);
    rig.frame_at(tap + 1000);
    EXPECT_NEAR(double(rig.stage.tick_count() - at_tap), 30, 1);
    rig.still();
    EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);
}

TEST(TickClock, APausedClockCountsNoTime)
{
    ClockRig rig;
    rig.busy();
    rig.frame_at(rig.now);
    rig.clock.pause();
    EXPECT_EQ(rig.frame_at(rig.now + 500).ran, 0u);
    EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);
    rig.now += 5000;
    rig.clock.resume(rig.now);
    auto const done = rig.frame_at(rig.now + 200);
    EXPECT_EQ(done.ran, 7u);
    EXPECT_EQ(done.dropped_ms, 0);
}

TEST(TickClock, AHostThatWakesLateKeepsTheQuietItWasPromisedUpToTheDeadline)
{
    // The stage is still; a service's deadline comes half a second (15 ticks) after the last tick, the host asks
    // how long it may sleep, and wakes when it wakes.
    struct Case {
        char const* what;
        double deadline_ms;   // after the last tick
        double wake_ms;       // after the last tick
        bool moves_after;     // the deadline's work sets something moving
        uint64_t ran;
        uint64_t ticks;       // the stage's tick count after the wake
        double dropped_ms;
    };
    double const tick = 1000.0 / 30;
    Case const cases[] = {
        { "on time", 500, 500, false, 1, 16, 0 },
        { "late, before the deadline", 5000, 3000, false, 0, 1 + 90, 0 },
        { "late past the deadline, still after it", 500, 3000, false, 1, 1 + 90, 0 },
        { "late past the deadline, moving after it", 500, 3000, true, 1, 16, 3000 - 500 },
        { "under a second past the deadline, moving after it", 500, 1100, true, 1 + 18, 1 + 33, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ClockRig rig;
        double const start = rig.now;
        rig.frame_at(start);
        rig.service_deadline = start + c.deadline_ms;
        rig.moves_after_deadline = c.moves_after;
        double const wait = rig.clock.wait_ms(rig.now);
        EXPECT_NEAR(wait, c.deadline_ms, tick);
        auto const done = rig.frame_at(start + c.wake_ms);
        EXPECT_EQ(done.ran, c.ran);
        EXPECT_EQ(rig.stage.tick_count(), c.ticks);
        EXPECT_NEAR(done.dropped_ms, c.dropped_ms, 2 * tick);
        EXPECT_EQ(uint64_t(rig.polls), c.ran) << "the work before the tick runs with every tick run, no other";
        // The deadline's work is done on the tick of its deadline, not on the first tick the host owed.
        if (c.wake_ms >= c.deadline_ms) {
            EXPECT_EQ(rig.polled_at_tick, 16u);
        }
    }

    // A gap while something moved (a hidden page, a stopped process) is still not replayed, promise or none; nor
    // is a promise kept over a pause or over input.
    {
        ClockRig rig;
        rig.busy();
        rig.frame_at(rig.now);
        EXPECT_NEAR(rig.clock.wait_ms(rig.now), tick, 1e-6);
        auto const done = rig.frame_at(rig.now + 60'000);
        EXPECT_EQ(done.ran, 1u);
        EXPECT_NEAR(done.dropped_ms, 60'000, 2 * tick);
    }
    {
        ClockRig rig;
        rig.frame_at(rig.now);
        EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);
        rig.clock.pass_quiet(rig.now + 200);
        rig.busy(); // the input set something moving
        auto const done = rig.frame_at(rig.now + 5000);
        EXPECT_EQ(done.ran, 1u);
        EXPECT_GT(done.dropped_ms, 4000);
        EXPECT_EQ(rig.stage.tick_count(), 1u + 6u + 1u) << "the quiet up to the input, then one tick";
    }
    {
        ClockRig rig;
        rig.frame_at(rig.now);
        EXPECT_EQ(rig.clock.wait_ms(rig.now), TickClock::no_wake);
        rig.clock.pause();
        rig.busy();
        rig.now += 10'000;
        rig.clock.resume(rig.now);
        EXPECT_EQ(rig.frame_at(rig.now).ran, 1u);
        EXPECT_EQ(rig.stage.tick_count(), 2u) << "nothing counted for the hidden while";
    }
}

}
