#pragma once
// Where on a desktop of several monitors a creature lives: the floor under it and the walls beside.

#include "core/Desktop.h"

#include <cstdint>

namespace quop {

// Screen pixels. With one monitor: 0, the screen width, the screen height and 0.
struct TStage {
    std::int32_t Left;  // the wall to the left, where no monitor continues the row
    std::int32_t Right; // the wall to the right, exclusive
    std::int32_t Floor; // the bottom of the monitor that holds the creature
    std::int32_t Top;   // the top of the whole desktop: at or above it no window top holds
};

// The stage of a creature centred at (x, y). The monitor that holds it is the one the point lies
// in; else the nearest one straight below it (it falls onto that); else the nearest one, onto
// which the clamps bring it back. A row continues across every monitor that has the pixel just
// beyond a wall, at the creature's height, in it.
TStage StageAt(TDesktop& desktop, double x, double y);

} // namespace quop
