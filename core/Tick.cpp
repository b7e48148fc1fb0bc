#include "core/Creature.h"
#include "core/Random.h"

#include <cmath>
#include <limits>

namespace quop {

std::int32_t Trunc(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(value >= lo)) return std::numeric_limits<std::int32_t>::min(); // NaN lands here too
    if (value > hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

void SetInitialState(TCreature& creature) {
    TCreatureWindow& w = creature.Window;
    TCreatureState& s = creature.State;
    // On the primary monitor: a multiple of 100 from 200 up to its width (200 on a monitor narrower
    // than that) from its left, below its bottom.
    const TRect primary = creature.Desktop.MonitorRect(0);
    w.FPosX = 100.0 * RandomBelow((primary.Right - primary.Left) / 100 - 1) + 200.0 + primary.Left;
    w.FPosY = primary.Bottom + 20.0;
    w.FAnchorX = CellAnchor;
    w.FAnchorY = CellAnchor;
    w.FCellRect = {0, 0, CellSize, CellSize};
    // Not a chosen hop: these velocities carry it up into view from below the screen.
    s.Behaviour = bhHopLeft;
    s.VX = -0.6;
    s.VY = -0.8;
    s.AnimRunning = true;
    s.AnimLength = 12;
}

void Timer1Timer(TCreature& creature) {
    TCreatureState& s = creature.State;
    if (s.FirstTickPending) {
        s.FirstTickPending = false;
        // The window stays on screen while the class library counts it hidden: no taskbar entry.
        creature.Window.SetVisible(false);
        creature.Desktop.ShowWindow(creature.Window.Handle());
        creature.Window.FPassPaint = false;
        creature.Controls.LoadSettings();
    }
    if (s.DragMode == 1) {
        // The pointer moves the creature; physics and animation wait.
        s.AnimFrame = 0;
        s.AnimRunning = false;
    } else {
        for (int i = 0; i < MotionStepsPerTick; ++i) MotionStep(creature);
    }
    Animate(creature);
}

} // namespace quop
