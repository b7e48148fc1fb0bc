#include "tools/Frames.h"

#include "tools/Raster.h"

#include <cstdlib>

namespace quop::art {

namespace {

constexpr int GroundTolerance = 2; // rows a grounded pose may miss the line before it is a fault

int LowestRow(const TImage& frame) {
    return VisibleBounds(frame).Bottom - 1;
}

int GapToGround(const TImage& frame) {
    return (GroundLine - 1) - LowestRow(frame);
}

// Airborne frames move with the sitting pose, so that they keep their height above its ground;
// those that can show while falling come down to where the feet probe still reaches.
TImage RenderFrame(const TFrameArt& art, int sittingGap, const std::string& where,
                   std::vector<std::string>& faults) {
    const TImage frame = Rasterize(BuildFrog(art.Pose), Cell, Cell);
    if (!art.Grounded) {
        TImage moved = ShiftDown(frame, sittingGap);
        const int bottom = LowestRow(moved) + 1;
        if (art.ShownFalling && bottom < FallingBottom) moved = ShiftDown(moved, FallingBottom - bottom);
        if (LowestRow(moved) >= GroundLine - 1)
            faults.push_back(where + " is airborne but reaches the ground");
        return moved;
    }
    const int gap = GapToGround(frame);
    if (std::abs(gap) > GroundTolerance)
        faults.push_back(where + " stands " + std::to_string(gap) + " rows off the ground line");
    return ShiftDown(frame, gap);
}

} // namespace

std::vector<TRenderedStrip> RenderStrips(std::vector<std::string>& faults) {
    const int sittingGap = GapToGround(Rasterize(BuildFrog(SittingPose()), Cell, Cell));
    std::vector<TRenderedStrip> strips;
    for (const TStripArt& art : AllStrips()) {
        TRenderedStrip strip{art.Name, {}};
        for (std::size_t k = 0; k < art.Frames.size(); ++k) {
            TImage frame =
                RenderFrame(art.Frames[k], sittingGap, art.Name + " frame " + std::to_string(k), faults);
            strip.Frames.push_back(art.Mirrored ? MirrorLeftRight(frame) : std::move(frame));
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

} // namespace quop::art
