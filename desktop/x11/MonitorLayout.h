#pragma once
// Which monitors make up the X desktop, from what RandR and Xinerama report. No display needed.

#include "core/Geometry.h"

#include <vector>

namespace quop {

struct TReportedMonitor {
    TRect Rect;
    bool Primary = false;
};

// The desktop's monitors, primary first (or, with none marked primary, the one at the origin). RandR's
// monitors are the truth, unless it reports at most one while Xinerama has more heads (nested servers such as
// Xephyr do that); without either, or with nothing usable in them, the whole screen is one monitor. Empty
// rectangles are dropped.
std::vector<TRect> ChooseMonitors(const std::vector<TReportedMonitor>& randr,
                                  const std::vector<TRect>& xinerama, int screenWidth, int screenHeight);

} // namespace quop
