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

struct TFramePair {
    TImage Normal;
    TImage Double;
};

// Airborne frames move with the sitting pose, so that they keep their height above its ground;
// those that can show while falling come down to where the feet probe still reaches. The rows a
// frame moves by at 100 %.
int RowsToMove(const TFrameArt& art, const TImage& frame, int sittingGap, const std::string& where,
               std::vector<std::string>& faults) {
    if (!art.Grounded) {
        int rows = sittingGap;
        const int bottom = LowestRow(ShiftDown(frame, rows)) + 1;
        if (art.ShownFalling && bottom < FallingBottom) rows += FallingBottom - bottom;
        if (LowestRow(ShiftDown(frame, rows)) >= GroundLine - 1)
            faults.push_back(where + " is airborne but reaches the ground");
        return rows;
    }
    const int gap = GapToGround(frame);
    if (std::abs(gap) > GroundTolerance)
        faults.push_back(where + " stands " + std::to_string(gap) + " rows off the ground line");
    return gap;
}

// Edges fall on other pixels at twice the size, so the enlarged frame can reach a pixel beyond
// twice the normal one's box, or end a row short of it: cut to the box, then lowered onto its
// bottom.
TImage FitInsideTwice(const TImage& twice, const TBox& normal) {
    TImage fitted(twice.Width, twice.Height);
    for (int y = 2 * normal.Top; y < 2 * normal.Bottom; ++y)
        for (int x = 2 * normal.Left; x < 2 * normal.Right; ++x) fitted.At(x, y) = twice.At(x, y);
    const TBox box = VisibleBounds(fitted);
    return box.Bottom == 0 ? fitted : ShiftDown(fitted, 2 * normal.Bottom - box.Bottom);
}

TFramePair RenderFrame(const TStripArt& strip, const TFrameArt& art, int sittingGap, const std::string& where,
                       std::vector<std::string>& faults) {
    const TScene scene = BuildFrog(art.Pose);
    const TImage drawn = Rasterize(scene, Cell, Cell);
    const int rows = RowsToMove(art, drawn, sittingGap, where, faults);
    TImage normal = ShiftDown(drawn, rows);
    TImage twice = ShiftDown(Rasterize(scene, DoubleCell, DoubleCell, 2), 2 * rows);
    if (strip.Mirrored) {
        normal = MirrorLeftRight(normal);
        twice = MirrorLeftRight(twice);
    }
    const TBox box = VisibleBounds(normal);
    return {std::move(normal), FitInsideTwice(twice, box)};
}

} // namespace

std::vector<TRenderedStrip> RenderStrips(std::vector<std::string>& faults) {
    const int sittingGap = GapToGround(Rasterize(BuildFrog(SittingPose()), Cell, Cell));
    std::vector<TRenderedStrip> strips;
    for (const TStripArt& art : AllStrips()) {
        TRenderedStrip strip{art.Name, {}, {}};
        for (std::size_t k = 0; k < art.Frames.size(); ++k) {
            TFramePair frame =
                RenderFrame(art, art.Frames[k], sittingGap, art.Name + " frame " + std::to_string(k), faults);
            strip.Frames.push_back(std::move(frame.Normal));
            strip.DoubleFrames.push_back(std::move(frame.Double));
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

} // namespace quop::art
