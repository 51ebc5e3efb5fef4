// A reproducible random source: the same seed gives the same values with any standard library.
#pragma once

#include "platform/Random.h"

#include <cstdint>
#include <random>

namespace sc {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed)
        : m_engine(seed)
    {
    }

    // A seed drawn from the system, for runs that should differ.
    static uint64_t system_seed();

    // The top 53 bits of one draw scaled into [0, 1): std::mt19937_64 is fully specified by the standard,
    // the standard distributions are not.
    double next() override { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine;
};

}
