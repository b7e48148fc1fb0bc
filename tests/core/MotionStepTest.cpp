#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quop::test {
namespace {

// A creature in the air at (500, y) over an application window, no animation to choose from.
struct TMotion : TCreatureFixture {
    TMotion() {
        Desktop.Width = 1024;
        Desktop.Height = 768;
        State.AnimRunning = true;
        State.AnimLength = 1000;
    }
    // An ordinary window whose top edge lies at `top`, wide under the creature.
    THandle WindowWithTop(int top, int left = 300, int right = 700) {
        return Desktop.AddWindow({left, top, right, top + 300}, "Notepad");
    }
};

struct TLandingCase {
    double PosY;
    int TopOffset; // window top relative to FPosY
    double VY;
    bool OnGround;
};

TEST(MotionStep, LandingBandIsStrictAndNeedsPositiveYAndNoUpwardSpeed) {
    const TLandingCase cases[] = {
        {300, 10, 0.0, false},  {300, 11, 0.0, true},  {300, 14, 0.0, true},     {300, 17, 0.0, true},
        {300, 18, 0.0, false},  {300, 14, 0.5, true},  {300, 14, -0.001, false}, {300.5, 11, 0.0, true},
        {300.5, 18, 0.0, true}, {0.0, 14, 0.0, false}, {-3.0, 14, 0.0, false},   {0.5, 14, 0.0, true},
    };
    for (const TLandingCase& c : cases) {
        TMotion f;
        f.StandAt(500, c.PosY);
        f.State.VY = c.VY;
        const int top = static_cast<int>(c.PosY >= 0 ? c.PosY : c.PosY - 1) + c.TopOffset;
        const THandle window = f.WindowWithTop(top);
        MotionStep(f.Creature);
        EXPECT_EQ(f.State.OnGround, c.OnGround)
            << "FPosY " << c.PosY << " top +" << c.TopOffset << " VY " << c.VY;
        EXPECT_EQ(f.State.SupportWindow, window);
        EXPECT_EQ(f.State.SupportRect.Top, top);
    }
}

TEST(MotionStep, ScreenBottomIsGroundWithinTwentyPixels) {
    const struct {
        double PosY;
        double VY;
        bool OnGround;
    } cases[] = {{748.0, 0.0, true}, {747.5, 0.0, false}, {758.0, 0.3, true}, {758.0, -0.1, false}};
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(500, c.PosY);
        f.State.VY = c.VY;
        MotionStep(f.Creature);
        EXPECT_EQ(f.State.OnGround, c.OnGround) << c.PosY << " " << c.VY;
        EXPECT_EQ(f.State.SupportWindow, NoWindow);
    }
}

TEST(MotionStep, GroundAppliesFrictionAndKeepsVerticalSpeed) {
    TMotion f;
    f.StandAt(500, 300);
    f.WindowWithTop(314);
    f.State.VX = 1.0;
    f.State.VY = 0.25;
    MotionStep(f.Creature);
    EXPECT_TRUE(f.State.OnGround);
    EXPECT_DOUBLE_EQ(f.State.VX, 0.7 * 0.998);
    EXPECT_EQ(f.State.VY, 0.25);
    EXPECT_EQ(f.Window.FPosY, 300);
    EXPECT_DOUBLE_EQ(f.Window.FPosX, 500 + 0.7 * 0.998);
}

TEST(MotionStep, AirborneFallUsesTheSpeedFromTheStartOfTheStep) {
    const struct {
        double VY;
        double Fall;
        double VYAfter;
    } cases[] = {
        {5.0, 5.0, 1.0},      // thrown downward: falls 5 px once, then at most 1 px a step
        {0.998, 0.998, 1.0},  // gravity stops at 1.0
        {0.2, 0.2, 0.205},    //
        {-3.0, -3.0, -2.995}, // thrown upward: keeps its speed, less 0.005 a step
    };
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(500, 300);
        f.State.VY = c.VY;
        MotionStep(f.Creature);
        EXPECT_FALSE(f.State.OnGround);
        EXPECT_DOUBLE_EQ(f.Window.FPosY, 300 + c.Fall) << c.VY;
        EXPECT_DOUBLE_EQ(f.State.VY, c.VYAfter) << c.VY;
    }
}

