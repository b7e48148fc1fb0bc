#pragma once
// The seven sprite strips, loaded by name from the resource module.

#include "assets/Image.h"
#include "assets/ResourceModule.h"
#include "core/Sprites.h"

#include <array>
#include <cstdint>

namespace quop {

// The tallest strip read: far more frames than any strip has, far less memory than would hurt.
inline constexpr std::uint64_t MaxStripPixels = std::uint64_t{CellSize} * CellSize * 64;

using TStripImages = std::array<TStripImage, StripCount>;

// The strip's bitmap, decoded. Throws TResourceError: "Resource quop_1 not found" when the module
// holds no such bitmap (or holds nothing, being missing or malformed), and another text naming the
// strip when the bitmap is unreadable, not 128 pixels wide, or shorter than its frames need.
TStripImage LoadStrip(const TResourceModule& module, TStrip strip);

// All seven, in the table's order, so a failure names the first strip that fails.
TStripImages LoadAllStrips(const TResourceModule& module);

} // namespace quop
