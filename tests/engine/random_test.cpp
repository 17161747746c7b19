/*
 * Tests that the seeded generator is repeatable and that its ranges keep their bounds. Integer
 * ranges leave out the maximum, while float ranges may include both ends and may be given in
 * reverse. Seeds are fixed, so the statistical checks give the same outcome on each run.
 */
#include "engine/random.hpp"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Random, ASeedReplaysTheSameSequenceEverywhere) {
    engine::Random a(42);
    engine::Random b(7);
    // Seeding again must discard the state left by seed 7 completely.
    b.Seed(42);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextU64());
        EXPECT_EQ(first.back(), b.NextU64());
    }
    // The published splitmix64 sequence for seed 0, so the generator cannot drift.
    engine::Random zero(0);
    EXPECT_EQ(zero.NextU64(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.NextU64(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(zero.NextU64(), 0x06C45D188009454Full);

    engine::Random other(43);
    EXPECT_NE(other.NextU64(), first.front());
}

TEST(Random, IntegerRangesStayInsideAndReachEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // {5, 6} can only give 5. The last case is almost the whole int range, whose width does not
    // fit in an int.
    const Case cases[] = {{0, 10}, {-3, 4}, {5, 6}, {-2147483647 - 1, 2147483647}};
    engine::Random random(1);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    std::array<int, 7> seen{};
    // Adding 3 moves the values -3 to 3 onto the indexes 0 to 6.
    for (int i = 0; i < 7000; ++i) ++seen[static_cast<std::size_t>(random.Range(-3, 4) + 3)];
    for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each
}

TEST(Random, AnEmptyOrReversedIntegerRangeGivesItsMinimum) {
    engine::Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangesStayInsideBothEnds) {
    engine::Random random(9);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // Bounds alone would also hold for a constant, so the draws must come close to both ends.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
