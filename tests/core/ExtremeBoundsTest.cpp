// A frame-bounds file may hold any 32-bit values. The creature lives on with the extremes, placing
// its window inside the cell's reach, and nothing in the placement or the look-ahead overflows
// (run it in a build configured with -DCMAKE_CXX_FLAGS="-fsanitize=undefined -fno-sanitize-recover=all"
// to see that no sum overflows).

#include "core/LookAhead.h"
#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace quop::test {
namespace {

// Every placement the look-ahead tries counts as a change, so it stops after one tick.
class TAnyChange final : public TShowJudge {
public:
    bool ShowsChange(const TCreatureWindow&, TStrip, int, const TRect&) const override { return true; }
};

// Nothing changes, so the look-ahead runs every tick it may.
class TNoChange final : public TShowJudge {
public:
    bool ShowsChange(const TCreatureWindow&, TStrip, int, const TRect&) const override { return false; }
};

TEST(ExtremeFrameBounds, PlacementStaysInsideTheCellsReach) {
    const TRect cases[] = {
        {0, 0, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-5, 20, 140, 82},
    };
    for (const TRect& frame : cases) {
        TCreatureFixture f;
        f.Bounds = TCreatureFixture::AllFrames(frame);
        SeedRandom(11);
        SetInitialState(f.Creature);
        const TAnyChange anyChange;
        const TNoChange noChange;
        for (int tick = 0; tick < 300; ++tick) {
            Timer1Timer(f.Creature);
            const TShowJudge& judge = tick % 2 ? static_cast<const TShowJudge&>(anyChange) : noChange;
            QuietTicksAhead(f.Creature, judge, 20);
            const TRect window = f.Window.Bounds();
            ASSERT_LE(std::abs(std::int64_t{window.Right} - window.Left), CellSize)
                << "frame " << frame.Left << " " << frame.Top << " " << frame.Right << " " << frame.Bottom
                << ", tick " << tick;
            ASSERT_LE(std::abs(std::int64_t{window.Bottom} - window.Top), CellSize) << "tick " << tick;
            // The window stays around the creature: within a cell of its centre.
            ASSERT_LE(std::abs(window.Left - f.Window.FPosX), CellSize) << "tick " << tick;
            ASSERT_LE(std::abs(window.Top - f.Window.FPosY), CellSize) << "tick " << tick;
        }
    }
}

} // namespace
} // namespace quop::test
