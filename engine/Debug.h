// Where the engine's debug lines go (the app points this at its log).
#pragma once

#include <functional>
#include <string>

namespace sc {

void set_debug_sink(std::function<void(std::string const&)>);
void debug_line(std::string const&);
// A defect of the content (a missing object, symbol, label or scene that code addresses). Written as a
// debug line starting with "content: ", which every test treats as a failure.
void content_defect(std::string const&);

}
