// TickClock: ticks on the wall clock, quiet ones passed, a backlog caught up within bounds, gaps dropped.
#include "TickClock.h"

#include <algorithm>
#include <cmath>

namespace sc {

TickClock::TickClock(Stage& stage, std::function<void()> run_tick, std::function<double()> clock)
    : TickClock(stage, std::move(run_tick), std::move(clock), Limits {})
{
}

TickClock::TickClock(Stage& stage, std::function<void()> run_tick, std::function<double()> clock, Limits limits)
    : m_stage(stage)
    , m_run_tick(std::move(run_tick))
    , m_clock(std::move(clock))
    , m_limits(limits)
    , m_tick_ms(1000.0 / std::max(1, stage.size().fps))
{
}

// A tick is due this close before its time too: the rounding of a time that is a whole number of ticks.
static constexpr double rounding_ms = 1e-6;

uint64_t TickClock::due(double now_ms) const
{
    if (m_paused || std::isnan(m_origin_ms))
        return 0;
    double const ticks = (now_ms - m_origin_ms) / m_tick_ms + rounding_ms;
    if (ticks < static_cast<double>(m_index))
        return 0;
    return static_cast<uint64_t>(ticks) - m_index + 1;
}

uint64_t TickClock::pass(uint64_t due, double now_ms)
{
    if (due == 0)
        return 0;
    if (m_quiet_until > m_index && m_quiet_until != std::numeric_limits<uint64_t>::max()
        && now_ms + rounding_ms >= m_origin_ms + static_cast<double>(m_quiet_until) * m_tick_ms) {
        // Woken for the deadline promised when the host last asked, or after it: the stage, its deadline on the
        // wall clock gone by, would call the ticks before it due; they were not. (Woken sooner, by something that
        // changed behind the clock's back such as a sound device that started, the stage is asked as it is now.)
        uint64_t const promised = m_stage.pass_promised_quiet_ticks(std::min(due, m_quiet_until - m_index));
        m_index += promised;
        if (promised > 0)
            return promised;
    }
    Due change = m_stage.next_change();
    if (change.is_every_poll())
        return 0;
    if (!change.is_never()) {
        // Only the ticks before the deadline are quiet; the one at or after it polls.
        double const deadline = now_ms + static_cast<double>(change.wait().count());
        double const before = std::floor((deadline - next_tick_ms()) / m_tick_ms);
        due = std::min(due, before > 0 ? static_cast<uint64_t>(before) : 0);
    }
    uint64_t passed = m_stage.pass_quiet_ticks(due);
    m_index += passed;
    return passed;
}

void TickClock::restart_at(double now_ms)
{
    m_origin_ms = now_ms;
    m_index = 0;
    forget_promise();
}

TickClock::Advanced TickClock::advance(double now_ms)
{
    Advanced done;
    if (m_paused)
        return done;
    if (std::isnan(m_origin_ms))
        restart_at(now_ms);
    double const started = m_clock();
    while (uint64_t due_now = due(now_ms)) {
        if (uint64_t passed = pass(due_now, now_ms)) {
            done.passed += passed;
            continue;
        }
        if (done.ran > 0 && m_clock() - started >= m_limits.ticking_ms_per_call)
            break; // the next frame goes on with the rest
        double const late = now_ms - next_tick_ms();
        forget_promise();
        m_run_tick();
        ++done.ran;
        ++m_ran;
        ++m_index;
        if (late > m_limits.longest_backlog_ms) {
            // Long overdue: a host that woke late for a deadline after a quiet while (the stage is quiet again
            // after this tick, and the rest passes), or a gap while something moved (the process stopped): then
            // the clock goes on from now, with nothing replayed.
            pass(due(now_ms), now_ms);
            if (due(now_ms) > 0) {
                done.dropped_ms += now_ms - next_tick_ms();
                restart_at(now_ms);
                m_index = 1; // the tick just run stands for the one due now
            }
        }
    }
    return done;
}

void TickClock::pass_quiet(double now_ms)
{
    if (m_paused || std::isnan(m_origin_ms))
        return;
    pass(due(now_ms), now_ms);
    // Input comes next, and may change what was promised.
    forget_promise();
}

double TickClock::wait_ms(double now_ms) const
{
    if (m_paused)
        return no_wake;
    if (std::isnan(m_origin_ms))
        return 0;
    Due change = m_stage.next_change();
    if (change.is_never()) {
        m_quiet_until = std::numeric_limits<uint64_t>::max();
        return no_wake;
    }
    double at = next_tick_ms();
    m_quiet_until = m_index;
    if (!change.is_every_poll()) {
        // The first tick at or after the deadline.
        double const deadline = now_ms + static_cast<double>(change.wait().count());
        double const quiet = std::max(0.0, std::ceil((deadline - at) / m_tick_ms - rounding_ms));
        at += quiet * m_tick_ms;
        m_quiet_until = m_index + static_cast<uint64_t>(quiet);
    }
    return std::max(0.0, at - now_ms);
}

void TickClock::pause()
{
    m_paused = true;
    forget_promise();
}

void TickClock::resume(double now_ms)
{
    if (!m_paused)
        return;
    m_paused = false;
    if (!std::isnan(m_origin_ms) && next_tick_ms() < now_ms)
        restart_at(now_ms);
}

}
