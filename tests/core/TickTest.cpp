#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace quop::test {
namespace {

struct TStartCase {
    int ScreenWidth;
    std::set<double> Possible;
};

std::set<double> Hundreds(int from, int to) {
    std::set<double> values;
    for (int x = from; x <= to; x += 100) values.insert(x);
    return values;
}

TEST(InitialState, StartsBelowTheScreenOnAMultipleOfAHundred) {
    const TStartCase cases[] = {
        {1024, Hundreds(200, 1000)},
        {1920, Hundreds(200, 1900)},
        {200, {200}},
        {299, {200}},
        {199, {200}},
        {50, {200}},
    };
    for (const TStartCase& c : cases) {
        std::set<double> seen;
        for (std::uint32_t seed = 0; seed < 400; ++seed) {
            TCreatureFixture f;
            f.Desktop.Width = c.ScreenWidth;
            f.Desktop.Height = 600;
            SeedRandom(seed);
            SetInitialState(f.Creature);
            seen.insert(f.Window.FPosX);
        }
        EXPECT_EQ(seen, c.Possible) << "screen width " << c.ScreenWidth;
    }
}

TEST(InitialState, SetsTheOpeningHop) {
    TCreatureFixture f;
    f.Desktop.Height = 600;
    SeedRandom(3);
    SetInitialState(f.Creature);
    EXPECT_EQ(f.Window.FPosY, 620.0);
    EXPECT_EQ(f.Window.FAnchorX, 64);
    EXPECT_EQ(f.Window.FAnchorY, 64);
    EXPECT_EQ(f.Window.FCellRect, (TRect{0, 0, 128, 128}));
    EXPECT_EQ(f.State.Behaviour, bhHopLeft);
    EXPECT_EQ(f.State.VX, -0.6);
    EXPECT_EQ(f.State.VY, -0.8);
    EXPECT_TRUE(f.State.AnimRunning);
    EXPECT_EQ(f.State.AnimLength, 12);
    EXPECT_EQ(f.State.AnimFrame, 0);
    EXPECT_FALSE(f.State.OnGround);
    EXPECT_EQ(f.State.SupportWindow, NoWindow);
    EXPECT_EQ(f.State.DragMode, 0);
    EXPECT_TRUE(f.State.FirstTickPending);
}

TEST(InitialState, TwoCreaturesSeededInTheSameSecondStartAtTheSameX) {
    TCreatureFixture a;
    TCreatureFixture b;
    SeedRandom(1765774800);
    SetInitialState(a.Creature);
    SeedRandom(1765774800);
    SetInitialState(b.Creature);
    EXPECT_EQ(a.Window.FPosX, b.Window.FPosX);
}

TEST(Tick, FirstTickDoesItsOneTimeWorkOnceBeforeAnyMotionStep) {
    TCreatureFixture f;
    SeedRandom(1);
    SetInitialState(f.Creature);
    f.Window.FPassPaint = true;
    int queriesAtLoad = -1;
    f.Controls.OnLoad = [&] { queriesAtLoad = f.Desktop.Counts.WindowFromPoint; };

    Timer1Timer(f.Creature);
    EXPECT_FALSE(f.State.FirstTickPending);
    EXPECT_FALSE(f.Window.Visible);
    EXPECT_EQ(f.Window.VisibleChanges, 1);
    EXPECT_EQ(f.Desktop.Shown, std::vector<THandle>{f.Window.Handle()});
    EXPECT_FALSE(f.Window.FPassPaint);
    EXPECT_EQ(f.Controls.Loads, 1);
    EXPECT_EQ(queriesAtLoad, 0);
    EXPECT_GT(f.Desktop.Counts.WindowFromPoint, 0);

    for (int i = 0; i < 5; ++i) Timer1Timer(f.Creature);
    EXPECT_EQ(f.Window.VisibleChanges, 1);
    EXPECT_EQ(f.Desktop.Shown.size(), 1U);
    EXPECT_EQ(f.Controls.Loads, 1);
}

TEST(Tick, DragHoldsPhysicsAndAnimationButStillAnimates) {
    TCreatureFixture f;
    f.StandAt(400, 300);
    f.State.VX = 0.5;
    f.State.VY = 0.5;
    f.State.Behaviour = bhHopRight;
    f.State.AnimRunning = true;
    f.State.AnimFrame = 6;
    f.State.AnimLength = 12;
    f.State.DragMode = 1;
    f.Window.FPosX = 450; // moved by the pointer since the last tick

    for (int tick = 0; tick < 3; ++tick) {
        Timer1Timer(f.Creature);
        EXPECT_EQ(f.State.AnimFrame, 0);
        EXPECT_FALSE(f.State.AnimRunning);
    }
    EXPECT_EQ(f.Desktop.Counts.WindowFromPoint, 0);
    EXPECT_EQ(f.Window.FPosX, 450);
    EXPECT_EQ(f.Window.FPosY, 300);
    EXPECT_EQ(f.State.VX, 0.5);
    EXPECT_EQ(f.Window.Copies, 3);
    EXPECT_EQ(f.Window.LastStrip, stQuop2);
    EXPECT_EQ(f.Window.LastFrame, 0);
    EXPECT_EQ(f.Window.Bounds().Left, 450 - 64 + FrogFrame.Left); // placed at the dragged position
}

TEST(Tick, RunsTwentyStepsUnlessDragging) {
    for (int mode : {0, 2}) {
        TCreatureFixture f;
        f.StandAt(400, 300);
        f.State.VY = 0.2;
        f.State.AnimRunning = true;
        f.State.AnimLength = 100;
        f.State.DragMode = mode;
        f.Controls.Option(TOption::cHit) = false;
        Timer1Timer(f.Creature);
        EXPECT_EQ(f.Desktop.Counts.WindowFromPoint, 20) << "DragMode " << mode;
        EXPECT_GT(f.Window.FPosY, 300 + 20 * 0.2) << "DragMode " << mode;
    }
}

} // namespace
} // namespace quop::test
