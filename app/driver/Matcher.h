// The driver's expectations: `expect QUERY = VALUE`, `expect QUERY ~ REGEX`, `until QUERY = VALUE [MAX]` and
// `until QUERY ~ REGEX` (ECMAScript, the whole answer; both sides trimmed).
#pragma once

#include "app/driver/Line.h"

#include <string>

namespace sc::app {

class Driver;
struct LineResult;

// Runs the query (for `until`, ticking until it matches, at most MAX ticks, 300 unless given). A query that cannot
// run is an error (false and why); an answer that does not match is a failure in `result`.
bool check_expectation(Driver&, Line const&, LineResult& result, std::string& why);

}
