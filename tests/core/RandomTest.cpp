#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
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
