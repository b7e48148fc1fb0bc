#pragma once
// The fly the frog catches in its idle sequence.

#include "tools/Scene.h"

namespace quop::art {

// A fly centred at `at` (cell coordinates), its wings at `wingPhase` (0..1) of a beat.
void AddFlyTo(TScene& scene, TPoint at, double wingPhase);

} // namespace quop::art
