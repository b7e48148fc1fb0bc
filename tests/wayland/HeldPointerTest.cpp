// The pointer's place while a press holds it, from frames of places and distances in the orders
// compositors send them.

#include "desktop/wayland/HeldPointer.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

TEST(HeldPointer, DistancesAddUpFromThePress) {
    THeldPointer held;
    held.Press({100, 100});
    held.MovedBy(3.5, -2);
    EXPECT_EQ(held.EndFrame(), (TPoint{104, 98}));
    // Fractions are kept between frames.
    held.MovedBy(0.3, 0.6);
    held.MovedBy(0.3, 0);
    EXPECT_EQ(held.EndFrame(), (TPoint{104, 99}));
    held.MovedBy(0.5, 0);
    EXPECT_EQ(held.EndFrame(), (TPoint{105, 99}));
}

TEST(HeldPointer, PlacesWhereNoDistancesCome) {
    THeldPointer held;
    held.Press({100, 100});
    held.MovedTo({150, 120});
    EXPECT_EQ(held.EndFrame(), (TPoint{150, 120}));
    held.MovedTo({2000, 500}); // beyond the output the press was on
    EXPECT_EQ(held.EndFrame(), (TPoint{2000, 500}));
}

// One motion brings both, in either order: counted once, by its distance.
TEST(HeldPointer, AFrameWithBothCountsItsDistanceOnce) {
    struct TCase {
        const char* Name;
        bool PlaceFirst;
    };
    for (const TCase c : {TCase{"place first (KWin)", true}, TCase{"distance first (sway)", false}}) {
        THeldPointer held;
        held.Press({100, 100});
        // The place is the one sway reports against the surface's place at the press: stale.
        if (c.PlaceFirst) held.MovedTo({95, 100});
        held.MovedBy(10, 0);
        if (!c.PlaceFirst) held.MovedTo({95, 100});
        EXPECT_EQ(held.EndFrame(), (TPoint{110, 100})) << c.Name;
    }
}

TEST(HeldPointer, PlacesAloneAreIgnoredOnceDistancesCame) {
    THeldPointer held;
    held.Press({100, 100});
    held.MovedBy(10, 0);
    EXPECT_EQ(held.EndFrame(), (TPoint{110, 100}));
    held.MovedTo({300, 300});
    EXPECT_EQ(held.EndFrame(), std::nullopt);
    // A new press starts afresh: places count again until distances come.
    held.Release();
    held.Press({300, 300});
    held.MovedTo({320, 300});
    EXPECT_EQ(held.EndFrame(), (TPoint{320, 300}));
}

TEST(HeldPointer, NothingOutsideAHoldOrInAnEmptyFrame) {
    THeldPointer held;
    held.MovedTo({50, 50});
    held.MovedBy(5, 5);
    EXPECT_EQ(held.EndFrame(), std::nullopt);
    held.Press({10, 10});
    EXPECT_EQ(held.EndFrame(), std::nullopt);
    held.MovedBy(5, 5);
    held.Release();
    EXPECT_FALSE(held.Held());
    EXPECT_EQ(held.EndFrame(), std::nullopt);
}

} // namespace
} // namespace quop
