#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace quop {
namespace {

TEST(RandomBelow, ZeroAndNegativeBoundsReturnZeroAndDrawNothing) {
    SeedRandom(7);
    const auto before = RandomState();
    for (int n : {0, -1, -1000}) EXPECT_EQ(RandomBelow(n), 0) << n;
    EXPECT_EQ(RandomState(), before);
}

TEST(RandomBelow, BoundOfOneAlwaysGivesZeroButDraws) {
    SeedRandom(7);
    const auto before = RandomState();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_NE(RandomState(), before);
}

TEST(RandomBelow, SameSeedSameSequenceDifferentSeedAnother) {
    auto draw = [](std::uint32_t seed) {
        SeedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 32; ++i) values.push_back(RandomBelow(1000));
        return values;
    };
    EXPECT_EQ(draw(1765774800), draw(1765774800));
    EXPECT_NE(draw(1765774800), draw(1765774801));
}

// Thirty processes started within one second each draw their own sequence; one process seeded
// twice at the same second draws the same.
TEST(RandomBelow, ProcessesStartedInTheSameSecondDrawTheirOwnSequences) {
    constexpr std::int64_t second = 1765774800;
    auto draws = [](std::uint32_t seed) {
        SeedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 16; ++i) values.push_back(RandomBelow(4)); // the chooser's widest draw
        return values;
    };
    std::set<std::vector<int>> seen;
    for (std::uint32_t pid = 4100; pid < 4130; ++pid) seen.insert(draws(ClockSeed(second, pid)));
    EXPECT_EQ(seen.size(), 30U);
    std::set<std::uint32_t> seeds;
    for (std::uint32_t pid = 0; pid < 100000; ++pid) seeds.insert(ClockSeed(second, pid));
    EXPECT_EQ(seeds.size(), 100000U) << "two processes of one second share a seed";
    EXPECT_EQ(draws(ClockSeed(second, 4100)), draws(ClockSeed(second, 4100)));
    EXPECT_NE(ClockSeed(second, 4100), ClockSeed(second + 1, 4100));
}

TEST(RandomBelow, StaysInRangeAndIsUniform) {
    SeedRandom(42);
    for (int n : {2, 3, 4, 9}) {
        std::array<int, 9> counts{};
        const int draws = 9000 * n;
        for (int i = 0; i < draws; ++i) {
            const int r = RandomBelow(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            ++counts[r];
        }
        for (int r = 0; r < n; ++r) EXPECT_NEAR(counts[r], 9000, 450) << "n=" << n << " r=" << r;
    }
}

} // namespace
} // namespace quop
