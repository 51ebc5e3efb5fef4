// The rules of the arithmetic exercises that need no screen: shuffles, distractor and operand draws, tables.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace sc::app {

// A uniform real in [0, 1).
using RandomSource = std::function<double()>;

// floor(random() * n), kept inside 0 .. n - 1.
int random_below(RandomSource const&, int n);

// Shuffles in place by n * 10 + 1 swaps of two independently drawn positions (they may be equal).
template<typename T>
void shuffle_by_swaps(std::vector<T>& list, RandomSource const& random)
{
    int n = static_cast<int>(list.size());
    if (n == 0)
        return;
    for (int counter = 0; counter <= n * 10; ++counter) {
        int i = random_below(random, n);
        int j = random_below(random, n);
        std::swap(list[i], list[j]);
    }
}

enum class Operation { Addition, Subtraction };

// The four x positions of the choice row.
inline constexpr std::array<int, 4> choice_slots { 150, 308, 466, 625 };

// One distractor: drawn from 0 .. 9 for results up to 10, from 10 .. 19 above, and drawn again while it
// equals an operand, the result, a distractor drawn before, or (in additions) 0.
int draw_distractor(Operation, int operand1, int operand2, int result, std::span<int const> drawn_before, RandomSource const&);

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

std::span<ExerciseRow const> addition_table();    // "Scene_2", frames 2 .. 46
std::span<ExerciseRow const> subtraction_table(); // "Scene_3", frames 2 .. 56
// The row shown on a local frame, or null when the frame shows none.
ExerciseRow const* exercise_row(Operation, int local_frame);
int result_of(Operation, int operand1, int operand2);

}
