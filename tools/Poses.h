#pragma once
// What every frame of every strip shows.

#include "tools/Frog.h"

#include <string>
#include <vector>

namespace quop::art {

struct TFrameArt {
    TFrogPose Pose;
    bool Grounded = true;      // feet on the ground line; false only in the air
    bool ShownFalling = false; // may show while the creature falls: kept low enough for its feet probe
};

struct TStripArt {
    std::string Name;
    std::vector<TFrameArt> Frames;
    bool Mirrored = false; // drawn looking left, shown flipped to look right
};

TFrogPose SittingPose();
TFrogPose FrontPose();

// The seven strips in the order of the resource module and the frame-bounds file.
std::vector<TStripArt> AllStrips();

} // namespace quop::art
