#pragma once
// Sprite strips, their frame counts and the table of frame bounds.

#include "core/Geometry.h"

#include <array>
#include <cstdint>

namespace quop {

// Every frame is one 128 x 128 cell; a strip stacks its frames from the top.
inline constexpr int CellSize = 128;
inline constexpr int CellAnchor = 64;

// In the order the strips are loaded and the frame-bounds file lists them.
enum TStrip : std::uint8_t { stQuop1, stQuop2, stQuop3, stQuop4, stQuop5, stQuop6, stQuop9 };
inline constexpr int StripCount = 7;

inline constexpr std::array<const char*, StripCount> StripNames = {"quop_1", "quop_2", "quop_3", "quop_4",
                                                                   "quop_5", "quop_6", "quop_9"};
inline constexpr std::array<int, StripCount> StripFrames = {12, 12, 5, 5, 10, 10, 20};
inline constexpr int FrameCount = 74;

// Index of a strip's frame 0 among all 74 frames.
constexpr int FirstFrameOf(TStrip strip) {
    int index = 0;
    for (int s = 0; s < strip; ++s) index += StripFrames[s];
    return index;
}

// One bounds rectangle per frame, in cell coordinates, in file order.
struct TFrameBoundsTable {
    std::array<TRect, FrameCount> Rects;
};

// The rectangle with every value clamped to the cell: what any placement may use, whatever the
// frame-bounds file held. A reversed rectangle stays reversed.
constexpr TRect InCell(const TRect& r) {
    const auto in = [](std::int32_t v) { return v < 0 ? 0 : (v > CellSize ? CellSize : v); };
    return {in(r.Left), in(r.Top), in(r.Right), in(r.Bottom)};
}

// Rectangle k of the strip's group. k outside the strip is a programming error; it is kept inside
// so a bad caller cannot read past the table.
inline const TRect& FrameBounds(const TFrameBoundsTable& table, TStrip strip, int k) {
    const int last = StripFrames[strip] - 1;
    const int inside = k < 0 ? 0 : (k > last ? last : k);
    return table.Rects[FirstFrameOf(strip) + inside];
}

} // namespace quop
