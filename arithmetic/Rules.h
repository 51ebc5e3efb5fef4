// The arithmetic activities' rules that need no screen: the random exercises' operand draws and the rows of the
// fixed series as the content's tables give them.
#pragma once

#include "engine/Content.h"
#include "spine/Shuffle.h"

#include <vector>

namespace sc::app {

// The random exercises' operand draws.
int draw_addition_operand1(RandomSource const&);              // 0 .. 19
int draw_addition_operand2(int operand1, RandomSource const&); // sum at most 19
int draw_subtraction_operand1(RandomSource const&);           // 1 .. 20
int draw_subtraction_operand2(int operand1, RandomSource const&); // 0 .. operand1, at most 19

// A row of a fixed series: the local frame that shows it and its two operands.
struct ExerciseRow {
    int frame;
    int operand1;
    int operand2;
};

// The rows of a table of [frame, operand1, operand2] ("addition_table", "subtraction_table").
std::vector<ExerciseRow> exercise_rows(DataTable const&);
// The row shown on a local frame, or null when the frame shows none.
ExerciseRow const* exercise_row(std::vector<ExerciseRow> const&, int local_frame);

}
