// Checking a query's answer against an expected value or pattern.
#include "app/driver/Matcher.h"
#include "app/driver/Commands.h"
#include "app/driver/Driver.h"

#include <cstdlib>
#include <regex>

namespace sc::app {

namespace {

// Compares a query's answer with a value or pattern for expect and until. parse_expectation splits
// the line into query words, operator and expected text; check_expectation runs the query and, for
// until, ticks the stage and asks again. A false return means the line could not be run, while a
// mismatch returns true with the result marked Failed.
struct Expectation {
    Line query;
    bool regex { false };
    std::string expected;
    int max_ticks { 300 };
};

// The query's words stand between the command and the first `=` or `~`; the value is the rest of the text, less a
// trailing tick count for `until ... =`.
bool parse_expectation(Line const& line, Expectation& e, std::string& why)
{
    auto const& w = line.words;
    auto const& cmd = w[0];
    size_t op = 1;
    while (op < w.size() && w[op] != "=" && w[op] != "~")
        ++op;
    if (op >= w.size() || op == 1) {
        why = cmd + " needs QUERY = VALUE";
        return false;
    }
    e.query = Line { line.text, std::vector<std::string>(w.begin() + 1, w.begin() + static_cast<long>(op)) };
    e.regex = w[op] == "~";
    auto const& last = e.query.words.back();
    // Cut from the text, not the words, to keep the value's inner spacing. The search starts after
    // the last query word, and + 1 steps over the operator: "expect text A = b = c" leaves "b = c"
    // once trimmed.
    auto after = line.text.substr(line.text.find(w[op], line.text.find(last) + last.size()) + 1);
    if (cmd == "until" && !e.regex) {
        auto vw = split_words(after);
        // A lone word is the value itself: "= 5" waits for 5 with the default limit, while "= 5
        // 60" waits at most 60 ticks.
        if (vw.size() >= 2) {
            char* end = nullptr;
            long m = std::strtol(vw.back().c_str(), &end, 10);
            if (end && *end == 0) {
                e.max_ticks = static_cast<int>(m);
                after = after.substr(0, after.rfind(vw.back()));
            }
        }
    }
    e.expected = trim(after);
    return true;
}

bool matches(Expectation const& e, std::string const& answer)
{
    if (!e.regex)
        return trim(answer) == e.expected;
    try {
        return std::regex_match(trim(answer), std::regex(e.expected, std::regex::ECMAScript));
    } catch (std::regex_error const&) {
        return false;
    }
}

}

bool check_expectation(Driver& driver, Line const& line, LineResult& result, std::string& why)
{
    Expectation e;
    if (!parse_expectation(line, e, why))
        return false;
    bool until = line.words[0] == "until";
    auto answer = run_query(driver, e.query, why);
    if (!answer)
        return false;
    if (until) {
        // The first answer is compared before any tick, so a condition that already holds takes
        // none. A query that cannot run ends the wait as an error, so wait for an object with
        // exists before reading its text.
        for (int i = 0; i < e.max_ticks && !matches(e, *answer); ++i) {
            driver.stage().tick();
            answer = run_query(driver, e.query, why);
            if (!answer)
                return false;
        }
    }
    if (!matches(e, *answer)) {
        result.status = LineResult::Status::Failed;
        result.message = join(e.query.words, " ") + " is '" + trim(*answer) + "', expected " + (e.regex ? "to match " : "") + "'" + e.expected + "'";
        if (until)
            result.message += " within " + std::to_string(e.max_ticks) + " ticks";
    }
    return true;
}

}
