// The rocket game's rules without a screen: puzzle draws, wrong choices, the spear's aim, turn and step.
#include "rocket/Rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using namespace sc;
using namespace sc::app::rocket;

namespace {

RandomSource seeded(uint32_t seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

// Hands out the given values in turn, then repeats the last one.
RandomSource scripted(std::vector<double> values)
{
    auto next = std::make_shared<size_t>(0);
    return [values = std::move(values), next] {
        double v = values[std::min(*next, values.size() - 1)];
        ++*next;
        return v;
    };
}

}

TEST(RocketRules, FirstNumberAndGapCoverTheirWholeRanges)
{
    EXPECT_EQ(draw_first_number(scripted({ 0 })), 0);
    EXPECT_EQ(draw_first_number(scripted({ 0.9999999 })), 16);
    EXPECT_EQ(draw_gap_place(scripted({ 0 })), 1);
    EXPECT_EQ(draw_gap_place(scripted({ 0.9999999 })), 4);

    std::set<int> firsts, gaps;
    auto random = seeded(7);
    for (int i = 0; i < 2000; ++i) {
        firsts.insert(draw_first_number(random));
        gaps.insert(draw_gap_place(random));
    }
    EXPECT_EQ(firsts.size(), 17u);
    EXPECT_EQ(*firsts.begin(), 0);
    EXPECT_EQ(*firsts.rbegin(), 16);
    EXPECT_EQ(gaps, (std::set<int> { 1, 2, 3, 4 }));
}

TEST(RocketRules, ShuffleMakesFortyOneSwapsOfIndependentPositions)
{
    int draws = 0;
    RandomSource counting = [&draws] {
        ++draws;
        return 0.3;
    };
    std::vector<int> slots { 200, 345, 490, 635 };
    shuffle_by_swaps(slots, counting);
    EXPECT_EQ(draws, 82);

    // Swapping positions 0 and 3 forty-one times (an odd number) leaves them exchanged.
    std::vector<double> pattern;
    for (int i = 0; i < 41; ++i) {
        pattern.push_back(0.1);
        pattern.push_back(0.9);
    }
    slots = { 200, 345, 490, 635 };
    shuffle_by_swaps(slots, scripted(pattern));
    EXPECT_EQ(slots, (std::vector<int> { 635, 345, 490, 200 }));

    // Over many seeds every column reaches every slot.
    std::set<std::pair<int, int>> seen;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        slots = { 200, 345, 490, 635 };
        shuffle_by_swaps(slots, seeded(seed));
        EXPECT_TRUE(std::is_permutation(slots.begin(), slots.end(), std::vector<int>({ 200, 345, 490, 635 }).begin()));
        for (int i = 0; i < 4; ++i)
            seen.insert({ i, slots[i] });
    }
    EXPECT_EQ(seen.size(), 16u);
}

// Every sequence, every gap, many seeds: the wrong choices keep the game's rules.
TEST(RocketRules, WrongChoicesKeepTheirRules)
{
    uint32_t seed = 1;
    for (int first = 0; first <= 16; ++first) {
        std::array<int, 4> sequence { first, first + 1, first + 2, first + 3 };
        for (int gap = 0; gap < 4; ++gap) {
            int answer = sequence[gap];
            for (int round = 0; round < 25; ++round) {
                auto random = seeded(seed++);
                std::vector<int> drawn;
                for (int n = 0; n < 3; ++n)
                    drawn.push_back(draw_wrong_choice(answer, sequence, drawn, random));
                SCOPED_TRACE("sequence from " + std::to_string(first) + ", answer " + std::to_string(answer));
                EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
                for (int w : drawn) {
                    EXPECT_NE(w, 0);
                    EXPECT_EQ(std::find(sequence.begin(), sequence.end(), w), sequence.end()) << w;
                    if (answer <= 10) {
                        EXPECT_GE(w, 1);
                        EXPECT_LE(w, 9);
                    } else {
                        EXPECT_GE(w, 10);
                        EXPECT_LE(w, 19);
                    }
                }
            }
        }
    }
}

TEST(RocketRules, WrongChoicesAroundTen)
{
    std::array<int, 4> sequence { 8, 9, 10, 11 };
    std::set<int> with_gap_at_11, with_gap_at_10;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        auto random = seeded(seed);
        with_gap_at_11.insert(draw_wrong_choice(11, sequence, {}, random));
        with_gap_at_10.insert(draw_wrong_choice(10, sequence, {}, random));
    }
    EXPECT_EQ(with_gap_at_11, (std::set<int> { 12, 13, 14, 15, 16, 17, 18, 19 }));
    EXPECT_EQ(with_gap_at_10, (std::set<int> { 1, 2, 3, 4, 5, 6, 7 }));
}

