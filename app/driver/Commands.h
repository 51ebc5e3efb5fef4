// The driver's commands: two tables, the actions (they change the app and answer nothing) and the queries (they
// answer one line), each entry a name ("ad state" and the like are two words), how many words it needs after its
// name, and the function that runs it. Both kinds give a reason when they fail.
#pragma once

#include "app/driver/Line.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sc::app {

class Driver;
struct LineResult;

using Action = bool (*)(Driver&, Line const&, LineResult&, std::string& why);
using Query = std::optional<std::string> (*)(Driver&, Line const&, std::string& why);

template<typename Run>
struct Command {
    std::string_view name;
    size_t words;
    Run run;
};

std::span<Command<Action> const> actions();
std::span<Command<Query> const> queries();

// The entry a line's words name, two-word names first; `used` is how many words the name took. Null for none.
template<typename Run>
Command<Run> const* find_command(std::span<Command<Run> const> table, std::vector<std::string> const& w, size_t& used)
{
    auto named = [&](std::string const& name) -> Command<Run> const* {
        for (auto const& entry : table)
            if (entry.name == name)
                return &entry;
        return nullptr;
    };
    if (w.size() >= 2)
        if (auto const* entry = named(w[0] + " " + w[1])) {
            used = 2;
            return entry;
        }
    if (auto const* entry = named(w[0])) {
        used = 1;
        return entry;
    }
    return nullptr;
}

// Runs a query line: its answer, or none and why (an unknown command, too few words, or the query's own reason).
std::optional<std::string> run_query(Driver&, Line const&, std::string& why);

}
