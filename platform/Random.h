// The random source: uniform reals in [0, 1).
#pragma once

namespace sc {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

}
