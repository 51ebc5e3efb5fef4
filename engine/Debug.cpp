// Debug line sink shared by the engine and the app.
#include "Debug.h"

#include <cstdio>

namespace sc {

static std::function<void(std::string const&)>& sink()
{
    static std::function<void(std::string const&)> s;
    return s;
}

void set_debug_sink(std::function<void(std::string const&)> f) { sink() = std::move(f); }

void debug_line(std::string const& line)
{
    if (sink())
        sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void content_defect(std::string const& line) { debug_line("content: " + line); }

}