// The feet probe looks 3 px below the window as it would be placed at the creature's present
// position, with the frame it shows: right after placing, that is the placed window's bottom.
TEST(MotionStep, FeetProbeFollowsTheCreatureWithinATick) {
    const struct {
        double PlacedAt; // FPosY when the window was placed (318 is then its bottom)
        double Now;      // FPosY at the step
        int Top;         // of a window under the creature
        bool OnGround;
    } cases[] = {
        {300, 300, 314, true},    // just placed: the probe at 321 finds the top at 314
        {300, 313.5, 330, true},  // fell 13.5 px in the tick: probes at 334, top in the band
        {300, 306.2, 323, true},  // a top that the placed window's probe misses
        {300, 313.5, 332, false}, // in reach of the probe but below the band
    };
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(500, c.PlacedAt);
        f.Window.FPosY = c.Now;
        const THandle window = f.WindowWithTop(c.Top);
        MotionStep(f.Creature);
        EXPECT_EQ(f.State.OnGround, c.OnGround) << c.PlacedAt << " -> " << c.Now << ", top " << c.Top;
        if (c.OnGround) {
            EXPECT_EQ(f.State.SupportWindow, window);
        }
    }
}

// Until the first frame is shown, the window keeps the bounds it was created with and the probe
// looks below them, wherever the creature is.
TEST(MotionStep, BeforeTheFirstFrameTheProbeLooksBelowTheCreatedWindow) {
    TMotion f;
    f.Window.FPosX = 50;
    f.Window.FPosY = 300;
    f.State.VY = 0.5;
    const THandle below = f.Desktop.AddWindow({0, 98, 200, 99}, "Strip"); // the design's 95 px + 3
    MotionStep(f.Creature);
    EXPECT_EQ(f.State.SupportWindow, below);
    EXPECT_FALSE(f.State.OnGround);
}

TEST(MotionStep, FirstStepFromTheInitialStateIsClampedAboveTheScreenBottom) {
    TMotion f;
    SeedRandom(5);
    SetInitialState(f.Creature);
    const double x = f.Window.FPosX;
    MotionStep(f.Creature); // 788 - 0.8 = 787.2, then clamped
    EXPECT_EQ(f.Window.FPosY, 768 - 10);
    EXPECT_DOUBLE_EQ(f.State.VY, -0.795);
    EXPECT_DOUBLE_EQ(f.State.VX, -0.6 * 0.998);
    EXPECT_DOUBLE_EQ(f.Window.FPosX, x - 0.6 * 0.998);
    EXPECT_FALSE(f.State.OnGround);
}

// Lifted within a tick (a drag released without a throw), the creature is higher than its window:
// the probe below where the window would stand now lies inside the window itself. It looks
// through it, to what lies beneath, and never stands on itself.
TEST(MotionStep, FeetProbeLooksThroughTheCreaturesOwnWindow) {
    const struct {
        bool WindowBeneath; // an application window whose top lies in the band, under the own one
        const char* What;
    } cases[] = {{false, "nothing beneath: it falls back to the screen bottom"},
                 {true, "a window beneath: it stands on that"}};
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(500, 748);  // at rest on the screen bottom, its window 730..766
        f.Window.FPosY = 718; // lifted 30 px since the window was placed
        f.State.VY = 0.0;
        const THandle beneath = c.WindowBeneath ? f.WindowWithTop(732) : NoWindow;
        MotionStep(f.Creature);
        EXPECT_NE(f.State.SupportWindow, f.Window.Handle()) << c.What;
        EXPECT_EQ(f.State.SupportWindow, beneath) << c.What;
        EXPECT_EQ(f.State.OnGround, c.WindowBeneath) << c.What;
        double highest = f.Window.FPosY;
        for (int tick = 0; tick < 40; ++tick) {
            Timer1Timer(f.Creature);
            ASSERT_NE(f.State.SupportWindow, f.Window.Handle()) << c.What << ", tick " << tick;
            highest = std::min(highest, f.Window.FPosY);
        }
        EXPECT_GE(highest, 718) << c.What << ": it climbed";
        EXPECT_TRUE(f.State.OnGround) << c.What;
        if (c.WindowBeneath) {
            EXPECT_EQ(f.Window.FPosY, 718) << c.What;
        } else {
            EXPECT_GE(f.Window.FPosY, 748) << c.What;
        }
    }
}

struct TRideCase {
    int DX;
    int DY;
    bool Rides;
};

