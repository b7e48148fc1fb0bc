#pragma once
// Where the pointer is while a press on the creature holds it (the implicit grab), one frame of
// the compositor's pointer events at a time. A frame may bring the pointer's place (surface-local,
// made global against where the creature believes its surface is), its distance moved, or both.
// The distances are right wherever the surface is: sway takes a surface moved since the press to be
// where it was at the press. Absolute devices (tablets, virtual machines' pointers, KWin nested in
// an X server) bring no distances: there the place, as long as no distances came since the press.

#include "core/Geometry.h"

#include <optional>

namespace quop {

class THeldPointer {
public:
    // A press at this place starts a hold; a release ends it.
    void Press(TPoint at);
    void Release();
    bool Held() const { return FHeld; }

    // What the current frame brings; nothing outside a hold.
    void MovedTo(TPoint at);
    void MovedBy(double dx, double dy);
    // The frame's end: the pointer's new place, when the frame moved it.
    std::optional<TPoint> EndFrame();

private:
    void ClearFrame();

    bool FHeld = false;
    bool FDistancesSeen = false; // since the press
    double FX = 0;
    double FY = 0;
    std::optional<TPoint> FFrameAt;
    bool FFrameMovedBy = false;
    double FFrameDx = 0;
    double FFrameDy = 0;
};

} // namespace quop
