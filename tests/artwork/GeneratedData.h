#pragma once
// The generated data, loaded once through the program's own readers.

#include "assets/ScaledStrips.h"
#include "core/Sprites.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quop::test {

inline const std::filesystem::path DataDir = QUOP_DATA_DIR;

struct TGeneratedData {
    TStripImages Strips;
    TStripImages DoubleStrips; // at 200 %, as LoadStripsAt gives them
    TFrameBoundsTable Bounds;
    int BoundsValues = 0;                       // integers in Rect.dat
    std::vector<int> BoundsLines;               // integers on each of its lines
    std::vector<std::vector<std::byte>> Croaks; // brekeke1..3 as stored in the module
};

// Loaded on first use; a missing or broken module fails the calling test.
const TGeneratedData& Generated();

// One frame of a strip in cell coordinates.
struct TFrame {
    const TStripImage& Strip;
    int Index;
    int Cell = CellSize;
    std::uint32_t At(int x, int y) const { return Strip.At(x, Index * Cell + y); }
};
TFrame FrameOf(TStrip strip, int k);
TFrame DoubleFrameOf(TStrip strip, int k);
std::string NameOf(TStrip strip, int k);

// Each frame of each strip, in file order.
struct TFrameId {
    TStrip Strip;
    int Frame;
};
std::vector<TFrameId> AllFrames();

std::vector<std::byte> ReadFile(const std::filesystem::path& path);

} // namespace quop::test
