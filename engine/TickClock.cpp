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

uint64_t TickClock::pass(uint64_t due)
{
    uint64_t passed = m_stage.pass_quiet_ticks(due);
    m_index += passed;
    return passed;
}

void TickClock::restart_at(double now_ms)
{
    m_origin_ms = now_ms;
    m_index = 0;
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
        if (uint64_t passed = pass(due_now)) {
            done.passed += passed;
            continue;
        }
        // A tick that does something: after a gap the clock goes on from now, with nothing replayed.
        double const late = now_ms - next_tick_ms();
        if (late > m_limits.longest_backlog_ms) {
            done.dropped_ms += late;
            restart_at(now_ms);
        }
        if (done.ran > 0 && m_clock() - started >= m_limits.ticking_ms_per_call)
            break; // the next frame goes on with the rest
        m_run_tick();
        ++done.ran;
        ++m_ran;
        ++m_index;
    }
    return done;
}

void TickClock::pass_quiet(double now_ms)
{
    if (m_paused || std::isnan(m_origin_ms))
        return;
    pass(due(now_ms));
}

double TickClock::wait_ms(double now_ms) const
{
    if (m_paused)
        return no_wake;
    if (std::isnan(m_origin_ms))
        return 0;
    uint64_t quiet = m_stage.quiet_ticks();
    if (quiet == Stage::until_input)
        return no_wake;
    double const at = next_tick_ms() + static_cast<double>(quiet) * m_tick_ms;
    return std::max(0.0, at - now_ms);
}

void TickClock::pause()
{
    m_paused = true;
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
