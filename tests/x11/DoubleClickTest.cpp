#include "desktop/linux/DoubleClick.h"

#include <gtest/gtest.h>

#include <vector>

namespace quop::test {
namespace {

struct TPress {
    bool Left;
    std::uint32_t Time; // server milliseconds
    TPoint At;
    bool Double; // expected
};

TEST(DoubleClick, SecondLeftPressSoonAndCloseIsADoubleClick) {
    const struct {
        const char* Name;
        std::vector<TPress> Presses;
    } cases[] = {
        {"quick pair", {{true, 1000, {50, 50}, false}, {true, 1250, {50, 50}, true}}},
        {"at the time limit", {{true, 1000, {50, 50}, false}, {true, 1400, {50, 50}, true}}},
        {"too slow", {{true, 1000, {50, 50}, false}, {true, 1401, {50, 50}, false}}},
        {"slow pair starts a new one",
         {{true, 0, {5, 5}, false}, {true, 900, {5, 5}, false}, {true, 1000, {5, 5}, true}}},
        {"within two pixels", {{true, 1000, {50, 50}, false}, {true, 1100, {52, 48}, true}}},
        {"three pixels away", {{true, 1000, {50, 50}, false}, {true, 1100, {53, 50}, false}}},
        {"triple click is a double and a single",
         {{true, 1000, {9, 9}, false}, {true, 1100, {9, 9}, true}, {true, 1200, {9, 9}, false}}},
        {"four quick clicks are two doubles",
         {{true, 0, {9, 9}, false},
          {true, 100, {9, 9}, true},
          {true, 200, {9, 9}, false},
          {true, 300, {9, 9}, true}}},
        {"another button in between",
         {{true, 1000, {9, 9}, false}, {false, 1050, {9, 9}, false}, {true, 1100, {9, 9}, false}}},
        {"server time wraps", {{true, 0xffffff00u, {9, 9}, false}, {true, 0x40, {9, 9}, true}}},
    };
    for (const auto& c : cases) {
        TDoubleClick clicks;
        for (std::size_t i = 0; i < c.Presses.size(); ++i) {
            const TPress& p = c.Presses[i];
            if (!p.Left) {
                clicks.OtherPress();
                continue;
            }
            EXPECT_EQ(clicks.LeftPress(p.Time, p.At), p.Double) << c.Name << ", press " << i;
        }
    }
}

TEST(DoubleClick, TheDesktopsTimeReplacesTheDefault) {
    TDoubleClick clicks(250);
    EXPECT_FALSE(clicks.LeftPress(0, {1, 1}));
    EXPECT_FALSE(clicks.LeftPress(300, {1, 1}));
    EXPECT_TRUE(clicks.LeftPress(550, {1, 1}));
}

} // namespace
} // namespace quop::test
