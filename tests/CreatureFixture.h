#pragma once
// One creature on a scripted desktop, with every frame's bounds the whole cell.

#include "core/Creature.h"
#include "core/Random.h"
#include "tests/ScriptedDesktop.h"

namespace quop::test {

struct TCreatureFixture {
    TScriptedDesktop Desktop;
    TScriptedCreatureWindow Window{Desktop};
    TPlainControls Controls;
    TCreatureState State;
    TFrameBoundsTable Bounds = WholeCells();
    TCreature Creature{State, Window, Desktop, Controls, Bounds};

    static TFrameBoundsTable WholeCells() {
        TFrameBoundsTable table;
        table.Rects.fill({0, 0, CellSize, CellSize});
        return table;
    }

    // The creature standing still at a point, its window placed as Animate would place it.
    void StandAt(double x, double y) {
        Window.FPosX = x;
        Window.FPosY = y;
        Window.FAnchorX = CellAnchor;
        Window.FAnchorY = CellAnchor;
        Window.FCellRect = {0, 0, CellSize, CellSize};
        Window.SetBounds(Trunc(x) - CellAnchor, Trunc(y) - CellAnchor, CellSize, CellSize);
        State.FirstTickPending = false;
    }
};

} // namespace quop::test