TEST(MotionStep, RidesAlongWindowsMovedByLessThanTwoHundredPixels) {
    const TRideCase cases[] = {
        {0, 0, true},    {199, 0, true},    {-199, 0, true},   {0, 199, true},
        {0, -199, true}, {150, -150, true}, {200, 0, false},   {-200, 0, false},
        {0, 200, false}, {0, -200, false},  {199, 200, false}, {-200, 199, false},
    };
    for (const TRideCase& c : cases) {
        TMotion f;
        f.Desktop.Height = 2000; // room to move the window down without meeting the screen bottom
        f.StandAt(500, 600);
        const THandle window = f.WindowWithTop(614, 200, 900);
        MotionStep(f.Creature); // lands and remembers the window
        ASSERT_TRUE(f.State.OnGround);
        const double x = f.Window.FPosX;
        f.Desktop.Move(window, c.DX, c.DY);
        const int probesBefore = f.Desktop.Counts.WindowFromPoint;
        MotionStep(f.Creature);
        const bool probed = f.Desktop.Counts.WindowFromPoint > probesBefore + 2; // the side probes make 2
        if (c.Rides) {
            EXPECT_FALSE(probed) << c.DX << "," << c.DY;
            EXPECT_DOUBLE_EQ(f.Window.FPosX, (x + c.DX) + f.State.VX) << c.DX << "," << c.DY;
            EXPECT_EQ(f.Window.FPosY, 600 + c.DY) << c.DX << "," << c.DY;
            EXPECT_TRUE(f.State.OnGround);
            EXPECT_EQ(f.State.SupportRect.Top, 614 + c.DY);
        } else {
            EXPECT_TRUE(probed) << c.DX << "," << c.DY;
            EXPECT_DOUBLE_EQ(f.Window.FPosX, x + f.State.VX) << c.DX << "," << c.DY;
        }
    }
}

TEST(MotionStep, RidingStopsWithoutTheOptionOrTheWindow) {
    for (int variant = 0; variant < 2; ++variant) {
        TMotion f;
        f.StandAt(500, 300);
        const THandle window = f.WindowWithTop(314);
        MotionStep(f.Creature);
        ASSERT_TRUE(f.State.OnGround);
        if (variant == 0) {
            f.Controls.Option(TOption::cMegm) = false;
            f.Desktop.Move(window, 10, 5);
        } else {
            f.Desktop.Remove(window);
        }
        MotionStep(f.Creature);
        EXPECT_EQ(f.Window.FPosY, 300) << variant; // not carried along
        EXPECT_FALSE(f.State.OnGround) << variant;
        EXPECT_EQ(f.State.SupportWindow, variant == 0 ? window : NoWindow) << variant;
    }
}

TEST(MotionStep, RideCountsAsGroundOnlyWhileTheLandingBandHolds) {
    // Carried up to FPosY <= 0 the creature no longer stands on the window top.
    TMotion f;
    f.StandAt(500, 150);
    const THandle window = f.WindowWithTop(164);
    MotionStep(f.Creature);
    ASSERT_TRUE(f.State.OnGround);
    f.Desktop.Move(window, 0, -150);
    MotionStep(f.Creature);
    EXPECT_EQ(f.Window.FPosY, 0);
    EXPECT_FALSE(f.State.OnGround);
}

// A support that no longer holds the point under the feet (narrowed, shrunk) is gone, as if it had
// vanished: the creature falls. Moving it, even by much, is still riding.
TEST(MotionStep, ASupportNarrowedOrShrunkFromUnderTheFeetIsGone) {
    const struct {
        TRect Now; // the support's rectangle after the change; it was 300..700 x 314..614
        bool Stands;
        const char* What;
    } cases[] = {
        {{300, 314, 495, 614}, false, "narrowed to end left of the centre"},
        {{505, 314, 700, 614}, false, "narrowed to start right of the centre"},
        {{300, 314, 301, 315}, false, "shrunk to 1 x 1 px at its corner"},
        {{300, 314, 700, 315}, false, "shrunk to a 1 px strip"},
        {{300, 314, 300, 314}, false, "shrunk to nothing"},
        {{490, 314, 510, 614}, true, "narrowed, still under the centre"},
        {{450, 330, 850, 630}, true, "moved right and down: rides"},
    };
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(500, 300);
        const THandle window = f.WindowWithTop(314);
        MotionStep(f.Creature);
        ASSERT_TRUE(f.State.OnGround) << c.What;
        f.Desktop.Find(window)->Rect = c.Now;
        for (int step = 0; step < 20; ++step) MotionStep(f.Creature);
        EXPECT_EQ(f.State.OnGround, c.Stands) << c.What;
        EXPECT_EQ(f.Window.FPosY > 300 + (c.Now.Top - 314), !c.Stands)
            << c.What << ": FPosY " << f.Window.FPosY;
    }
}

struct TBounceCase {
    double PosX;
    double VX;
    TRect Left;  // window to the left of the creature, or empty
    TRect Right; // window to the right, or empty
    double VXAfter;
};

