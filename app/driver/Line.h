// A line of the driver language split into its words, and the small text helpers the commands share.
#pragma once

#include <string>
#include <vector>

namespace sc::app {

// A line's words, with its text kept for values that hold spaces (`set`, `expect`).
struct Line {
    std::string text;
    std::vector<std::string> words;
};

// The line without its comment, split into words. '#' starts a comment unless it is a child index inside a target
// (preceded by '/' or a space and followed by a digit or '-').
Line parse_line(std::string const& raw);

std::vector<std::string> split_words(std::string const& text);
std::string trim(std::string text);
std::string join(std::vector<std::string> const& parts, std::string const& separator);

}
