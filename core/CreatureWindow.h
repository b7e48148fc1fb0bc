#pragma once
// The creature window as the simulation sees it: its position fields and the few window operations
// the tick needs. The platform backends implement it.

#include "core/Geometry.h"
#include "core/Sprites.h"

#include <cstdint>

namespace quop {

class TCreatureWindow {
public:
    virtual ~TCreatureWindow() = default;

    double FPosX = 0.0; // screen position of the cell's centre
    double FPosY = 0.0;
    std::int32_t FAnchorX = 0; // the centre inside the cell, 64 once constructed
    std::int32_t FAnchorY = 0;
    TRect FCellRect;
    bool FPassPaint = false; // paints also reach the default handling until the first tick
    // The cell rectangle of the frame the window was last placed around; until the first frame is
    // shown the window keeps the bounds it was created with.
    TRect FShownFrame;
    bool FFrameShown = false;

    virtual THandle Handle() = 0;
    // Left, top, left + width, top + height, as the last SetBounds (or creation) left them.
    virtual TRect Bounds() const = 0;
    // The class library's view of visibility; the window may still be on screen when false.
    virtual void SetVisible(bool visible) = 0;
    // Copies frame k of the strip into the frame image.
    virtual void CopyFrame(TStrip strip, int k) = 0;
    // Marks the whole window for painting.
    virtual void Invalidate() = 0;
    // Moves and resizes in one operation, without activation or change of z-order.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
};

} // namespace quop