TEST(MotionStep, BouncesOffWindowEdgesBesideIt) {
    const double v = 0.4 * 0.998; // speed after this step's drag
    const TBounceCase cases[] = {
        // a window whose right edge lies within 30 px left of the centre sends it right, at half speed
        {500, -0.4, {300, 0, 485, 768}, {}, v * 0.5},
        {500, +0.4, {300, 0, 485, 768}, {}, v * 0.5},
        // an edge 10 px or nearer to the centre does not bounce
        {500, -0.4, {300, 0, 490, 768}, {}, -v},
        // and the mirror image on the right
        {500, +0.4, {}, {515, 0, 800, 768}, -v * 0.5},
        {500, +0.4, {}, {510, 0, 800, 768}, v},
        // both in one step: the right probe runs last and leaves a quarter, to the left
        {500, +0.4, {300, 0, 485, 768}, {515, 0, 800, 768}, -v * 0.25},
        // the guards: no left probe near the right side, no right probe near the left side
        {1004.5, -0.1, {900, 0, 980, 768}, {}, -0.0998},
        {1004.0, -0.1, {900, 0, 980, 768}, {}, 0.0499},
        {20.05, -0.1, {}, {40, 0, 200, 768}, -0.0998},
        {20.2, 0.1, {}, {40, 0, 200, 768}, -0.0499},
    };
    for (const TBounceCase& c : cases) {
        TMotion f;
        f.StandAt(c.PosX, 300);
        f.State.VX = c.VX;
        if (c.Left != TRect{}) f.Desktop.AddWindow(c.Left, "Left");
        if (c.Right != TRect{}) f.Desktop.AddWindow(c.Right, "Right");
        MotionStep(f.Creature);
        EXPECT_DOUBLE_EQ(f.State.VX, c.VXAfter) << "at " << c.PosX << " VX " << c.VX;
    }
}

TEST(MotionStep, GuardsAndCollisionsOptionDecideWhichSideProbesRun) {
    const struct {
        double PosX;
        bool Collisions;
        int Queries; // window-at-point queries: feet probe plus side probes
    } cases[] = {{500, true, 3},    {500, false, 1}, {1004, true, 2},
                 {1003.5, true, 3}, {20, true, 2},   {20.5, true, 3}};
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(c.PosX, 300);
        f.Controls.Option(TOption::cHit) = c.Collisions;
        MotionStep(f.Creature);
        EXPECT_EQ(f.Desktop.Counts.WindowFromPoint, c.Queries) << c.PosX << " " << c.Collisions;
    }
}

TEST(MotionStep, ClampsKeepItOnTheScreenAndLeaveVelocities) {
    const struct {
        double PosX;
        double PosY;
        double VX;
        double X;
        double Y;
    } cases[] = {
        // the sitting frog reaches 28 px from its centre: a quarter of its 56 px stays on the screen
        {-14, 300, 0, -14, 300},     {-13.5, 300, -1, -14, 300},  {1038, 300, 0, 1038, 300},
        {1037.5, 300, 1, 1038, 300}, {500, 758, 0, 500, 758},     {500, 758.5, 0, 500, 758},
        {500, 5000, 0, 500, 758},    {500, -4000, 0, 500, -4000}, // no clamp at the top
    };
    for (const auto& c : cases) {
        TMotion f;
        f.StandAt(c.PosX, c.PosY);
        f.State.VX = c.VX;
        f.Controls.Option(TOption::cHit) = false;
        MotionStep(f.Creature);
        EXPECT_DOUBLE_EQ(f.Window.FPosX, c.X) << c.PosX << "," << c.PosY;
        EXPECT_DOUBLE_EQ(f.Window.FPosY, c.Y) << c.PosX << "," << c.PosY;
        EXPECT_DOUBLE_EQ(f.State.VX, c.VX * (f.State.OnGround ? 0.7 : 1.0) * 0.998);
    }
}

