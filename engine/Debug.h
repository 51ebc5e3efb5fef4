// Where the engine's debug lines go (the app points this at its log).
#pragma once

#include <functional>
#include <string>

namespace sc {

using DebugSink = std::function<void(std::string const&)>;

// The process's default sink, for lines written outside every scope (stderr when none is set).
void set_debug_sink(DebugSink);
bool has_debug_sink();

// While one lives, debug lines go to `sink` (when it is set); the sink before it comes back after. Each stage
// opens one around the work it runs, so the lines of an app reach that app's log even with several apps in one
// process.
class DebugScope {
public:
    explicit DebugScope(DebugSink const& sink);
    ~DebugScope();
    DebugScope(DebugScope const&) = delete;
    DebugScope& operator=(DebugScope const&) = delete;

private:
    DebugSink const* m_previous;
    bool m_active;
};
void debug_line(std::string const&);
// A defect of the content (a missing object, symbol, label or scene that code addresses). Written as a
// debug line starting with "content: ", which every test treats as a failure.
void content_defect(std::string const&);

}
