// The arithmetic rules: the operand draws and the fixed series' rows.
#include "arithmetic/Rules.h"
#include "spine/AppRoot.h"

namespace sc::app {

int draw_addition_operand1(RandomSource const& random) { return random_below(random, 20); }

int draw_addition_operand2(int operand1, RandomSource const& random)
{
    // A draw from 0 to 19 passes only while the sum stays at 19 or below: after a first operand of
    // 15 just 0 to 4 pass, after 19 only 0.
    return draw_until([&] { return random_below(random, 20); }, [&](int v) { return operand1 + v <= 19; }, 0, 19);
}

int draw_subtraction_operand1(RandomSource const& random) { return 1 + random_below(random, 20); }

int draw_subtraction_operand2(int operand1, RandomSource const& random)
{
    // A first operand of 20 accepts every draw, while 1 leaves only 0 and 1; the test keeps
    // negative differences out.
    return draw_until([&] { return random_below(random, 20); }, [&](int v) { return operand1 - v >= 0; }, 0, 19);
}

std::vector<ExerciseRow> exercise_rows(DataTable const& table)
{
    std::vector<ExerciseRow> rows;
    for (size_t k = 0; k < table.rows.size(); ++k)
        rows.push_back({ table_int(table, k, 0), table_int(table, k, 1), table_int(table, k, 2) });
    return rows;
}

// The first row with the frame wins. The pointer leads into the caller's vector, so it must not
// outlive it.
ExerciseRow const* exercise_row(std::vector<ExerciseRow> const& rows, int local_frame)
{
    for (auto const& row : rows)
        if (row.frame == local_frame)
            return &row;
    return nullptr;
}

}
