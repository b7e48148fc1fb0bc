// A desktop of several monitors: the floor is the bottom of the monitor that holds the creature,
// walls stand only where no monitor continues the row, and a creature left outside every monitor
// comes back onto the nearest one.

#include "core/Stage.h"
#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quop::test {
namespace {

// A tall primary and a short monitor to its right, both aligned at the top.
const std::vector<TRect> SideBySide = {{0, 0, 1280, 1024}, {1280, 0, 2560, 720}};
// The primary above a second monitor.
const std::vector<TRect> Stacked = {{0, 0, 1920, 1080}, {0, 1080, 1280, 2104}};
// Two monitors with a 200 px gap between them.
const std::vector<TRect> WithAGap = {{0, 0, 1024, 768}, {1224, 0, 2248, 768}};
// A monitor to the left of the primary, at negative x, lower than it; and a third on the right.
const std::vector<TRect> ThreeInARow = {{0, 0, 1920, 1080}, {-1280, 200, 0, 1224}, {1920, 0, 3200, 1024}};
// A second monitor stacked above the primary, at negative y.
const std::vector<TRect> OneAbove = {{0, 0, 1920, 1080}, {0, -1080, 1920, 0}};

struct TStageCase {
    const std::vector<TRect>* Layout;
    double X, Y;
    TStage Expected;
    const char* What;
};

TEST(Monitors, TheStageIsTheHoldingMonitorsFloorBetweenWallsWhereTheRowEnds) {
    const TStageCase cases[] = {
        {&SideBySide,
         500,
         1000,
         {0, 1280, 1024, 0},
         "on the tall one's floor: its row ends at the short one"},
        {&SideBySide, 500, 300, {0, 2560, 1024, 0}, "high up: the short one continues the row"},
        {&SideBySide, 2000, 700, {0, 2560, 720, 0}, "on the short one's floor"},
        {&SideBySide, 2000, 900, {0, 2560, 720, 0}, "below the short one, where no monitor shows it"},
        {&SideBySide, 1300, 1000, {0, 1280, 1024, 0}, "just beside the tall one: nearest is the tall one"},
        {&Stacked, 600, 1070, {0, 1920, 1080, 0}, "on the primary, above the lower monitor"},
        {&Stacked, 600, 1500, {0, 1280, 2104, 0}, "on the lower monitor"},
        {&Stacked, 1600, 1500, {0, 1280, 2104, 0}, "beside the lower one, nearer it than the primary"},
        {&Stacked, 600, -400, {0, 1920, 1080, 0}, "above the desktop: falls onto the primary"},
        {&WithAGap, 1100, 400, {0, 1024, 768, 0}, "in the gap, nearer the left one"},
        {&WithAGap, 1200, 400, {1224, 2248, 768, 0}, "in the gap, nearer the right one"},
        {&WithAGap, 1500, 700, {1224, 2248, 768, 0}, "on the right one: the gap is a wall"},
        {&ThreeInARow, 500, 600, {-1280, 3200, 1080, 0}, "the middle of a row of three"},
        {&ThreeInARow, 500, 1060, {-1280, 1920, 1080, 0}, "low on the primary: the right one ends higher"},
        {&ThreeInARow, -600, 1200, {-1280, 0, 1224, 0}, "on the low left one's floor"},
        {&ThreeInARow, -600, 100, {-1280, 3200, 1224, 0}, "above the left one: falls onto it"},
        {&OneAbove, 600, -500, {0, 1920, 0, -1080}, "on the one above the primary"},
        {&OneAbove, 600, 500, {0, 1920, 1080, -1080}, "on the primary, below it"},
    };
    for (const TStageCase& c : cases) {
        TScriptedDesktop desktop;
        desktop.Monitors = *c.Layout;
        const TStage s = StageAt(desktop, c.X, c.Y);
        EXPECT_EQ(s.Left, c.Expected.Left) << c.What;
        EXPECT_EQ(s.Right, c.Expected.Right) << c.What;
        EXPECT_EQ(s.Floor, c.Expected.Floor) << c.What;
        EXPECT_EQ(s.Top, c.Expected.Top) << c.What;
    }
}

TEST(Monitors, OneMonitorIsTheScreen) {
    TScriptedDesktop desktop;
    desktop.Width = 800;
    desktop.Height = 600;
    const TStage s = StageAt(desktop, 5000, -300);
    EXPECT_EQ(s.Left, 0);
    EXPECT_EQ(s.Right, 800);
    EXPECT_EQ(s.Floor, 600);
}

// A creature with nothing running, moving as given, on a desktop of several monitors.
struct TOnMonitors : TCreatureFixture {
    explicit TOnMonitors(const std::vector<TRect>& layout) {
        Desktop.Monitors = layout;
        State.AnimRunning = true; // no choice of a behaviour while the test watches
        State.AnimLength = 1000000;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Timer1Timer(Creature);
    }
    bool RestsOnFloor(int floor) const {
        return State.OnGround && Window.FPosY + 20 >= floor && Window.FPosY + 10 <= floor;
    }
};

TEST(Monitors, ADropRestsOnTheFloorOfTheMonitorItFallsIn) {
    const struct {
        const std::vector<TRect>* Layout;
        double X, Y;
        int Floor;
        const char* What;
    } cases[] = {
        {&SideBySide, 2000, 200, 720, "onto the short monitor"},
        {&SideBySide, 600, 200, 1024, "onto the tall one"},
        {&Stacked, 600, 1300, 2104, "onto the lower monitor"},
        {&ThreeInARow, -640, 400, 1224, "onto the monitor at negative x"},
        {&ThreeInARow, 2500, 100, 1024, "onto the right one"},
    };
    for (const auto& c : cases) {
        TOnMonitors f(*c.Layout);
        f.StandAt(c.X, c.Y);
        f.Ticks(100);
        EXPECT_TRUE(f.RestsOnFloor(c.Floor)) << c.What << ": FPosY " << f.Window.FPosY;
        EXPECT_DOUBLE_EQ(f.Window.FPosX, c.X) << c.What;
    }
}

TEST(Monitors, ItWalksOffAShortMonitorOntoATallerOneButNotIntoWhereNoneShowsIt) {
    TOnMonitors offTheShort(SideBySide);
    offTheShort.StandAt(1300, 690);
    offTheShort.Ticks(10);
    ASSERT_TRUE(offTheShort.RestsOnFloor(720));
    offTheShort.State.VX = -1.0; // a hop to the left, across the edge over the tall monitor
    offTheShort.State.VY = -0.3;
    offTheShort.Ticks(100);
    EXPECT_LT(offTheShort.Window.FPosX, 1280);
    EXPECT_TRUE(offTheShort.RestsOnFloor(1024)) << offTheShort.Window.FPosY;

    TOnMonitors intoTheDeadArea(SideBySide);
    intoTheDeadArea.StandAt(1200, 990);
    intoTheDeadArea.State.VX = 3.0; // thrown right along the tall monitor's floor
    intoTheDeadArea.Ticks(100);
    EXPECT_LE(intoTheDeadArea.Window.FPosX, 1280 + 14);
    EXPECT_TRUE(intoTheDeadArea.RestsOnFloor(1024));
}

TEST(Monitors, AThrowAcrossMonitorsLandsOnTheFarOne) {
    TOnMonitors f(ThreeInARow);
    f.StandAt(1700, 300);
    f.State.VX = 1.5;
    f.State.VY = -0.5;
    f.Ticks(200);
    EXPECT_GT(f.Window.FPosX, 1920);
    EXPECT_TRUE(f.RestsOnFloor(1024)) << f.Window.FPosX << "," << f.Window.FPosY;
}

TEST(Monitors, ACreatureLeftOutsideEveryMonitorComesBackOntoTheNearest) {
    TOnMonitors f(SideBySide);
    f.StandAt(2000, 690);
    f.Ticks(5);
    ASSERT_TRUE(f.RestsOnFloor(720));
    f.Desktop.Monitors.pop_back(); // undocked: only the tall monitor is left
    f.Ticks(5);
    EXPECT_EQ(f.Window.FPosX, 1280 + 14); // a quarter of the sitting frog stays on the monitor
    f.State.VX = -1.0;
    f.Ticks(100);
    EXPECT_LT(f.Window.FPosX, 1280);
    EXPECT_TRUE(f.RestsOnFloor(1024));
}

// On a monitor above the primary (negative y) window tops hold the creature; only at or above the
// top of the whole desktop do they not.
TEST(Monitors, WindowTopsHoldOnAMonitorAboveThePrimary) {
    const struct {
        double Y;
        bool OnGround;
    } cases[] = {{-500, true}, {-1079.5, true}, {-1080, false}, {-1200, false}, {-0.5, true}, {300, true}};
    for (const auto& c : cases) {
        TOnMonitors f(OneAbove);
        f.StandAt(500, c.Y);
        const int top = static_cast<int>(c.Y >= 0 ? c.Y : c.Y - 1) + 14;
        f.Desktop.AddWindow({300, top, 700, top + 300}, "Notepad");
        MotionStep(f.Creature);
        EXPECT_EQ(f.State.OnGround, c.OnGround) << "FPosY " << c.Y;
    }
}

// At a wall the centre may pass the monitor's edge, but at least a quarter of what is seen of the
// creature stays on the monitor: wholly beyond it, nobody could find it to drag it back.
TEST(Monitors, AtTheSideClampAQuarterOfTheCreatureStaysOnItsMonitor) {
    const TRect hop{30, 12, 115, 75}; // a wide frame of a hop, reaching 51 px to the right
    const struct {
        const std::vector<TRect>* Layout;
        double X, Y;
        double VX;
        TRect Frame;
        TRect Monitor; // the one it must stay on
        const char* What;
    } cases[] = {
        {&WithAGap, 10, 748, -3.0, FrogFrame, {0, 0, 1024, 768}, "sitting, thrown against the left wall"},
        {&WithAGap, 1000, 748, +3.0, FrogFrame, {0, 0, 1024, 768}, "sitting, thrown right into the gap"},
        {&WithAGap, 1240, 748, -3.0, FrogFrame, {1224, 0, 2248, 768}, "sitting, thrown left into the gap"},
        {&ThreeInARow, -1250, 1200, -3.0, FrogFrame, {-1280, 200, 0, 1224}, "at negative x"},
        {&WithAGap, 10, 300, -3.0, hop, {0, 0, 1024, 768}, "in the air, a wide frame"},
        {&WithAGap, 1000, 300, +3.0, hop, {0, 0, 1024, 768}, "in the air, a wide frame, right"},
    };
    for (const auto& c : cases) {
        TOnMonitors f(*c.Layout);
        f.StandAt(c.X, c.Y);
        f.Window.FShownFrame = c.Frame;
        f.State.VX = c.VX;
        for (int step = 0; step < 20; ++step) {
            MotionStep(f.Creature);
            f.State.VX = c.VX; // keeps pushing against the wall
        }
        const TRect seen = PlacedBounds(f.Window, c.Frame);
        const int onMonitor = std::min(seen.Right, c.Monitor.Right) - std::max(seen.Left, c.Monitor.Left);
        EXPECT_GE(4 * onMonitor, seen.Right - seen.Left) << c.What << ": FPosX " << f.Window.FPosX;
    }
}

TEST(Monitors, WallsLimitHopsAndLeapsWhereTheRowEnds) {
    const struct {
        double X, Y;
        TBehaviour Chosen; // the table's choice, with r = 0
        TBehaviour Expected;
    } cases[] = {
        {1100, 1000, bhHopRight, bhSitRight}, // 180 px from the wall on the tall floor
        {1100, 690, bhHopRight, bhHopRight},  // the short monitor continues the row up here
        {1450, 690, bhHopLeft, bhHopLeft},    // left of it the tall one continues
        {2400, 690, bhHopRight, bhSitRight},  // the outer right edge
        {100, 1000, bhHopLeft, bhSitLeft},    // the outer left edge
    };
    for (const auto& c : cases) {
        TOnMonitors f(SideBySide);
        f.StandAt(c.X, c.Y);
        f.Controls.Option(TOption::cNemegym) = false;
        f.State.Behaviour = c.Chosen == bhHopRight ? bhSitRight : bhSitLeft;
        SeedDrawing(4, 0);
        ChooseBehaviour(f.Creature);
        EXPECT_EQ(f.State.Behaviour, c.Expected) << c.X << "," << c.Y;
    }
}

TEST(Monitors, ItStartsBelowThePrimaryWhereverThatLies) {
    TOnMonitors f({{1920, 0, 3200, 1024}, {0, 0, 1920, 1080}});
    SeedDrawing(11, 3);
    SetInitialState(f.Creature);
    f.State.AnimLength = 1000000;
    EXPECT_EQ(f.Window.FPosX, 1920 + 500);
    EXPECT_EQ(f.Window.FPosY, 1024 + 20);
    f.Ticks(100);
    EXPECT_TRUE(f.RestsOnFloor(1024));
}

} // namespace
} // namespace quop::test
