// A message pattern filled in: fill("{1}, then {2}", {"three", "zero"}) is "three, then zero". The catalogues' texts
// that the app completes (the gate's task, the progress page's figures) mark their places with {1} .. {n}.
#pragma once

#include <string>
#include <vector>

namespace sc::app {

inline std::string fill(std::string pattern, std::vector<std::string> const& words)
{
    for (size_t i = 0; i < words.size(); ++i) {
        auto mark = "{" + std::to_string(i + 1) + "}";
        if (auto at = pattern.find(mark); at != std::string::npos)
            pattern.replace(at, mark.size(), words[i]);
    }
    return pattern;
}

}
