#pragma once
// The simulation record of the process's one creature.

#include "core/Behaviour.h"
#include "core/Geometry.h"

#include <cstdint>

namespace quop {

struct TCreatureState {
    bool FirstTickPending = true;
    double VX = 0.0; // pixels per motion step, positive to the right
    double VY = 0.0; // pixels per motion step, positive downward
    TBehaviour Behaviour = bhSitLeft;
    std::int32_t AnimFrame = 0;  // ticks since the current animation started
    std::int32_t AnimLength = 0; // ticks
    bool AnimRunning = false;    // while set, no new behaviour is chosen
    bool OnGround = false;
    THandle SupportWindow = NoWindow;
    TRect SupportRect;
    std::int32_t DragMode = 0; // 0 none, 1 left-button drag, 2 another button showed the dialog
    std::int32_t LastCursorX = 0;
    std::int32_t LastCursorY = 0;
};

} // namespace quop
