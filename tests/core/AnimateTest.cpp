#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

namespace quop::test {
namespace {

struct TRun {
    TBehaviour Behaviour;
    TStrip Strip;
    std::vector<int> Frames; // shown on the ticks of one run, the tick it starts on first
};

TEST(Animate, ShowsEachBehavioursFramesTickByTick) {
    const TRun runs[] = {
        {bhSitLeft, stQuop1, {0, 0, 0, 0, 0, 0, 0}},
        {bhSitRight, stQuop2, {0, 0, 0, 0, 0, 0, 0}},
        {bhMidPose, stQuop5, std::vector<int>(14, 9)},
        {bhHopLeft, stQuop1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {bhHopRight, stQuop2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {bhLeapLeft, stQuop1, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11}},
        {bhLeapRight, stQuop2, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11}},
        {bhCroakLeft, stQuop3, {1, 2, 3, 4, 4, 3, 2, 1, 0}},
        {bhCroakRight, stQuop4, {1, 2, 3, 4, 4, 3, 2, 1, 0}},
        {bhTurnMidFromLeft, stQuop5, {2, 4, 6, 8}},
        {bhTurnMidFromRight, stQuop6, {2, 4, 6, 8}},
        {bhTurnLeftFromMid, stQuop5, {6, 4, 2, 0}},
        {bhTurnRightFromMid, stQuop6, {6, 4, 2, 0}},
        {bhMidSequence, stQuop9, {0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13,
                                  13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19}},
    };
    for (const TRun& run : runs) {
        TCreatureFixture f;
        f.StandAt(500, 300);
        f.State.Behaviour = run.Behaviour;
        StartAnimation(f.Creature);
        std::vector<int> shown;
        for (std::size_t tick = 0; tick < run.Frames.size(); ++tick) {
            EXPECT_TRUE(f.State.AnimRunning) << int(run.Behaviour) << " tick " << tick;
            Animate(f.Creature);
            EXPECT_EQ(f.Window.LastStrip, run.Strip) << int(run.Behaviour);
            shown.push_back(f.Window.LastFrame);
        }
        EXPECT_EQ(shown, run.Frames) << int(run.Behaviour);
        EXPECT_FALSE(f.State.AnimRunning)
            << int(run.Behaviour) << ": the tick of the last frame ends the run";
        // Ended, it keeps showing the last frame.
        Animate(f.Creature);
        EXPECT_EQ(f.Window.LastFrame, run.Frames.back());
        EXPECT_EQ(f.State.AnimFrame, f.State.AnimLength - 1);
    }
}

TEST(Animate, DraggedCreatureShowsFrameZeroOfItsStrip) {
    const struct {
        TBehaviour Behaviour;
        TStrip Strip;
        int Frame;
    } cases[] = {{bhHopRight, stQuop2, 0},         {bhMidPose, stQuop5, 9},   {bhTurnLeftFromMid, stQuop5, 8},
                 {bhTurnRightFromMid, stQuop6, 8}, {bhCroakLeft, stQuop3, 0}, {bhMidSequence, stQuop9, 0}};
    for (const auto& c : cases) {
        TCreatureFixture f;
        f.StandAt(500, 300);
        f.State.Behaviour = c.Behaviour;
        f.State.DragMode = 1;
        f.State.AnimFrame = 3;
        f.State.AnimRunning = true;
        Timer1Timer(f.Creature);
        EXPECT_EQ(f.Window.LastStrip, c.Strip) << int(c.Behaviour);
        EXPECT_EQ(f.Window.LastFrame, c.Frame) << int(c.Behaviour);
    }
}

TEST(Animate, PlacesTheWindowOnTheFramesRectangleTruncatingTowardZero) {
    const struct {
        double PosX;
        double PosY;
        TRect Frame;
        TRect Window;
    } cases[] = {
        {100.7, 200.2, {30, 40, 90, 82}, {66, 176, 126, 218}},
        {-29.5, 300.0, {20, 40, 90, 82}, {-73, 276, -3, 318}},
        {-29.5, -0.5, {20, 40, 90, 82}, {-73, -24, -3, 18}},
        {500.0, 300.0, {0, 0, 128, 128}, {436, 236, 564, 364}},
        {500.0, 300.0, {90, 82, 30, 40}, {526, 318, 466, 276}}, // a reversed rectangle, taken as it is
    };
    for (const auto& c : cases) {
        TCreatureFixture f;
        f.Bounds = TCreatureFixture::AllFrames(c.Frame);
        f.StandAt(c.PosX, c.PosY);
        f.State.Behaviour = bhSitLeft;
        Animate(f.Creature);
        EXPECT_EQ(f.Window.Bounds(), c.Window) << c.PosX << "," << c.PosY;
    }
}

TEST(Animate, CopiesInvalidatesAndPlacesOncePerTickWhetherOrNotAnythingChanged) {
    TCreatureFixture f;
    f.StandAt(500, 300);
    f.State.Behaviour = bhSitLeft;
    for (int i = 0; i < 3; ++i) Animate(f.Creature);
    EXPECT_EQ(f.Window.Copies, 3);
    EXPECT_EQ(f.Window.Invalidations, 3);
    EXPECT_EQ(f.Window.BoundsChanges, 1 + 3); // StandAt placed it once
}

TEST(Animate, UsesTheRectangleOfTheFrameItShows) {
    TCreatureFixture f;
    for (int i = 0; i < FrameCount; ++i) f.Bounds.Rects[i] = {i, 0, i + 10, 10};
    f.StandAt(64, 64);
    f.State.Behaviour = bhCroakRight;
    StartAnimation(f.Creature);
    for (int i = 0; i < 4; ++i) Animate(f.Creature); // frame 4 of quop_4
    EXPECT_EQ(f.Window.LastFrame, 4);
    EXPECT_EQ(f.Window.Bounds().Left, FirstFrameOf(stQuop4) + 4);
}

} // namespace
} // namespace quop::test
