#pragma once
// Frames of the strips as pictures, standing on the ground line.

#include "tools/Image.h"
#include "tools/Poses.h"

#include <string>
#include <vector>

namespace quop::art {

inline constexpr int Cell = 128;
inline constexpr int GroundLine = 82; // the lowest visible row of a grounded frame is the one above

struct TRenderedStrip {
    std::string Name;
    std::vector<TImage> Frames;
};

// Every frame of every strip. Grounded frames are moved by whole rows onto the ground line. A pose
// that stands far off the line, or an airborne one that reaches it, is a fault in the poses: it is
// drawn all the same and described in `faults`.
std::vector<TRenderedStrip> RenderStrips(std::vector<std::string>& faults);

} // namespace quop::art
