#pragma once
// Reading the frame-bounds file "data\Rect.dat": 296 integers, four per frame, in strip order.

#include "core/Sprites.h"

#include <array>
#include <filesystem>
#include <iosfwd>

namespace quop {

// The relative name the program opens, as written on Windows.
inline constexpr const char* FrameBoundsFileName = "data\\Rect.dat";

// What the file gave: the table, and which of the four working values (Left, Top, Right, Bottom)
// ever received a value from it. A position never given holds the whole cell's value.
struct TFrameBoundsRead {
    TFrameBoundsTable Table;
    std::array<bool, 4> Given{};
};

// The same as LoadFrameBounds, telling which positions the file never gave.
TFrameBoundsRead ReadFrameBounds(std::istream& in);
TFrameBoundsRead ReadFrameBounds(const std::filesystem::path& path);

// Reads 74 rectangles (Left, Top, Right, Bottom each) by formatted int32 extraction. Once an
// extraction fails, no later value is read and every later rectangle repeats the last values read,
// position by position; values never read are the whole cell (0, 0, 128, 128). Never throws for
// bad content.
TFrameBoundsTable LoadFrameBounds(std::istream& in);

// The same from a file; a missing or unreadable file gives the whole cell for every frame.
TFrameBoundsTable LoadFrameBounds(const std::filesystem::path& path);

} // namespace quop
