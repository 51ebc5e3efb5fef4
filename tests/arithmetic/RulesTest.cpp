// The exercise rules without a screen: the swap shuffles, the distractor draws, the operand draws, the tables.
#include "arithmetic/Rules.h"
#include "choices/Rules.h"
#include "engine/Content.h"
#include "platform/SeededRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace sc;
using namespace sc::app;

namespace {

// Checks the arithmetic and choice rules as plain function calls, with chance passed in as a
// function that returns numbers. Swap counts, distractor ranges, operand ranges and the exercise
// tables from the app's content are each tested on their own, and a seeded source makes a run
// repeat the same draws. The function returned here holds its generator by shared pointer, so
// copies of it go on from one common state and keep the generator alive.
RandomSource seeded(uint64_t seed)
{
    auto random = std::make_shared<SeededRandom>(seed);
    return [random] { return random->next(); };
}

// Carries no result; the distractor test works it out with result_of.
struct Case {
    Operation op;
    int operand1;
    int operand2;
};

// Every pair the four activities can set up: both tables, the random sums 0..19 and differences of 1..20.
std::vector<Case> every_exercise()
{
    // Gives 439 cases: 20 + 19 + ... + 1 = 210 sums and 229 differences.
    std::vector<Case> out;
    for (int a = 0; a <= 19; ++a)
        for (int b = 0; a + b <= 19; ++b)
            out.push_back({ Operation::Addition, a, b });
    // The second number stops at 19, so 20 - 20 is left out: 2 + 3 + ... + 20 = 209 pairs for 1 to
    // 19, plus 20 pairs for a first number of 20.
    for (int a = 1; a <= 20; ++a)
        for (int b = 0; b <= std::min(a, 19); ++b)
            out.push_back({ Operation::Subtraction, a, b });
    return out;
}

}

TEST(Shuffle, MakesTenSwapsPerEntryPlusOne)
{
    for (size_t n : { 4u, 10u, 24u }) {
        int draws = 0;
        // The constant 0.5 is enough because only the number of calls matters. A swap takes two
        // draws, one for each place, so 4 entries need 2 * 41 = 82 draws.
        RandomSource counting = [&] { ++draws; return 0.5; };
        std::vector<int> list(n);
        shuffle_by_swaps(list, counting);
        EXPECT_EQ(draws, static_cast<int>(2 * (n * 10 + 1))) << n << " entries";
    }
    // With no entries there is no place to pick, so the shuffle must return without indexing into
    // the list.
    std::vector<int> empty;
    shuffle_by_swaps(empty, seeded(1));
    EXPECT_TRUE(empty.empty());
}

TEST(Shuffle, KeepsTheEntriesAndReachesEveryOrderOfFirstPlace)
{
    auto random = seeded(7);
    std::set<int> first_slots;
    std::vector<int> slots { 150, 308, 466, 625 };
    // The list is not reset between rounds, so an entry lost or doubled by one shuffle would still
    // show in the next.
    for (int k = 0; k < 200; ++k) {
        shuffle_by_swaps(slots, random);
        auto sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, std::vector<int>({ 150, 308, 466, 625 }));
        first_slots.insert(slots[0]);
    }
    EXPECT_EQ(first_slots.size(), 4u);
}

TEST(Distractors, AreDistinctAvoidTheOperandsAndTheResultAndKeepTheirRange)
{
    auto random = seeded(3);
    std::set<int> zero_offered_in; // results of subtractions that offered 0
    for (auto const& c : every_exercise()) {
        int result = result_of(c.op, c.operand1, c.operand2);
        for (int round = 0; round < 30; ++round) {
            // Starts empty each round and grows with each draw, because draw_distractor avoids the
            // values already in it.
            std::vector<int> drawn;
            for (int k = 0; k < 3; ++k)
                drawn.push_back(draw_distractor(c.op, c.operand1, c.operand2, result, drawn, random));
            for (int v : drawn) {
                SCOPED_TRACE(testing::Message() << c.operand1 << (c.op == Operation::Addition ? " + " : " - ") << c.operand2 << ": " << v);
                EXPECT_NE(v, c.operand1);
                EXPECT_NE(v, c.operand2);
                EXPECT_NE(v, result);
                // The result picks the range: 7 + 3 = 10 still draws from 1 to 9, while 7 + 4 = 11
                // draws from 10 to 19.
                if (result <= 10) {
                    EXPECT_GE(v, c.op == Operation::Addition ? 1 : 0);
                    EXPECT_LE(v, 9);
                } else {
                    EXPECT_GE(v, 10);
                    EXPECT_LE(v, 19);
                }
                if (v == 0)
                    zero_offered_in.insert(result);
            }
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
        }
    }
    // Subtractions offer 0 wherever it is not the result or an operand, e.g. 10 - 1.
    EXPECT_TRUE(zero_offered_in.contains(9));
    // A result of 0 means both operands are equal, as in 4 - 4, and there 0 is the right answer.
    EXPECT_FALSE(zero_offered_in.contains(0));
}

