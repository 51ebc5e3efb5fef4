// Opening a web address in the system's browser; only well-formed http and https addresses are opened.
#pragma once

#include "engine/Result.h"

#include <string>

namespace sc {

class Browser {
public:
    virtual ~Browser() = default;
    // Asks the system to open the address. Nothing comes back beyond whether the request could be made.
    virtual ErrorOr open(std::string const& url) = 0;
};

}
