#pragma once
// Where a frame's visible pixels lie in its cell.

#include "assets/Image.h"
#include "core/Geometry.h"

namespace quop {

// The bounding box of frame `frame`'s non-black pixels in a strip of `cell`-pixel cells, in cell
// coordinates, right and bottom exclusive; an empty rectangle at the origin when nothing shows.
// The frame lies inside the strip.
TRect VisibleBox(const TStripImage& strip, int cell, int frame);

} // namespace quop
