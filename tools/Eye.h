#pragma once
// A cartoon eye: a bump of skin holding a white ball, a pupil that follows the gaze, and lids.

#include "tools/Scene.h"
#include "tools/Solid.h"

namespace quop::art {

struct TEye {
    TEllipsoid Bump{}, Ball{}; // view space
    double BallRadius = 0;     // on screen
    TColour Skin;              // of the bump and the lids
    double Outward = 1;        // +1 when the eye's side of the head is to the right on screen
    double Contour = 1;
};

struct TEyeLook {
    TVec3 Gaze;          // view space
    double Open = 1;     // upper lid: 1 open, 0 shut
    double LowerLid = 0; // 0..1 of the ball covered from below
    bool Happy = false;  // shut in an upturned arc
};

void AddEyeTo(TScene& scene, const TEye& eye, const TEyeLook& look);

} // namespace quop::art
