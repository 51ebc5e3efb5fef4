// A host's game clock: the stage's ticks follow the wall clock at the content's rate however late frames are
// drawn. The ticks due run one after another before the next frame (a slow frame is skipped, never a tick); ticks
// that the stage says would change nothing are counted without running; a backlog is caught up within a bounded
// time per call, so a device too slow for its ticks slips instead of spiralling; and a gap longer than a second
// (the process stopped, the device asleep, a hidden page) is not replayed: the clock goes on from where it stood.
#pragma once

#include "Stage.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace sc {

class TickClock {
public:
    struct Limits {
        double longest_backlog_ms { 1000 }; // a longer one is a gap, and dropped
        double ticking_ms_per_call { 100 }; // the time advance() may spend running ticks
    };
    static constexpr double no_wake = std::numeric_limits<double>::infinity();

    // `run_tick` runs one tick of the stage (the host's own work around it included); `clock` reads the wall clock
    // in milliseconds, the same clock as the `now_ms` given to the calls below.
    TickClock(Stage&, std::function<void()> run_tick, std::function<double()> clock);
    TickClock(Stage&, std::function<void()> run_tick, std::function<double()> clock, Limits);

    struct Advanced {
        uint64_t ran { 0 };    // ticks run
        uint64_t passed { 0 }; // quiet ticks counted as run
        double dropped_ms { 0 }; // time of a gap not replayed
    };
    // Runs (or passes) the ticks due by now_ms.
    Advanced advance(double now_ms);
    // Counts as run the quiet ticks due by now_ms and nothing else: for a host to call before it hands input over,
    // so that the handlers see the clock where it would be had every tick run.
    void pass_quiet(double now_ms);
    // How long after now_ms advance() next has work if no input arrives: 0 when a tick is due, no_wake when nothing
    // changes before input. Input, or anything the host does to the app, can make it sooner: ask again after it.
    // The answer is kept as a promise: a host that wakes at the deadline or late past it still passes the ticks
    // before the deadline as quiet and runs the one at it, until input (pass_quiet) or a tick run ends the promise.
    double wait_ms(double now_ms) const;
    // Stops the clock (a hidden page): time until resume() is not counted, and nothing is replayed for it.
    void pause();
    void resume(double now_ms);
    bool is_paused() const { return m_paused; }

    double tick_ms() const { return m_tick_ms; }
    uint64_t ticks_run() const { return m_ran; }

private:
    // How many ticks are due by now_ms.
    uint64_t due(double now_ms) const;
    // Passes as many of `due` ticks as are quiet, counting on the wall clock up to the stage's next deadline.
    uint64_t pass(uint64_t due, double now_ms);
    // The next tick is due at m_origin_ms + m_index * m_tick_ms (counted from an origin, so no error adds up).
    double next_tick_ms() const { return m_origin_ms + static_cast<double>(m_index) * m_tick_ms; }
    void restart_at(double now_ms);
    void forget_promise() const { m_quiet_until = m_index; }

    Stage& m_stage;
    std::function<void()> m_run_tick;
    std::function<double()> m_clock;
    Limits m_limits;
    double m_tick_ms;
    double m_origin_ms { std::numeric_limits<double>::quiet_NaN() };
    uint64_t m_index { 0 };
    // The number of the first tick that wait_ms() said could change anything (those before it are quiet); none
    // promised when it is m_index or less.
    mutable uint64_t m_quiet_until { 0 };
    bool m_paused { false };
    uint64_t m_ran { 0 };
};

}
