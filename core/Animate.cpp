#include "core/Creature.h"

#include <algorithm>
#include <limits>

namespace quop {

namespace {

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A width or height from a rectangle that nothing checks, kept inside the 32-bit range.
std::int32_t Extent(std::int32_t from, std::int32_t to) {
    return Saturated(static_cast<std::int64_t>(to) - from);
}

} // namespace

TRect BoundsRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, Saturated(std::int64_t{left} + width), Saturated(std::int64_t{top} + height)};
}

TRect PlacedBounds(const TCreatureWindow& w, const TRect& frame) {
    const std::int32_t left = Trunc((frame.Left + w.FPosX) - w.FAnchorX);
    const std::int32_t top = Trunc((frame.Top + w.FPosY) - w.FAnchorY);
    return BoundsRect(left, top, Extent(frame.Left, frame.Right), Extent(frame.Top, frame.Bottom));
}

std::int32_t BottomNow(const TCreatureWindow& w) {
    return w.FFrameShown ? PlacedBounds(w, w.FShownFrame).Bottom : w.Bounds().Bottom;
}

TFrameChoice FrameFor(TBehaviour behaviour, std::int32_t animFrame) {
    const int f = animFrame;
    switch (behaviour) {
    case bhSitLeft:
        return {stQuop1, 0};
    case bhSitRight:
        return {stQuop2, 0};
    case bhMidPose:
        return {stQuop5, 9};
    case bhHopLeft:
        return {stQuop1, f};
    case bhHopRight:
        return {stQuop2, f};
    case bhLeapLeft:
        return {stQuop1, f / 2};
    case bhLeapRight:
        return {stQuop2, f / 2};
    case bhCroakLeft:
        return {stQuop3, f < 5 ? f : 9 - f}; // the sac swells, then shrinks back
    case bhCroakRight:
        return {stQuop4, f < 5 ? f : 9 - f};
    case bhTurnMidFromLeft:
        return {stQuop5, 2 * f};
    case bhTurnMidFromRight:
        return {stQuop6, 2 * f};
    case bhTurnLeftFromMid:
        return {stQuop5, 8 - 2 * f};
    case bhTurnRightFromMid:
        return {stQuop6, 8 - 2 * f};
    case bhMidSequence:
        return {stQuop9, f / 2};
    }
    return {stQuop1, 0}; // no other value is ever stored
}

void Animate(TCreature& c) {
    TCreatureState& s = c.State;
    TCreatureWindow& w = c.Window;

    if (s.AnimRunning) ++s.AnimFrame;
    if (s.AnimFrame == s.AnimLength - 1) s.AnimRunning = false;

    TFrameChoice choice = FrameFor(s.Behaviour, s.AnimFrame);
    // The counter never passes the last tick while it runs; keep a frame inside its strip regardless.
    choice.Frame = std::clamp(choice.Frame, 0, StripFrames[choice.Strip] - 1);
    // Clamped to the cell, so no sum below overflows whatever the frame-bounds file held.
    const TRect r = InCell(FrameBounds(c.FrameBoundsTable, choice.Strip, choice.Frame));

    w.CopyFrame(choice.Strip, choice.Frame);
    w.Invalidate();
    w.FShownFrame = r;
    w.FFrameShown = true;
    const TRect placed = PlacedBounds(w, r);
    w.SetBounds(placed.Left, placed.Top, Extent(r.Left, r.Right), Extent(r.Top, r.Bottom));
}

} // namespace quop
