#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

namespace quop::test {
namespace {

// A creature standing in the middle of a 1024 x 768 screen, nothing beside it.
struct TChooser : TCreatureFixture {
    explicit TChooser(double x = 500, double y = 300) {
        Desktop.Width = 1024;
        Desktop.Height = 768;
        StandAt(x, y);
    }
    TBehaviour Choose(TBehaviour from) {
        State.Behaviour = from;
        ChooseBehaviour(Creature);
        return State.Behaviour;
    }
    void Press(TPanelButton b) { Controls.Button(b) = true; }
    bool IsDown(TPanelButton b) { return Controls.Button(b); }
};

struct TRow {
    TBehaviour From;
    std::int32_t Draw;
    std::vector<TBehaviour> Next; // by r
};

TEST(ChooseBehaviour, FollowsEveryRowAndDrawOfTheTransitionTable) {
    const TRow rows[] = {
        {bhSitLeft, 4, {bhHopLeft, bhSitLeft, bhCroakLeft, bhTurnMidFromLeft}},
        {bhSitRight, 4, {bhHopRight, bhSitRight, bhCroakRight, bhTurnMidFromRight}},
        {bhMidPose, 4, {bhTurnLeftFromMid, bhTurnRightFromMid, bhMidPose, bhMidSequence}},
        {bhHopLeft, 3, {bhHopLeft, bhSitLeft, bhLeapLeft}},
        {bhHopRight, 3, {bhHopRight, bhSitRight, bhLeapRight}},
        {bhLeapLeft, 2, {bhHopLeft, bhLeapLeft}},
        {bhLeapRight, 2, {bhHopRight, bhLeapRight}},
        {bhCroakLeft, 2, {bhSitLeft, bhCroakLeft}},
        {bhCroakRight, 2, {bhSitRight, bhCroakRight}},
        {bhTurnMidFromLeft, 2, {bhTurnRightFromMid, bhMidPose}},
        {bhTurnMidFromRight, 2, {bhTurnLeftFromMid, bhMidPose}},
    };
    for (const TRow& row : rows) {
        for (std::int32_t r = 0; r < row.Draw; ++r) {
            TChooser f;
            SeedDrawing(row.Draw, r);
            EXPECT_EQ(f.Choose(row.From), row.Next[r]) << "from " << int(row.From) << " r=" << r;
        }
    }
}

TEST(ChooseBehaviour, RowsWithoutADrawLeaveTheGeneratorAlone) {
    const struct {
        TBehaviour From;
        TBehaviour Next;
    } rows[] = {
        {bhTurnLeftFromMid, bhSitLeft}, {bhTurnRightFromMid, bhSitRight}, {bhMidSequence, bhTurnLeftFromMid}};
    for (const auto& row : rows) {
        TChooser f;
        SeedRandom(99);
        const std::uint64_t before = RandomState();
        EXPECT_EQ(f.Choose(row.From), row.Next);
        EXPECT_EQ(RandomState(), before);
    }
}

struct TEdgeCase {
    TBehaviour From;
    std::int32_t Draw;
    std::int32_t R;
    double X;
    TBehaviour Expected;
};

TEST(ChooseBehaviour, ScreenEdgesTurnHopsAndLeapsIntoRestAtTheirExactBounds) {
    const TEdgeCase cases[] = {
        {bhHopLeft, 3, 0, 200.0, bhHopLeft},    {bhHopLeft, 3, 0, 199.5, bhSitLeft},
        {bhHopLeft, 3, 2, 300.0, bhLeapLeft},   {bhHopLeft, 3, 2, 299.5, bhSitLeft},
        {bhHopRight, 3, 0, 824.0, bhHopRight},  {bhHopRight, 3, 0, 824.5, bhSitRight},
        {bhHopRight, 3, 2, 724.0, bhLeapRight}, {bhHopRight, 3, 2, 724.5, bhSitRight},
        {bhLeapLeft, 2, 0, 199.0, bhSitLeft},   {bhLeapRight, 2, 0, 900.0, bhSitRight},
        {bhHopRight, 3, 1, 1000.0, bhSitRight}, {bhSitLeft, 4, 2, 10.0, bhCroakLeft},
    };
    for (const TEdgeCase& c : cases) {
        TChooser f(c.X);
        f.Controls.Option(TOption::cNemegym) = false;
        SeedDrawing(c.Draw, c.R);
        EXPECT_EQ(f.Choose(c.From), c.Expected) << "from " << int(c.From) << " r=" << c.R << " at " << c.X;
    }
}

enum TBeside { Nothing, OwnWindow, OtherCreature, OrdinaryWindow };

struct TObstacleCase {
    bool NotAtQuops;    // cNemegym
    bool NotAtAnything; // cNemsemmi
    TBeside What;
    bool HopStays;
};

TEST(ChooseBehaviour, ObstacleProbesTellCreaturesWindowsAndNothingApart) {
    const TObstacleCase cases[] = {
        {true, false, Nothing, true},        {true, true, Nothing, false},
        {true, false, OwnWindow, true},      {true, true, OwnWindow, true},
        {true, false, OtherCreature, false}, {true, true, OtherCreature, false},
        {true, false, OrdinaryWindow, true}, {true, true, OrdinaryWindow, false},
        {false, false, OtherCreature, true}, {false, true, OrdinaryWindow, true},
        {false, true, Nothing, true},
    };
    for (int side = 0; side < 2; ++side) {
        const TBehaviour from = side == 0 ? bhHopLeft : bhHopRight;
        const int sign = side == 0 ? -1 : 1;
        for (const TObstacleCase& c : cases) {
            TChooser f;
            f.Controls.Option(TOption::cNemegym) = c.NotAtQuops;
            f.Controls.Option(TOption::cNemsemmi) = c.NotAtAnything;
            // Something 40 to 60 px beside the centre; where it is not, nothing is.
            const TRect beside = sign < 0 ? TRect{440, 250, 461, 350} : TRect{540, 250, 561, 350};
            if (c.What == OtherCreature) f.Desktop.AddWindow(beside, "TQuop");
            if (c.What == OrdinaryWindow) f.Desktop.AddWindow(beside, "TQuopX");
            if (c.What == OwnWindow) {
                // The creature's own window covering every probe point, over a desktop full of windows.
                f.Window.SetBounds(340, 250, 320, 100);
                f.Desktop.AddWindow({0, 0, 1024, 768}, "Progman");
            }
            SeedDrawing(3, 0); // the hop repeats
            const TBehaviour expected = c.HopStays ? from : (side == 0 ? bhSitLeft : bhSitRight);
            EXPECT_EQ(f.Choose(from), expected)
                << (side == 0 ? "left" : "right") << " nemegym " << c.NotAtQuops << " nemsemmi "
                << c.NotAtAnything << " beside " << c.What;
        }
    }
}

TEST(ChooseBehaviour, ObstaclesRestrainHopsButNotLeaps) {
    TChooser f;
    f.Desktop.AddWindow({540, 250, 545, 350}, "TQuop"); // 40 px to the right
    SeedDrawing(3, 2);
    EXPECT_EQ(f.Choose(bhHopRight), bhLeapRight);
    SeedDrawing(3, 0);
    EXPECT_EQ(f.Choose(bhHopRight), bhSitRight);
}

TEST(ChooseBehaviour, ProbesTenPointsASideWithinTheGuards) {
    const struct {
        double X;
        bool NotAtQuops;
        int Queries;
    } cases[] = {{500, true, 20},    {500, false, 0}, {1004, true, 10},
                 {1003.5, true, 20}, {20, true, 10},  {20.5, true, 20}};
    for (const auto& c : cases) {
        TChooser f(c.X);
        f.Controls.Option(TOption::cNemegym) = c.NotAtQuops;
        f.Desktop.Counts = {};
        SeedDrawing(4, 1);
        f.Choose(bhSitLeft);
        EXPECT_EQ(f.Desktop.Counts.WindowFromPoint, c.Queries) << c.X;
    }
    // A far point counts as much as a near one: the tenth, 120 px away, still sees a creature.
    TChooser f;
    f.Desktop.AddWindow({619, 250, 621, 350}, "TQuop");
    SeedDrawing(3, 0);
    EXPECT_EQ(f.Choose(bhHopRight), bhSitRight);
    TChooser g;
    g.Desktop.AddWindow({621, 250, 640, 350}, "TQuop");
    SeedDrawing(3, 0);
    EXPECT_EQ(g.Choose(bhHopRight), bhHopRight);
}

TEST(ChooseBehaviour, GuardsSkipOneSideNearTheScreenEdges) {
    // Near the right side the left side is not probed: a creature there is not seen.
    TChooser right(1004);
    right.Desktop.AddWindow({960, 250, 970, 350}, "TQuop");
    right.State.Behaviour = bhHopLeft;
    SeedDrawing(3, 0);
    EXPECT_EQ(right.Choose(bhHopLeft), bhHopLeft);
    TChooser left(20);
    left.Desktop.AddWindow({55, 250, 65, 350}, "TQuop");
    SeedDrawing(3, 0);
    EXPECT_EQ(left.Choose(bhHopRight), bhHopRight);
}

TEST(ChooseBehaviour, ClassNamesCompareExactlyOnNinetyNineCharacters) {
    const struct {
        std::string Name;
        bool Counts;
    } cases[] = {{"TQuop", true},
                 {"tquop", false},
                 {"TQuo", false},
                 {"TQuop ", false},
                 {std::string(150, 'x'), false}};
    for (const auto& c : cases) {
        TChooser f;
        f.Desktop.AddWindow({540, 250, 545, 350}, c.Name);
        SeedDrawing(3, 0);
        EXPECT_EQ(f.Choose(bhHopRight), c.Counts ? bhSitRight : bhHopRight) << c.Name;
    }
}

struct TPanelCase {
    const char* Name;
    TBehaviour From;
    std::int32_t Draw;
    std::int32_t R;
    double X;
    std::vector<TPanelButton> Down;
    TBehaviour Expected;
    std::vector<TPanelButton> StillDown;
};

TEST(ChooseBehaviour, ControlPanelOverridesOnceAndIsConsumed) {
    using enum TPanelButton;
    const TPanelCase cases[] = {
        {"stop from a hop", bhHopLeft, 3, 0, 500, {vStop}, bhSitLeft, {}},
        {"move, left", bhSitLeft, 4, 1, 500, {vMozg}, bhHopLeft, {}},
        {"jump, right", bhSitRight, 4, 1, 500, {vUgr}, bhLeapRight, {}},
        {"croak, left", bhHopLeft, 3, 2, 500, {vBrek}, bhCroakLeft, {}},
        {"turn, right", bhCroakRight, 2, 0, 500, {vFord}, bhTurnMidFromRight, {}},
        {"move beats the edge", bhSitLeft, 4, 0, 50, {vMozg}, bhHopLeft, {}},
        {"move at the edge, resting", bhSitLeft, 4, 1, 50, {vMozg}, bhHopLeft, {}},
        {"move at the edge, croaking", bhSitLeft, 4, 2, 50, {vMozg}, bhHopLeft, {}},
        {"move waits through a turn", bhSitLeft, 4, 3, 50, {vMozg}, bhTurnMidFromLeft, {vMozg}},
        {"leap beats the right edge", bhSitRight, 4, 1, 1000, {vUgr}, bhLeapRight, {}},
        {"after a turn back", bhTurnLeftFromMid, 0, 0, 500, {vMozg}, bhHopLeft, {}},
        {"mid sequence keeps it", bhMidSequence, 0, 0, 500, {vStop}, bhTurnLeftFromMid, {vStop}},
        {"mid pose keeps it", bhMidPose, 4, 2, 500, {vStop}, bhMidPose, {vStop}},
        {"several: the last decides", bhSitLeft, 4, 1, 500, {vStop, vMozg, vFord}, bhTurnMidFromLeft, {}},
        {"several, right", bhSitRight, 4, 1, 500, {vBrek, vUgr}, bhCroakRight, {}},
        {"turn result is not retested", bhSitRight, 4, 1, 500, {vFord, vStop}, bhTurnMidFromRight, {}},
    };
    for (const TPanelCase& c : cases) {
        TChooser f(c.X);
        f.Controls.Option(TOption::cNemegym) = false;
        for (TPanelButton b : c.Down) f.Press(b);
        SeedDrawing(c.Draw, c.R);
        EXPECT_EQ(f.Choose(c.From), c.Expected) << c.Name;
        for (TPanelButton b : {vStop, vMozg, vUgr, vBrek, vFord}) {
            const bool stillDown = std::find(c.StillDown.begin(), c.StillDown.end(), b) != c.StillDown.end();
            EXPECT_EQ(f.IsDown(b), stillDown) << c.Name << " button " << int(b);
        }
    }
}

TEST(ChooseBehaviour, ChangesNothingButTheBehaviourAndTheButtons) {
    TChooser f;
    f.State.VX = 0.25;
    f.State.VY = 0.5;
    f.State.AnimFrame = 7;
    f.State.AnimLength = 8;
    f.State.AnimRunning = false;
    SeedDrawing(4, 0);
    f.Choose(bhSitLeft);
    EXPECT_EQ(f.State.VX, 0.25);
    EXPECT_EQ(f.State.VY, 0.5);
    EXPECT_EQ(f.State.AnimFrame, 7);
    EXPECT_EQ(f.State.AnimLength, 8);
    EXPECT_FALSE(f.State.AnimRunning);
    EXPECT_EQ(f.Window.FPosX, 500);
}

} // namespace
} // namespace quop::test
