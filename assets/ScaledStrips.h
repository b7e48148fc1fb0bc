#pragma once
// The strips at the desktop's scale: the 100 % strips as they are, the module's 200 % art, and
// sizes between and beyond resampled from it.

#include "assets/Strips.h"

#include <cstdint>
#include <string>

namespace quop {

// The scales the program draws at, smallest first.
inline constexpr std::array<double, 7> SupportedScales = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

// The cell of the 200 % art stored in the module, and the largest strip of it read.
inline constexpr int DoubleCellSize = 2 * CellSize;
inline constexpr std::uint64_t MaxScaledStripPixels = std::uint64_t{DoubleCellSize} * DoubleCellSize * 64;

// Any requested factor maps to the nearest supported scale (below 1.125 gives 1, above 3 gives 3;
// half-way rounds up). Anything not a number gives 1.
double SupportedScale(double requested);

// Pixels on a side of a cell at a supported scale: round(128 * scale).
int ScaledCellSize(double scale);

// The resource holding a strip's 200 % art ("quop_1_2x", of type RCDATA, in StripCoding's form).
std::string DoubleStripName(TStrip strip);

// The seven strips at SupportedScale(scale), cells of ScaledCellSize pixels, frames stacked as in
// the 100 % strips. At 1: exactly LoadStrip's strips. At 2: the module's 200 % art as stored.
// Other scales: resampled from the 200 % art (see ResampleCells). A strip whose 200 % art is
// missing or unreadable is resampled from its 100 % strip. Throws TResourceError like LoadStrip
// when a 100 % strip is missing or unusable.
TStripImages LoadStripsAt(const TResourceModule& module, double scale);

} // namespace quop
