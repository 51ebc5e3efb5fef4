// The answer-choice rules.
#include "choices/Rules.h"

#include <algorithm>

namespace sc::app {

// Computes an exercise's result and picks wrong answers from the same ten numbers, by putting
// random draws through a filter.
int result_of(Operation op, int operand1, int operand2) { return op == Operation::Addition ? operand1 + operand2 : operand1 - operand2; }

int draw_distractor(Operation op, int operand1, int operand2, int result, std::span<int const> drawn_before, RandomSource const& random)
{
    // 7 + 5 = 12 gives base 10 and draws from 10 to 19; 7 + 3 = 10 gives base 0.
    int base = result < 11 ? 0 : 10;
    auto admissible = [&](int v) {
        if (v == operand1 || v == operand2 || v == result)
            return false;
        if (op == Operation::Addition && v == 0)
            return false;
        return std::find(drawn_before.begin(), drawn_before.end(), v) == drawn_before.end();
    };
    return draw_until([&] { return base + random_below(random, 10); }, admissible, base, base + 9);
}

}
