#pragma once
// The frog: one anatomy, posed by a handful of numbers, seen from any angle about the vertical.

#include "tools/Scene.h"
#include "tools/Solid.h"

#include <optional>

namespace quop::art {

// Yaw of the profile poses: the frog looks left, turned a little toward the viewer so that the far
// eye peeks out behind the near one.
inline constexpr double ProfileYaw = 70;

struct TFrogPose {
    double Yaw = ProfileYaw;          // degrees: ProfileYaw looks left, 0 faces the viewer
    double BodyPitch = 0;             // degrees the body tips nose up, about the hips
    TVec3 BodyShift;                  // frog space: x forward, y up
    double Stretch = 1;               // body height factor; its length shrinks to keep its volume
    TPoint Heel = {-9, 3.2};          // hind ankle, frog space (forward, up), both sides
    double FootAngle = 0;             // degrees the hind feet point up from forward along the ground
    double ToeAngle = 0;              // the same for the toes
    TPoint Hand = {12.5, 2.6};        // front wrist, frog space (forward, up)
    double HandAngle = 0;             // degrees the fingers point up from forward
    double EyeOpen = 1;               // upper lids: 1 open, 0 shut
    double LowerLid = 0;              // lower lids rise this far (0..1) in a squint
    bool HappyEyes = false;           // shut eyes curve up
    TVec3 Gaze = {-0.62, 0.05, 0.78}; // view space direction the pupils look toward
    double Sac = 0;                   // throat sac: 0 none, 1 full
    double MouthOpen = 0;             // 0 a closed smile, 1 open wide
    std::optional<TPoint> TongueTip;  // cell coordinates
    std::optional<TPoint> Fly;        // cell coordinates
    double FlyWing = 0;               // wing beat phase, 0..1
};

// The frog drawn into a 128 x 128 cell: ground at row 81, centred on column 64.
TScene BuildFrog(const TFrogPose& pose);

} // namespace quop::art
