// The motion step and the artwork together: a creature dropped or thrown onto a window top lands on
// it, whatever height it falls from and whatever frame it shows, with its feet on the edge.

#include "tests/ScriptedDesktop.h"
#include "tests/artwork/GeneratedData.h"

#include "core/Creature.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

namespace quop::test {
namespace {

constexpr TRect PlatformRect{300, 800, 900, 1000};
// Falling from 600 px at terminal speed takes about 35 ticks.
constexpr int TicksToLand = 200;

struct TDropWorld {
    TScriptedDesktop Desktop;
    TScriptedCreatureWindow Window{Desktop};
    TPlainControls Controls;
    TCreatureState State;
    TCreature Creature{State, Window, Desktop, Controls, Generated().Bounds};
    THandle Platform = NoWindow;

    TDropWorld() {
        Desktop.Width = 1280;
        Desktop.Height = 1024;
        Platform = Desktop.AddWindow(PlatformRect, "Notepad");
        Window.FAnchorX = Window.FAnchorY = CellAnchor;
        Window.FCellRect = {0, 0, CellSize, CellSize};
        State.FirstTickPending = false;
    }
};

// Rows from the lowest visible row of a frame to a line below it; 0 when the feet touch the line.
int Gap(int line, double posY, const TRect& frame) {
    return line - (Trunc(posY) - CellAnchor + frame.Bottom);
}

const TRect& Sitting() {
    return FrameBounds(Generated().Bounds, stQuop1, 0);
}

struct TShowing {
    TBehaviour Behaviour;
    std::int32_t AnimFrame; // before the tick that places the window
    const char* What;
};

// Held (a drag ends every animation, and a throw starts from there), and mid-animation when its
// support went away or a leap carried it over a window.
const TShowing Showings[] = {
    {bhSitLeft, 0, "held, sitting"},
    {bhCroakLeft, 0, "held, croaking"},
    {bhMidSequence, 0, "held, facing the viewer"},
    {bhHopLeft, 5, "top of a hop"},
    {bhHopRight, 6, "falling out of a hop"},
    {bhHopLeft, 8, "landing a hop"},
    {bhLeapRight, 12, "top of a leap"},
    {bhLeapLeft, 15, "falling out of a leap"},
    {bhCroakRight, 3, "croaking"},
    {bhTurnMidFromLeft, 2, "turning"},
    {bhMidSequence, 17, "catching a fly"},
};

// Heights of the ground line (where a resting frog's feet are) above the window top, in irregular
// steps.
const int Heights[] = {1,  2,  3,  5,  6,   9,   13,  17,  18,  19,  21,
                       34, 55, 89, 97, 144, 233, 250, 377, 401, 599, 600};
const int Columns[] = {PlatformRect.Left, PlatformRect.Left + 1, 600, PlatformRect.Right - 1};
const double Fractions[] = {0.0, 0.37, 0.999};

struct TDrop {
    TShowing Showing;
    int Height;
    int Column;
    double Fraction;
    double VY; // 0 dropped, 5.0 thrown downward
};

std::string Describe(const TDrop& d) {
    std::ostringstream out;
    out << d.Showing.What << ", feet " << d.Height << " px above, x " << d.Column << ", fraction "
        << d.Fraction << ", VY " << d.VY;
    return out.str();
}

struct TLanding {
    bool Landed = false;
    THandle On = NoWindow;
    double PosY = 0;
};

// Places the window as the last tick would, then ticks until a step finds the creature on the ground.
TLanding Drop(TDropWorld& w, const TDrop& d) {
    TCreatureState& s = w.State;
    s.Behaviour = d.Showing.Behaviour;
    s.AnimFrame = d.Showing.AnimFrame;
    s.AnimLength = BehaviourStarts[d.Showing.Behaviour].AnimLength;
    s.AnimRunning = d.Showing.AnimFrame > 0;
    w.Window.FPosX = d.Column + 0.5;
    w.Window.FPosY = PlatformRect.Top - d.Height - Sitting().Bottom + CellAnchor + d.Fraction;
    Animate(w.Creature);
    s.VY = d.VY;
    for (int tick = 0; tick < TicksToLand; ++tick) {
        for (int step = 0; step < MotionStepsPerTick; ++step) {
            MotionStep(w.Creature);
            if (s.OnGround) return {true, s.SupportWindow, w.Window.FPosY};
        }
        Animate(w.Creature);
    }
    return {};
}

TEST(Landing, EveryDropOntoAWindowTopLandsWithTheFeetOnTheEdge) {
    for (const TShowing& showing : Showings)
        for (int height : Heights)
            for (int column : Columns)
                for (double fraction : Fractions)
                    for (double vy : {0.0, 5.0}) {
                        // Only a held creature is thrown. A throw moves 5 px in its first step, and
                        // from less than that above a window top it ends that step in the bar.
                        if (vy > 1.0 && (showing.AnimFrame > 0 || height < 5)) continue;
                        const TDrop d{showing, height, column, fraction, vy};
                        TDropWorld w;
                        const TLanding landing = Drop(w, d);
                        ASSERT_TRUE(landing.Landed) << Describe(d);
                        EXPECT_EQ(landing.On, w.Platform) << "fell through: " << Describe(d);
                        const int gap = Gap(PlatformRect.Top, landing.PosY, Sitting());
                        EXPECT_TRUE(gap == 0 || gap == 1)
                            << "feet " << gap << " px off the edge: " << Describe(d);
                    }
}

// Every frame the creature can show while it comes down ends low enough for the feet probe under
// its window to reach a window top entering the landing band.
TEST(Landing, FramesShownWhileFallingReachTheLandingBand) {
    constexpr int ProbeDepth = 3;
    constexpr int BandBottom = 18;
    std::set<std::pair<int, int>> falling; // strip, frame
    for (int b = 0; b < BehaviourSlots; ++b) {
        if (!IsBehaviour(b)) continue;
        for (int startStep = 0; startStep < MotionStepsPerTick; ++startStep) {
            TDropWorld w;
            w.Desktop.Remove(w.Platform);
            w.Desktop.Height = 100000; // nothing to land on for the whole animation
            w.Window.FPosX = 600;
            w.Window.FPosY = 50000;
            w.State.Behaviour = static_cast<TBehaviour>(b);
            // Started at the end of a step, as a step that finds the creature idle on the ground does.
            for (int step = 0; step < MotionStepsPerTick; ++step) {
                MotionStep(w.Creature);
                if (step == startStep) StartAnimation(w.Creature);
            }
            Animate(w.Creature);
            for (int tick = 0; tick < 40; ++tick) {
                const TFrameChoice shown = FrameFor(w.State.Behaviour, w.State.AnimFrame);
                for (int step = 0; step < MotionStepsPerTick; ++step) {
                    MotionStep(w.Creature);
                    if (w.State.VY >= 0) falling.insert({shown.Strip, shown.Frame});
                }
                Animate(w.Creature);
            }
        }
    }
    ASSERT_FALSE(falling.empty());
    for (const auto& [strip, frame] : falling) {
        const TRect r = FrameBounds(Generated().Bounds, static_cast<TStrip>(strip), frame);
        EXPECT_GE(r.Bottom + ProbeDepth, CellAnchor + BandBottom)
            << NameOf(static_cast<TStrip>(strip), frame);
    }
}

} // namespace
} // namespace quop::test
