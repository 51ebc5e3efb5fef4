// When something polled once a tick next has work of its own: at every poll, after a while, or not before it is
// asked for something new (a host may then sleep instead of ticking).
#pragma once

#include <algorithm>
#include <chrono>

namespace sc {

class Due {
public:
    static Due every_poll() { return Due(Kind::EveryPoll, {}); }
    static Due after(std::chrono::milliseconds wait) { return wait.count() <= 0 ? every_poll() : Due(Kind::After, wait); }
    static Due never() { return Due(Kind::Never, {}); }

    bool is_every_poll() const { return m_kind == Kind::EveryPoll; }
    bool is_never() const { return m_kind == Kind::Never; }
    // The wait of an `after`; zero for every poll.
    std::chrono::milliseconds wait() const { return m_wait; }

    // The sooner of the two.
    Due earliest(Due other) const
    {
        if (m_kind == Kind::EveryPoll || other.m_kind == Kind::Never)
            return *this;
        if (other.m_kind == Kind::EveryPoll || m_kind == Kind::Never)
            return other;
        return after(std::min(m_wait, other.m_wait));
    }

    bool operator==(Due const&) const = default;

private:
    enum class Kind {
        EveryPoll,
        After,
        Never,
    };
    Due(Kind kind, std::chrono::milliseconds wait)
        : m_kind(kind)
        , m_wait(wait)
    {
    }

    Kind m_kind;
    std::chrono::milliseconds m_wait;
};

}
