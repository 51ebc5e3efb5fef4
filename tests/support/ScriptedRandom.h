// A random source that gives queued values first (for tests that need one exact case), then seeded ones.
#pragma once

#include "platform/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>

namespace sc {

class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(uint64_t fallback_seed = 1)
        : m_fallback(fallback_seed)
    {
    }

    // Queues values; each is kept inside [0, 1) so callers can rely on the range.
    void push(double value)
    {
        if (std::isnan(value))
            value = 0.0;
        m_values.push_back(std::clamp(value, 0.0, std::nextafter(1.0, 0.0)));
    }
    void push(std::initializer_list<double> values)
    {
        for (double value : values)
            push(value);
    }
    size_t queued() const { return m_values.size(); }

    double next() override
    {
        if (m_values.empty())
            return m_fallback.next();
        double value = m_values.front();
        m_values.pop_front();
        return value;
    }

private:
    std::deque<double> m_values;
    SeededRandom m_fallback;
};

}
