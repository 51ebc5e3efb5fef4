// The debug log: lines for developers, never shown to the child.
#pragma once

#include <string>

namespace sc {

class Log {
public:
    virtual ~Log() = default;
    virtual void debug(std::string line) = 0;
};

}