TEST(Distractors, ABrokenRandomSourceStillEndsTheDraw)
{
    // Retrying until a free value turns up would loop forever on this source. With 1, 2 and 3
    // taken, 4 is the lowest value left in 1 to 9.
    RandomSource always_zero = [] { return 0.0; };
    std::vector<int> drawn;
    int v = draw_distractor(Operation::Addition, 1, 2, 3, drawn, always_zero);
    EXPECT_EQ(v, 4);
}

TEST(OperandDraws, StayInRangeAndReachTheEdges)
{
    auto random = seeded(11);
    std::set<std::pair<int, int>> sums, differences;
    for (int k = 0; k < 20000; ++k) {
        int a = draw_addition_operand1(random);
        // The second operand depends on the first: after 15 it may be 4 at most.
        int b = draw_addition_operand2(a, random);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        ASSERT_LE(a + b, 19);
        sums.insert({ a, b });
        int p = draw_subtraction_operand1(random);
        int q = draw_subtraction_operand2(p, random);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 20);
        ASSERT_GE(q, 0);
        ASSERT_LE(q, std::min(p, 19));
        differences.insert({ p, q });
    }
    EXPECT_TRUE(sums.contains({ 19, 0 }));
    EXPECT_TRUE(sums.contains({ 0, 0 }));
    EXPECT_TRUE(differences.contains({ 20, 0 }));
    EXPECT_TRUE(differences.contains({ 1, 0 }));
    EXPECT_TRUE(differences.contains({ 1, 1 }));
    EXPECT_FALSE(differences.contains({ 20, 20 }));
    EXPECT_EQ(sums.size(), 210u);        // every pair with a sum of 0 .. 19
    EXPECT_EQ(differences.size(), 229u); // every pair 1..20 minus 0..min(first, 19)
}

TEST(Tables, HoldEveryExerciseOnceOnItsFrame)
{
    struct Expect {
        Operation op;
        size_t rows;
        int last_frame;
    };
    auto content = load_content(STARCOUNT_ASSETS);
    ASSERT_FALSE(content.is_error()) << content.error();
    auto addition = exercise_rows(content.value().tables["addition_table"]);
    auto subtraction = exercise_rows(content.value().tables["subtraction_table"]);
    // The return type is spelled out as a reference; a copied table would break the address
    // comparison below.
    auto table_of = [&](Operation op) -> std::vector<ExerciseRow> const& { return op == Operation::Addition ? addition : subtraction; };
    for (auto [op, rows, last_frame] : { Expect { Operation::Addition, 45, 46 }, Expect { Operation::Subtraction, 55, 56 } }) {
        auto const& table = table_of(op);
        ASSERT_EQ(table.size(), rows);
        std::set<std::pair<int, int>> pairs;
        for (size_t k = 0; k < table.size(); ++k) {
            auto const& row = table[k];
            // Row 0 sits on frame 2, so the 45 additions end on frame 46 and the 55 subtractions
            // on frame 56.
            EXPECT_EQ(row.frame, static_cast<int>(k) + 2);
            EXPECT_EQ(exercise_row(table, row.frame), &row);
            EXPECT_GE(row.operand2, 1);
            if (op == Operation::Addition) {
                EXPECT_GE(row.operand1, 1);
                EXPECT_LE(row.operand1 + row.operand2, 10);
            } else {
                EXPECT_LE(row.operand2, row.operand1);
                EXPECT_LE(row.operand1, 10);
            }
            pairs.insert({ row.operand1, row.operand2 });
        }
        // Exactly 45 pairs of numbers from 1 up have a sum of 10 or less, so 45 different pairs
        // within those bounds leave none out. The same holds for the 55 subtractions.
        EXPECT_EQ(pairs.size(), rows);
        EXPECT_EQ(exercise_row(table, 1), nullptr);
        EXPECT_EQ(exercise_row(table, last_frame + 1), nullptr);
    }
    // A few rows as the series lay them out.
    EXPECT_EQ(exercise_row(addition, 7)->operand1, 2);  // 2 + 2
    EXPECT_EQ(exercise_row(addition, 24)->operand1, 7); // 7 + 1
    EXPECT_EQ(exercise_row(addition, 46)->operand2, 5); // 5 + 5
    EXPECT_EQ(exercise_row(subtraction, 11)->operand2, 10); // 10 - 10
    EXPECT_EQ(exercise_row(subtraction, 46)->operand1, 5);  // 5 - 5
    EXPECT_EQ(exercise_row(subtraction, 56)->operand1, 1);  // 1 - 1
}
