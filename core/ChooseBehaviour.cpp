#include "core/Creature.h"
#include "core/Random.h"
#include "core/Stage.h"

#include <cstring>

namespace quop {

namespace {

constexpr int ProbePoints = 10;
constexpr double ProbeStart = 30.0; // first point beside the centre
constexpr double ProbeSpacing = 10.0;
constexpr int ProbeGuard = 20; // from the screen's sides

// One row of the transition table: the draw's bound (0: none) and the result for each r.
struct TTransition {
    int Draw;
    TBehaviour Next[4];
};

constexpr TTransition Transitions[BehaviourSlots] = {
    /* bhSitLeft          */ {4, {bhHopLeft, bhSitLeft, bhCroakLeft, bhTurnMidFromLeft}},
    /* bhSitRight         */ {4, {bhHopRight, bhSitRight, bhCroakRight, bhTurnMidFromRight}},
    /* bhMidPose          */ {4, {bhTurnLeftFromMid, bhTurnRightFromMid, bhMidPose, bhMidSequence}},
    /* bhHopLeft          */ {3, {bhHopLeft, bhSitLeft, bhLeapLeft}},
    /* bhHopRight         */ {3, {bhHopRight, bhSitRight, bhLeapRight}},
    /* bhLeapLeft         */ {2, {bhHopLeft, bhLeapLeft}},
    /* bhLeapRight        */ {2, {bhHopRight, bhLeapRight}},
    /* bhCroakLeft        */ {2, {bhSitLeft, bhCroakLeft}},
    /* bhCroakRight       */ {2, {bhSitRight, bhCroakRight}},
    /* bhTurnMidFromLeft  */ {2, {bhTurnRightFromMid, bhMidPose}},
    /* bhTurnMidFromRight */ {2, {bhTurnLeftFromMid, bhMidPose}},
    /* bhTurnLeftFromMid  */ {0, {bhSitLeft}},
    /* bhTurnRightFromMid */ {0, {bhSitRight}},
    /* 13, unassigned     */ {0, {bhSitLeft}},
    /* 14, unassigned     */ {0, {bhSitLeft}},
    /* bhMidSequence      */ {0, {bhTurnLeftFromMid}},
};

// What each control-panel button commands, facing left and facing right, in the order consulted.
struct TCommand {
    TPanelButton Button;
    TBehaviour Left;
    TBehaviour Right;
};

constexpr TCommand Commands[] = {
    {TPanelButton::vStop, bhSitLeft, bhSitRight},
    {TPanelButton::vMozg, bhHopLeft, bhHopRight},
    {TPanelButton::vUgr, bhLeapLeft, bhLeapRight},
    {TPanelButton::vBrek, bhCroakLeft, bhCroakRight},
    {TPanelButton::vFord, bhTurnMidFromLeft, bhTurnMidFromRight},
};

bool FacesLeftCommandable(TBehaviour b) {
    return b == bhSitLeft || b == bhHopLeft || b == bhLeapLeft || b == bhCroakLeft;
}
bool FacesRightCommandable(TBehaviour b) {
    return b == bhSitRight || b == bhHopRight || b == bhLeapRight || b == bhCroakRight;
}

// Whether the ten points on one side, from ProbeStart outward, hold something not to hop at.
bool ObstacleOnSide(TCreature& c, double direction, bool anything) {
    const THandle own = c.Window.Handle();
    const std::int32_t y = Trunc(c.Window.FPosY);
    for (int i = 0; i < ProbePoints; ++i) {
        const double x = (c.Window.FPosX + direction * ProbeStart) + direction * ProbeSpacing * i;
        const THandle found = c.Desktop.WindowFromPoint({Trunc(x), y});
        if (found == own && found != NoWindow) continue;
        if (anything) return true; // any window counts, and so does none
        if (found == NoWindow) continue;
        char name[ClassNameBufferSize];
        const int length = c.Desktop.GetClassNameA(found, name, ClassNameBufferSize);
        if (length == static_cast<int>(sizeof CreatureClassName - 1) &&
            std::memcmp(name, CreatureClassName, sizeof CreatureClassName - 1) == 0)
            return true;
    }
    return false;
}

} // namespace

void ChooseBehaviour(TCreature& c) {
    TCreatureState& s = c.State;
    const double x = c.Window.FPosX;
    const TStage stage = StageAt(c.Desktop, x, c.Window.FPosY);

    // 1. Obstacles beside the creature.
    bool leftObstacle = false;
    bool rightObstacle = false;
    if (c.Controls.Checked(TOption::cNemegym)) {
        const bool anything = c.Controls.Checked(TOption::cNemsemmi);
        if (x < stage.Right - ProbeGuard) leftObstacle = ObstacleOnSide(c, -1.0, anything);
        if (x > stage.Left + ProbeGuard) rightObstacle = ObstacleOnSide(c, +1.0, anything);
    }

    // 2. Transition.
    const TTransition& row = Transitions[IsBehaviour(s.Behaviour) ? s.Behaviour : bhSitLeft];
    s.Behaviour = row.Next[row.Draw > 0 ? RandomBelow(row.Draw) : 0];

    // 3. Walls and obstacles; a replacement is a rest and is never tested again.
    if (s.Behaviour == bhLeapRight && x > stage.Right - 300) s.Behaviour = bhSitRight;
    if (s.Behaviour == bhHopRight && (x > stage.Right - 200 || rightObstacle)) s.Behaviour = bhSitRight;
    if (s.Behaviour == bhLeapLeft && x < stage.Left + 300) s.Behaviour = bhSitLeft;
    if (s.Behaviour == bhHopLeft && (x < stage.Left + 200 || leftObstacle)) s.Behaviour = bhSitLeft;

    // 4. A latched control-panel button overrides, once, whatever the table and the limits said.
    if (FacesLeftCommandable(s.Behaviour)) {
        for (const TCommand& command : Commands)
            if (c.Controls.Down(command.Button)) {
                s.Behaviour = command.Left;
                c.Controls.Release(command.Button);
            }
    }
    if (FacesRightCommandable(s.Behaviour)) {
        for (const TCommand& command : Commands)
            if (c.Controls.Down(command.Button)) {
                s.Behaviour = command.Right;
                c.Controls.Release(command.Button);
            }
    }
}

} // namespace quop
