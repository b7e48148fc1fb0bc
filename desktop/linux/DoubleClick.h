#pragma once
// Telling a double-click from two clicks, as the Windows desktop does for the window under the
// pointer: a second left press soon enough after the first and close enough to it. X reports
// presses only, so the backend decides.

#include "core/Geometry.h"

#include <cstdint>

namespace quop {

// 400 ms unless the desktop says otherwise; the area is Windows' default of 4 x 4 pixels.
inline constexpr std::uint32_t DefaultDoubleClickMs = 400;
inline constexpr int DoubleClickSlop = 2;

class TDoubleClick {
public:
    explicit TDoubleClick(std::uint32_t timeMs = DefaultDoubleClickMs) : FTimeMs(timeMs) {}

    // A left press at the server time and screen point; true when it completes a double-click.
    // A double-click's press does not start the next one.
    bool LeftPress(std::uint32_t time, TPoint at);
    // Any other press breaks a pending double-click.
    void OtherPress() { FPending = false; }

    std::uint32_t TimeMs() const { return FTimeMs; }

private:
    std::uint32_t FTimeMs;
    bool FPending = false;
    std::uint32_t FTime = 0;
    TPoint FAt;
};

} // namespace quop
