#pragma once
// Integer rectangles and points in screen or sprite-cell pixels, y downward.

#include <cstdint>

namespace quop {

// Right and Bottom are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A top-level or child window of the desktop; 0 names no window.
using THandle = std::uintptr_t;
inline constexpr THandle NoWindow = 0;

} // namespace quop
