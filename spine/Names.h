// The names of numbered objects and handlers in the content: numbered("no_", 2) is "no_2",
// numbered("btnLoad", 1, "Ax") is "btnLoad1Ax".
#pragma once

#include <string>
#include <string_view>

namespace sc::app {

inline std::string numbered(std::string_view stem, int n, std::string_view suffix = {})
{
    std::string out(stem);
    out += std::to_string(n);
    out += suffix;
    return out;
}

}
