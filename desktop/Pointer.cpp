#include "desktop/Pointer.h"

#include <cstdint>

namespace quop {

namespace {

// Pixels of pointer displacement per motion step of throw velocity.
constexpr double ThrowFactor = 0.02;

// An integer difference of two screen coordinates; 64 bits so that no position can overflow it.
double Difference(std::int32_t to, std::int32_t from) {
    return static_cast<double>(std::int64_t{to} - from);
}

} // namespace

void FormMouseDown(TCreature& creature, TShiftState shift, TPointerActions& actions) {
    if (shift.Left) {
        creature.State.DragMode = 1;
    } else {
        creature.State.DragMode = 2;
        actions.ShowSettingsDialog();
    }
}

void FormMouseMove(TCreature& creature, TShiftState shift) {
    TCreatureState& s = creature.State;
    TDesktop& desktop = creature.Desktop;
    // Every coordinate is its own reading of the pointer, as the handlers have always done.
    if (shift.Left) {
        creature.Window.FPosX += Difference(desktop.CursorPos().X, s.LastCursorX);
        creature.Window.FPosY += Difference(desktop.CursorPos().Y, s.LastCursorY);
    }
    s.LastCursorX = desktop.CursorPos().X;
    s.LastCursorY = desktop.CursorPos().Y;
}

void FormMouseUp(TCreature& creature) {
    TCreatureState& s = creature.State;
    if (s.DragMode == 1) {
        // The last handled move is not refreshed here: the throw is the motion since it.
        s.VX = Difference(creature.Desktop.CursorPos().X, s.LastCursorX) * ThrowFactor;
        s.VY = Difference(creature.Desktop.CursorPos().Y, s.LastCursorY) * ThrowFactor;
    }
    s.DragMode = 0;
}

void FormDblClick(TPointerActions& actions) {
    actions.CloseCreatureWindow();
}

} // namespace quop
