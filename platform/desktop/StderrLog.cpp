// The debug log on standard error.
#include "platform/desktop/StderrLog.h"

#include <cstdio>

namespace sc {

void StderrLog::debug(std::string line)
{
    std::fprintf(stderr, "[starcount] %s\n", line.c_str());
    std::fflush(stderr);
}

}
