// The random sources: range, reproducibility, scripted values.
#include "platform/SeededRandom.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace sc {
namespace {

// Checks that a seed fixes the whole sequence of draws, that values stay in [0, 1), and that the
// scripted source falls back to a seeded one when its queue is empty.
TEST(SeededRandomTest, SameSeedSameValuesAllInsideTheUnitInterval)
{
    SeededRandom a(42);
    SeededRandom b(42);
    SeededRandom c(43);
    int differing = 0;
    std::set<int> tenths;
    for (int i = 0; i < 10000; ++i) {
        double value = a.next();
        ASSERT_EQ(value, b.next());
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        differing += value != c.next();
        // 0.37 falls in tenth 3; ten distinct entries mean that no tenth was missed.
        tenths.insert(static_cast<int>(std::floor(value * 10)));
    }
    EXPECT_GT(differing, 9990);
    EXPECT_EQ(tenths.size(), 10u);
}

TEST(SeededRandomTest, ValuesDoNotDependOnTheLibrarysDistributions)
{
    // The 10000th draw of a default-seeded mt19937_64 is fixed by the C++ standard; our value is its top 53 bits.
    SeededRandom random(5489);
    double value = 0;
    for (int i = 0; i < 10000; ++i)
        value = random.next();
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly.
    EXPECT_EQ(value, static_cast<double>(9981545732273789042ull >> 11) * 0x1.0p-53);
}

TEST(ScriptedRandomTest, GivesQueuedValuesKeptInRangeThenSeededOnes)
{
    ScriptedRandom random(7);
    // The last two lie outside [0, 1) and must be pulled in.
    random.push({ 0.25, 0.999, 1.0, -3.0 });
    EXPECT_EQ(random.next(), 0.25);
    EXPECT_EQ(random.next(), 0.999);
    EXPECT_LT(random.next(), 1.0);
    EXPECT_EQ(random.next(), 0.0);
    EXPECT_EQ(random.queued(), 0u);
    // Equal first draws show that queued values use up none of the seeded sequence.
    SeededRandom reference(7);
    EXPECT_EQ(random.next(), reference.next());
}

}
}
