// Where the engine's debug lines go (the app points this at its log).
#pragma once

#include <functional>
#include <string>

namespace sc {

using DebugSink = std::function<void(std::string const&)>;

class DisplayObject;

// The process's default sink, for lines that belong to no stage (stderr when none is set).
void set_debug_sink(DebugSink);
bool has_debug_sink();

// A line for `sink`, or for the default sink when `sink` is empty.
void debug_line(DebugSink const& sink, std::string const&);
// A line that belongs to no stage.
void debug_line(std::string const&);
// A defect of the content (a missing object, symbol, label or scene that code addresses). Written as a
// debug line starting with "content: ", which every test treats as a failure.
void content_defect(DebugSink const& sink, std::string const&);
// The same, written where the lines of the stage that `near` belongs to go (DisplayObject::tick_context).
void content_defect(DisplayObject const& near, std::string const&);

}
