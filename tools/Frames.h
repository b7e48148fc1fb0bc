#pragma once
// Frames of the strips as pictures, standing on the ground line.

#include "tools/Image.h"
#include "tools/Poses.h"

#include <string>
#include <vector>

namespace quop::art {

inline constexpr int Cell = 128;
// The lowest visible row of a grounded frame is the one above. A creature lands with its centre
// 17 to 18 px above the window top (or 19 to 20 px above the screen bottom), so its feet end 0 or
// 1 px above the edge, never in it.
inline constexpr int GroundLine = 81;
// A frame that can show while the creature falls ends no higher than this row: the feet probe, 3 px
// below the window, then reaches a window top as soon as it enters the landing band (up to 18 px
// below the centre), and the creature lands with its feet on the edge.
inline constexpr int FallingBottom = 64 + 18 - 3;

// The same frames drawn twice as large, for desktops at 200 % and the scales resampled from it.
inline constexpr int DoubleCell = 2 * Cell;

struct TRenderedStrip {
    std::string Name;
    std::vector<TImage> Frames;
    std::vector<TImage> DoubleFrames;
};

// Every frame of every strip, at 100 % and at 200 %. Grounded frames are moved by whole rows onto
// the ground line. A pose that stands far off the line, or an airborne one that reaches it, is a
// fault in the poses: it is drawn all the same and described in `faults`. A 200 % frame lies
// inside twice its 100 % frame's visible box and ends on twice its bottom, so a window placed at
// twice the 100 % window shows all of it, and grounded and falling frames keep their rules.
std::vector<TRenderedStrip> RenderStrips(std::vector<std::string>& faults);

} // namespace quop::art
