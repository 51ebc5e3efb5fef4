// Where the engine's debug lines go (the app points this at its log).
#pragma once

#include <functional>
#include <string>

namespace sc {

void set_debug_sink(std::function<void(std::string const&)>);
void debug_line(std::string const&);

}
