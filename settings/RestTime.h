// The soft end of play a grown-up sets (off, 10, 20 or 30 minutes): once the time is up, the child finishes the
// item or lesson in hand (or is back on a menu), then a calm resting screen covers everything; only the gate takes
// it away, and the time starts again.
#pragma once

#include "gate/Gate.h"
#include "spine/AppRoot.h"

#include <cstdint>

namespace sc::app {

class RestTime {
public:
    RestTime(AppRoot&, Gate&);
    void install(AppRoot&);

    // 0: no limit. A new choice starts the time again.
    void set_minutes(int);
    int minutes() const { return m_minutes; }
    bool showing() const { return m_screen != nullptr; }
    // An item answered or a lesson counted to the end: the child may stop here.
    void finished_something() { m_finished = true; }
    // While the grown-ups' settings are open nothing covers them.
    void set_grown_up_busy(std::function<bool()> busy) { m_busy = std::move(busy); }

    // How long after the child reached a place to stop the screen comes (the praise plays out first).
    static constexpr int settle_ticks = 45;

private:
    void tick();
    // Whether the next ticks change nothing until something outside moves: the screen is up, or the time is up and
    // the child or a grown-up is still busy.
    bool at_rest() const;
    int64_t limit() const;
    void show();
    void dismiss();
    bool at_a_menu() const;

    AppRoot& m_root;
    Gate& m_gate;
    std::function<bool()> m_busy;
    int m_minutes { 0 };
    int64_t m_played { 0 };
    bool m_finished { false };
    int m_settling { -1 };
    ObjectRef m_screen;
};

}
