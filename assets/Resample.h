#pragma once
// Resizing strips of cells without soft edges: pure black stays transparent, every other pixel
// fully opaque, as the desktop shows them.

#include "assets/Image.h"

namespace quop {

// Each cell of `fromCell` pixels becomes a cell of `toCell` pixels, cells staying apart. A target
// pixel covers an area of the source: it is opaque when at least half of that area is opaque, and
// then its colour is the mean of the opaque source pixels only, weighted by how much of each it
// covers (so black never darkens an edge), and never pure black. The source is fromCell wide and
// a whole number of cells high; both cell sizes are above 0.
TStripImage ResampleCells(const TStripImage& source, int fromCell, int toCell);

} // namespace quop
