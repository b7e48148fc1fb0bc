#pragma once
// Our own compact form of a strip of cells: a header, then every row as packets of pixels. Most of
// a cell is the transparent black and the frog is drawn in flat colours, so runs make it small.
//
// Header, little-endian: "QSTR", version (u16), cell size (u16), frames (u16), 0 (u16),
// width (u32), height (u32). Then, row after row from the top, packets that never cross a row:
// a control byte c; c < 128: c + 1 pixels follow, 3 bytes each (red, green, blue);
// c >= 128: one pixel follows, repeated c - 127 times. Nothing follows the last row.

#include "assets/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quop {

inline constexpr std::uint16_t StripCodingVersion = 1;
inline constexpr std::size_t StripCodingHeaderSize = 20;

struct TCodedStrip {
    int Cell = 0; // pixels on a side of one frame
    int Frames = 0;
    TStripImage Image; // Cell wide, Cell * Frames high
};

// The strip's bytes. The image is `cell` wide and a whole number of cells high; colours above
// 0xFFFFFF are cut to their low 24 bits.
std::vector<std::byte> EncodeStrip(const TStripImage& image, int cell);

// Nothing when the bytes are not exactly one coded strip: another magic or version, a width other
// than the cell, a height other than the frames' cells, more than maxPixels pixels, a packet that
// runs past its row or past the bytes, or bytes left over.
std::optional<TCodedStrip> DecodeStrip(std::span<const std::byte> bytes, std::uint64_t maxPixels);

} // namespace quop
