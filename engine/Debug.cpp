// Debug lines: to the sink of the stage they belong to, else to the process's default sink, else to stderr.
#include "Debug.h"
#include "DisplayObject.h"
#include "TickContext.h"

#include <cstdio>

namespace sc {

static DebugSink& default_sink()
{
    static DebugSink s;
    return s;
}

void set_debug_sink(DebugSink f) { default_sink() = std::move(f); }
bool has_debug_sink() { return static_cast<bool>(default_sink()); }

void debug_line(DebugSink const& sink, std::string const& line)
{
    if (sink)
        sink(line);
    else if (default_sink())
        default_sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void debug_line(std::string const& line) { debug_line(DebugSink {}, line); }

void content_defect(DebugSink const& sink, std::string const& line) { debug_line(sink, "content: " + line); }

void content_defect(DisplayObject const& near, std::string const& line)
{
    auto const* context = near.tick_context();
    content_defect(context ? context->debug_sink() : DebugSink {}, line);
}

}