TEST(MotionStep, StartsTheChosenBehaviourWithItsVelocitiesAndLength) {
    const struct {
        TBehaviour From;
        std::int32_t Draw;
        std::int32_t R;
        TBehaviour Chosen;
        double VX;
        double VY;
        int Length;
    } cases[] = {
        {bhSitLeft, 4, 0, bhHopLeft, -0.7, -0.6, 12},  {bhSitRight, 4, 0, bhHopRight, 0.6, -0.6, 12},
        {bhHopLeft, 3, 2, bhLeapLeft, -0.7, -1.3, 24}, {bhHopRight, 3, 2, bhLeapRight, 0.7, -1.3, 24},
        {bhSitLeft, 4, 1, bhSitLeft, 0, 0, 8},         {bhSitRight, 4, 3, bhTurnMidFromRight, 0, 0, 5},
        {bhMidPose, 4, 2, bhMidPose, 0, 0, 15},        {bhMidPose, 4, 3, bhMidSequence, 0, 0, 40},
        {bhSitLeft, 4, 2, bhCroakLeft, 0, 0, 10},      {bhMidSequence, 0, 0, bhTurnLeftFromMid, 0, 0, 5},
    };
    for (const auto& c : cases) {
        TMotion f;
        f.Controls.Option(TOption::cNemegym) = false;
        f.Controls.Option(TOption::cHang) = false;
        f.StandAt(500, 300);
        f.WindowWithTop(314);
        f.State.AnimRunning = false;
        f.State.Behaviour = c.From;
        f.State.AnimFrame = 7;
        f.State.VX = 0.3;
        f.State.VY = 0.0;
        SeedDrawing(c.Draw, c.R);
        MotionStep(f.Creature);
        EXPECT_EQ(f.State.Behaviour, c.Chosen);
        EXPECT_EQ(f.State.VX, c.VX) << int(c.Chosen);
        EXPECT_EQ(f.State.VY, c.VY) << int(c.Chosen);
        EXPECT_EQ(f.State.AnimLength, c.Length) << int(c.Chosen);
        EXPECT_EQ(f.State.AnimFrame, 0);
        EXPECT_TRUE(f.State.AnimRunning);
        // this step's own movement used the old speed
        EXPECT_DOUBLE_EQ(f.Window.FPosX, 500 + 0.3 * 0.7 * 0.998);
    }
}

TEST(MotionStep, CroakPlaysTheSoundItsDrawNamesOnlyWithSoundTicked) {
    // From a croak facing right, r = 1 of the transition's RandomBelow(2) croaks again.
    const char* names[] = {"brekeke1", "brekeke2", "brekeke3"};
    for (int k = 0; k < 3; ++k) {
        TMotion f;
        f.Controls.Option(TOption::cNemegym) = false;
        f.StandAt(500, 758);
        f.State.AnimRunning = false;
        f.State.Behaviour = bhCroakRight;
        SeedDrawingAll({{2, 1}, {3, k}});
        MotionStep(f.Creature);
        ASSERT_EQ(f.State.Behaviour, bhCroakRight);
        EXPECT_EQ(f.Desktop.Sounds, std::vector<std::string>{names[k]});
    }

    TMotion quiet;
    quiet.Controls.Option(TOption::cNemegym) = false;
    quiet.Controls.Option(TOption::cHang) = false;
    quiet.StandAt(500, 758);
    quiet.State.AnimRunning = false;
    quiet.State.Behaviour = bhCroakRight;
    SeedDrawing(2, 1);
    RandomBelow(2);
    const std::uint64_t afterTransition = RandomState();
    SeedDrawing(2, 1);
    MotionStep(quiet.Creature);
    EXPECT_EQ(quiet.State.Behaviour, bhCroakRight);
    EXPECT_TRUE(quiet.Desktop.Sounds.empty());
    EXPECT_EQ(RandomState(), afterTransition); // a silent croak draws nothing
}

TEST(MotionStep, ChoosesAtMostOnceAndOnlyOnTheGroundWithNoAnimation) {
    TMotion f;
    f.StandAt(500, 300); // in the air
    f.State.AnimRunning = false;
    f.State.Behaviour = bhSitLeft;
    const std::uint64_t before = RandomState();
    MotionStep(f.Creature);
    EXPECT_EQ(RandomState(), before);
    EXPECT_FALSE(f.State.AnimRunning);
}

TEST(MotionStep, StaysWithinTheQueryBudget) {
    TMotion f;
    f.StandAt(500, 300);
    const THandle window = f.WindowWithTop(314);
    f.Desktop.AddWindow({300, 0, 485, 768});
    MotionStep(f.Creature);
    f.Desktop.Move(window, 250, 0); // too far to ride: the ride test reads, then the probe reads
    f.Desktop.Counts = {};
    MotionStep(f.Creature);
    EXPECT_LE(f.Desktop.Counts.WindowFromPoint, 3);
    EXPECT_LE(f.Desktop.Counts.GetWindowRect, 4);
    EXPECT_EQ(f.Desktop.Counts.GetClassName, 0);
}

} // namespace
} // namespace quop::test
