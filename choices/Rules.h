// The answer-choice exercise's rules that need no screen: the operation, its result and the distractor draws.
#pragma once

#include "spine/Shuffle.h"

#include <span>

namespace sc::app {

enum class Operation { Addition, Subtraction };

int result_of(Operation, int operand1, int operand2);

// One distractor: drawn from 0 .. 9 for results up to 10, from 10 .. 19 above, and drawn again while it
// equals an operand, the result, a distractor drawn before, or (in additions) 0.
int draw_distractor(Operation, int operand1, int operand2, int result, std::span<int const> drawn_before, RandomSource const&);

}
