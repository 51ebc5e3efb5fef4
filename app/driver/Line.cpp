// Splitting driver lines.
#include "app/driver/Line.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace sc::app {

// Turns a raw script line into words: parse_line cuts off the comment, keeps the remaining text,
// and splits that text on white space.
std::vector<std::string> split_words(std::string const& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

std::string trim(std::string s)
{
    // The unsigned char parameter matters: isspace is undefined for the negative values that plain
    // char can give.
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    return s;
}

std::string join(std::vector<std::string> const& v, std::string const& sep)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i)
            s += sep;
        s += v[i];
    }
    return s;
}

static std::string without_comment(std::string line)
{
    size_t pos = 0;
    while ((pos = line.find('#', pos)) != std::string::npos) {
        // In "obj Board/#-1 # note" the first # follows a slash and precedes a minus, so it stays;
        // the second precedes a space, so the line is cut there. A # in the very first column
        // opens a comment even before a digit.
        bool index = pos + 1 < line.size() && (std::isdigit(static_cast<unsigned char>(line[pos + 1])) || line[pos + 1] == '-')
            && pos > 0 && (line[pos - 1] == '/' || line[pos - 1] == ' ');
        if (!index)
            return line.substr(0, pos);
        ++pos;
    }
    return line;
}

Line parse_line(std::string const& raw)
{
    Line line;
    line.text = without_comment(raw);
    line.words = split_words(line.text);
    return line;
}

}
