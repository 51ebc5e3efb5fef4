// The debug log on standard error, for runs with --debug.
#pragma once

#include "platform/Log.h"

namespace sc {

class StderrLog final : public Log {
public:
    void debug(std::string line) override;
};

}
