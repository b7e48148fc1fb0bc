#include "desktop/wayland/HeldPointer.h"

#include <cmath>

namespace quop {

void THeldPointer::Press(TPoint at) {
    FHeld = true;
    FDistancesSeen = false;
    // The middle of the pixel, so that small distances add up to whole pixels either way.
    FX = at.X + 0.5;
    FY = at.Y + 0.5;
    ClearFrame();
}

void THeldPointer::Release() {
    FHeld = false;
    ClearFrame();
}

void THeldPointer::MovedTo(TPoint at) {
    if (FHeld) FFrameAt = at;
}

void THeldPointer::MovedBy(double dx, double dy) {
    if (!FHeld) return;
    FFrameDx += dx;
    FFrameDy += dy;
    FFrameMovedBy = true;
}

std::optional<TPoint> THeldPointer::EndFrame() {
    bool moved = false;
    if (FFrameMovedBy) {
        FDistancesSeen = true;
        FX += FFrameDx;
        FY += FFrameDy;
        moved = true;
    } else if (FFrameAt && !FDistancesSeen) {
        FX = FFrameAt->X + 0.5;
        FY = FFrameAt->Y + 0.5;
        moved = true;
    }
    ClearFrame();
    if (!moved) return std::nullopt;
    return TPoint{static_cast<std::int32_t>(std::floor(FX)), static_cast<std::int32_t>(std::floor(FY))};
}

void THeldPointer::ClearFrame() {
    FFrameAt.reset();
    FFrameMovedBy = false;
    FFrameDx = 0;
    FFrameDy = 0;
}

} // namespace quop