TEST(RocketRules, WrongChoiceRedrawsUntilAllowed)
{
    // 0, the answer 3, the sequence's 4 and the earlier choice 7 are all drawn again; 8 is taken.
    std::array<int, 4> sequence { 1, 2, 3, 4 };
    std::vector<int> before { 7 };
    EXPECT_EQ(draw_wrong_choice(3, sequence, before, scripted({ 0.0, 0.35, 0.45, 0.75, 0.85 })), 8);
    // A source that never changes cannot hang the screen: the first allowed value is taken.
    EXPECT_EQ(draw_wrong_choice(3, sequence, before, scripted({ 0.0 })), 5);
}

TEST(RocketRules, AimCutsOffsetsAndAngleTowardZero)
{
    struct Case {
        Point spear, target;
        int angle;
    };
    Case const cases[] = {
        { { 0, 0 }, { 10, 0 }, 0 },
        { { 0, 0 }, { 0, -10 }, -90 },
        { { 0, 0 }, { 0, 10 }, 90 },
        { { 0, 0 }, { -10, 0 }, 180 },
        { { 0, 0 }, { 10.9, -0.9 }, 0 },    // dy cut to 0
        { { 0, 0 }, { -1, -0.5 }, 180 },    // dy cut to 0: straight left is +180
        { { 0, 0 }, { -10, -1 }, -174 },    // -174.29 cut toward zero
        { { 0, 0 }, { 10, 1 }, 5 },         // 5.71
        { { 345, 396 }, { 635, 160 }, -39 }, // -39.13
        { { 200.5, 396.7 }, { 200, 160 }, -90 },
        { { 5, 5 }, { 5, 5 }, 0 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(aim_angle(c.spear, c.target), c.angle) << c.target.x << "," << c.target.y;
}

TEST(RocketRules, TurnEasesTowardTheAimAndWrapsAt180)
{
    struct Case {
        double rotation;
        int aim;
        double turned;
    };
    Case const cases[] = {
        // the short way, by a twentieth of the difference
        { -90, -90, -90 },
        { -90, -50, -88 },
        { -90, -130, -92 },
        { 0, 90, 4.5 },
        { 90, 0, 85.5 },
        { -90, 90, -81 }, // exactly 180 apart: the direct rule
        { 100, -80, 91 },
        // more than 180 apart, target on the positive side: turn through -180
        { -100, 170, -103.5 },
        { -170, 170, -170 }, // a + r = 0: no turn
        { -179, 179, -179 },
        { -178, 170, -177.6 },
        // more than 180 apart, target on the negative side: turn through +180
        { 100, -170, 96.5 },
        { 175, -170, 175.25 },
        // the rule goes by a + r, so near the border it can turn the long way
        { -179, 20, -171.05 },
        // results past 180 wrap by 360
        { 179.9, -100, -176.105 },
        { 178, -10, -173.6 },
    };
    for (auto const& c : cases) {
        double got = turn_toward(c.rotation, c.aim, ease);
        EXPECT_NEAR(got, c.turned, 1e-9) << "rotation " << c.rotation << " aim " << c.aim;
        EXPECT_GE(got, -180);
        EXPECT_LE(got, 180);
    }
    // Another divisor turns by that fraction.
    EXPECT_NEAR(turn_toward(0, 40, 4), 10, 1e-9);
}

TEST(RocketRules, StepKeepsItsLengthAndPointsWhereTheRotationSays)
{
    struct Case {
        double rotation;
        double vx, vy;
    };
    Case const cases[] = {
        { -90, 0, -5 }, { 0, 5, 0 }, { 90, 0, 5 }, { 180, -5, 0 }, { -180, -5, 0 },
        { -45, 2.5, -2.5 }, { 45, 2.5, 2.5 }, { 135, -2.5, 2.5 }, { -135, -2.5, -2.5 }, { -18, 4, -1 },
    };
    for (auto const& c : cases) {
        Point v = spear_step(c.rotation, speed_spear);
        EXPECT_NEAR(v.x, c.vx, 1e-9) << c.rotation;
        EXPECT_NEAR(v.y, c.vy, 1e-9) << c.rotation;
    }
    for (double r = -180; r <= 180; r += 7.5) {
        Point v = spear_step(r, speed_spear);
        EXPECT_NEAR(std::abs(v.x) + std::abs(v.y), 5, 1e-9) << r;
    }
}
