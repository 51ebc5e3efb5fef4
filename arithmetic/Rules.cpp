// The arithmetic rules: shuffles, distractor and operand draws, and the two fixed exercise tables.
#include "arithmetic/Rules.h"

#include <algorithm>
#include <cmath>

namespace sc::app {

int random_below(RandomSource const& random, int n)
{
    if (n <= 0)
        return 0;
    int v = static_cast<int>(std::floor(random() * n));
    return std::clamp(v, 0, n - 1);
}

namespace {

// Redraws end with probability 1; this bound only keeps a broken random source from hanging the app.
constexpr int max_redraws = 10000;

template<typename Draw, typename Admissible>
int draw_until(Draw draw, Admissible admissible, int lowest, int highest)
{
    for (int attempt = 0; attempt < max_redraws; ++attempt) {
        int v = draw();
        if (admissible(v))
            return v;
    }
    for (int v = lowest; v <= highest; ++v)
        if (admissible(v))
            return v;
    return lowest;
}

}

int draw_distractor(Operation op, int operand1, int operand2, int result, std::span<int const> drawn_before, RandomSource const& random)
{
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

int draw_addition_operand1(RandomSource const& random) { return random_below(random, 20); }

int draw_addition_operand2(int operand1, RandomSource const& random)
{
    return draw_until([&] { return random_below(random, 20); }, [&](int v) { return operand1 + v <= 19; }, 0, 19);
}

int draw_subtraction_operand1(RandomSource const& random) { return 1 + random_below(random, 20); }

int draw_subtraction_operand2(int operand1, RandomSource const& random)
{
    return draw_until([&] { return random_below(random, 20); }, [&](int v) { return operand1 - v >= 0; }, 0, 19);
}

namespace {

constexpr ExerciseRow addition_rows[] = {
    { 2, 1, 1 },
    { 3, 1, 2 }, { 4, 2, 1 },
    { 5, 1, 3 }, { 6, 3, 1 }, { 7, 2, 2 },
    { 8, 1, 4 }, { 9, 4, 1 }, { 10, 2, 3 }, { 11, 3, 2 },
    { 12, 1, 5 }, { 13, 5, 1 }, { 14, 2, 4 }, { 15, 4, 2 }, { 16, 3, 3 },
    { 17, 1, 6 }, { 18, 6, 1 }, { 19, 2, 5 }, { 20, 5, 2 }, { 21, 3, 4 }, { 22, 4, 3 },
    { 23, 1, 7 }, { 24, 7, 1 }, { 25, 2, 6 }, { 26, 6, 2 }, { 27, 3, 5 }, { 28, 5, 3 }, { 29, 4, 4 },
    { 30, 1, 8 }, { 31, 8, 1 }, { 32, 2, 7 }, { 33, 7, 2 }, { 34, 3, 6 }, { 35, 6, 3 }, { 36, 4, 5 }, { 37, 5, 4 },
    { 38, 1, 9 }, { 39, 9, 1 }, { 40, 2, 8 }, { 41, 8, 2 }, { 42, 3, 7 }, { 43, 7, 3 }, { 44, 4, 6 }, { 45, 6, 4 }, { 46, 5, 5 },
};

constexpr ExerciseRow subtraction_rows[] = {
    { 2, 10, 1 }, { 3, 10, 2 }, { 4, 10, 3 }, { 5, 10, 4 }, { 6, 10, 5 }, { 7, 10, 6 }, { 8, 10, 7 }, { 9, 10, 8 }, { 10, 10, 9 }, { 11, 10, 10 },
    { 12, 9, 1 }, { 13, 9, 2 }, { 14, 9, 3 }, { 15, 9, 4 }, { 16, 9, 5 }, { 17, 9, 6 }, { 18, 9, 7 }, { 19, 9, 8 }, { 20, 9, 9 },
    { 21, 8, 1 }, { 22, 8, 2 }, { 23, 8, 3 }, { 24, 8, 4 }, { 25, 8, 5 }, { 26, 8, 6 }, { 27, 8, 7 }, { 28, 8, 8 },
    { 29, 7, 1 }, { 30, 7, 2 }, { 31, 7, 3 }, { 32, 7, 4 }, { 33, 7, 5 }, { 34, 7, 6 }, { 35, 7, 7 },
    { 36, 6, 1 }, { 37, 6, 2 }, { 38, 6, 3 }, { 39, 6, 4 }, { 40, 6, 5 }, { 41, 6, 6 },
    { 42, 5, 1 }, { 43, 5, 2 }, { 44, 5, 3 }, { 45, 5, 4 }, { 46, 5, 5 },
    { 47, 4, 1 }, { 48, 4, 2 }, { 49, 4, 3 }, { 50, 4, 4 },
    { 51, 3, 1 }, { 52, 3, 2 }, { 53, 3, 3 },
    { 54, 2, 1 }, { 55, 2, 2 },
    { 56, 1, 1 },
};

}

std::span<ExerciseRow const> addition_table() { return addition_rows; }
std::span<ExerciseRow const> subtraction_table() { return subtraction_rows; }

ExerciseRow const* exercise_row(Operation op, int local_frame)
{
    auto table = op == Operation::Addition ? addition_table() : subtraction_table();
    for (auto const& row : table)
        if (row.frame == local_frame)
            return &row;
    return nullptr;
}

int result_of(Operation op, int operand1, int operand2) { return op == Operation::Addition ? operand1 + operand2 : operand1 - operand2; }

}
