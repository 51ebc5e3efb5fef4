// Debug line sink shared by the engine and the app.
#include "Debug.h"

#include <cstdio>

namespace sc {

static DebugSink& default_sink()
{
    static DebugSink s;
    return s;
}

// The sink of the innermost open scope; null: the default.
static DebugSink const*& scoped_sink()
{
    static DebugSink const* s = nullptr;
    return s;
}

void set_debug_sink(DebugSink f) { default_sink() = std::move(f); }
bool has_debug_sink() { return static_cast<bool>(default_sink()); }

DebugScope::DebugScope(DebugSink const& sink)
    : m_previous(scoped_sink())
    , m_active(static_cast<bool>(sink))
{
    if (m_active)
        scoped_sink() = &sink;
}

DebugScope::~DebugScope()
{
    if (m_active)
        scoped_sink() = m_previous;
}

void debug_line(std::string const& line)
{
    if (auto const* scoped = scoped_sink())
        (*scoped)(line);
    else if (default_sink())
        default_sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void content_defect(std::string const& line) { debug_line("content: " + line); }

}
