// The creature in logical pixels on a desktop in physical ones: conversions at the boundary, and a
// creature at 200 % and 150 % that lands and is carried as at 100 %, twice (or 1.5 times) as large.

#include "desktop/Scale.h"
#include "desktop/Pointer.h"
#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quop::test {
namespace {

TEST(Scale, ConvertsPointsAndEdgesConsistently) {
    const struct {
        double Factor;
        int Logical;
        int Edge;  // first physical pixel of the logical one
        int Point; // last physical pixel of it
    } cases[] = {
        {1.0, 37, 37, 37}, {2.0, 37, 74, 75},    {2.0, -3, -6, -5}, {1.5, 37, 56, 56},
        {1.5, 10, 15, 16}, {1.25, 80, 100, 100}, {3.0, 0, 0, 2},    {3.0, -1, -3, -1},
    };
    for (const auto& c : cases) {
        const TScale s(c.Factor);
        EXPECT_EQ(s.ToPhysicalEdge(c.Logical), c.Edge) << c.Factor << " " << c.Logical;
        EXPECT_EQ(s.ToPhysicalPoint(c.Logical), c.Point) << c.Factor << " " << c.Logical;
    }
    // Every physical pixel belongs to the logical pixel that covers it, and a logical point lies
    // at or after a physical edge exactly when the edge's logical pixel does.
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (int physical = -40; physical <= 40; ++physical) {
            const TScale s(factor);
            const int c = s.ToLogical(physical);
            EXPECT_LE(s.ToPhysicalEdge(c), physical) << factor << " " << physical;
            EXPECT_GT(s.ToPhysicalEdge(c + 1), physical) << factor << " " << physical;
            EXPECT_GE(s.ToPhysicalPoint(c), physical) << factor << " " << physical;
            EXPECT_LT(s.ToPhysicalPoint(c - 1), physical) << factor << " " << physical;
        }
}

TEST(Scale, AtOneTheDesktopIsUnchanged) {
    TScriptedDesktop physical;
    const THandle w = physical.AddWindow({101, 203, 405, 607}, "Notepad");
    physical.Cursor = {333, 444};
    TScaledDesktop logical(physical, TScale(1.0));
    TRect r;
    ASSERT_TRUE(logical.GetWindowRect(w, r));
    EXPECT_EQ(r, (TRect{101, 203, 405, 607}));
    EXPECT_EQ(logical.CursorPos(), (TPoint{333, 444}));
    EXPECT_EQ(logical.WindowFromPoint({101, 203}), w);
    EXPECT_EQ(logical.ScreenWidth(), 1024);
    EXPECT_EQ(logical.MonitorRect(0), (TRect{0, 0, 1024, 768}));
}

TEST(Scale, AtTwoWindowsAndThePointerAreHalved) {
    TScriptedDesktop physical;
    physical.Width = 2560;
    physical.Height = 1600;
    const THandle w = physical.AddWindow({101, 203, 405, 607}, "Notepad");
    physical.Cursor = {333, 444};
    TScaledDesktop logical(physical, TScale(2.0));
    TRect r;
    ASSERT_TRUE(logical.GetWindowRect(w, r));
    EXPECT_EQ(r, (TRect{50, 101, 202, 303})); // the logical pixels that hold the edges
    EXPECT_EQ(logical.CursorPos(), (TPoint{166, 222}));
    EXPECT_EQ(logical.WindowFromPoint({50, 101}), w);
    EXPECT_EQ(logical.WindowFromPoint({49, 101}), NoWindow);
    EXPECT_EQ(logical.WindowFromPoint({50, 100}), NoWindow);
    EXPECT_EQ(logical.MonitorRect(0), (TRect{0, 0, 1280, 800}));
}

// Monitors are converted once and kept while the platform reports them unchanged: a monitor that
// moves, resizes, comes or goes, or a new scale, gives the new conversion at the next reading.
TEST(Scale, MonitorsFollowEveryChangeOfThePlatformAndTheScale) {
    TScriptedDesktop physical;
    physical.Monitors = {{0, 0, 2880, 1620}, {-1920, 301, 0, 1381}};
    TScaledDesktop logical(physical, TScale(1.5));
    const auto expect = [&](const char* what) {
        ASSERT_EQ(logical.MonitorCount(), physical.MonitorCount()) << what;
        for (int i = 0; i < physical.MonitorCount(); ++i)
            EXPECT_EQ(logical.MonitorRect(i), logical.Scale().ToLogical(physical.MonitorRect(i)))
                << what << " " << i;
    };
    expect("first reading");
    expect("read again");
    physical.Monitors[1] = {-1280, -725, 0, 299};
    expect("moved and resized");
    physical.Monitors.push_back({2880, 0, 6720, 2160});
    expect("one more");
    physical.Monitors.erase(physical.Monitors.begin());
    expect("the primary gone");
    logical.SetScale(TScale(1.25));
    expect("a new scale");
    EXPECT_EQ(logical.MonitorRect(1), (TRect{2304, 0, 5376, 1728}));
}

// A frog like the art's, standing on row 81 of its cell, and the same at a scale as scaled art has
// it: the box grown to the scale, rounded outward.
constexpr TRect ArtFrame{36, 46, 92, 81};
TRect ScaledBox(const TRect& frame, double s) {
    return {int(std::floor(frame.Left * s)), int(std::floor(frame.Top * s)), int(std::ceil(frame.Right * s)),
            int(std::ceil(frame.Bottom * s))};
}

TEST(Scale, AScaledCreatureLandsOnAPhysicalWindowTopWithItsFeetOnTheEdge) {
    for (double factor : {1.25, 1.5, 2.0, 3.0})
        for (int top = 601; top <= 611; ++top)   // odd and even physical tops
            for (double start : {150.0, 37.3}) { // logical px above the top
                TCreatureFixture f;
                f.Desktop.Width = 2560;
                f.Desktop.Height = 1600;
                const THandle window = f.Desktop.AddWindow({200, top, 1400, top + 300}, "Notepad");
                TScaledDesktop logical(f.Desktop, TScale(factor));
                f.Bounds = TCreatureFixture::AllFrames(ArtFrame);
                TCreature creature{f.State, f.Window, logical, f.Controls, f.Bounds};
                f.StandAt(300, top / factor - start);
                Animate(creature);
                f.State.AnimFrame = 0;
                f.State.AnimRunning = true;
                f.State.AnimLength = 100000;
                for (int tick = 0; tick < 100 && !f.State.OnGround; ++tick) Timer1Timer(creature);
                ASSERT_TRUE(f.State.OnGround) << factor << " top " << top;
                EXPECT_EQ(f.State.SupportWindow, window);
                const TRect scaled = ScaledBox(ArtFrame, factor);
                const TRect physical = PhysicalWindow(TScale(factor), f.Window.Bounds(), ArtFrame, scaled,
                                                      {ArtFrame.Bottom, scaled.Bottom});
                // The frog stands on its window's bottom edge.
                const int gap = top - physical.Bottom;
                EXPECT_GE(gap, 0) << factor << " top " << top << " start " << start;
                // At most one logical pixel (the art's 0 or 1 px) and what rounding adds.
                EXPECT_LT(gap, 2 * factor + 1) << factor << " top " << top << " start " << start;
            }
}

TEST(Scale, ADragFollowsThePointerInLogicalPixels) {
    TCreatureFixture f;
    f.Desktop.Width = 2560;
    f.Desktop.Height = 1600;
    TScaledDesktop logical(f.Desktop, TScale(2.0));
    TCreature creature{f.State, f.Window, logical, f.Controls, f.Bounds};
    f.StandAt(300, 300);
    f.Desktop.Cursor = {600, 600};
    FormMouseMove(creature, {false});
    f.Desktop.Cursor = {700, 500};
    FormMouseMove(creature, {true});
    EXPECT_EQ(f.Window.FPosX, 350);
    EXPECT_EQ(f.Window.FPosY, 250);
}

} // namespace
} // namespace quop::test
