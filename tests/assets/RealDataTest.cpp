// The artwork and croaks the generator in tools/ makes: the module holds what the program loads,
// and the frame-bounds file is each frame's bounding box of non-black pixels.

#include "assets/FrameBoundsFile.h"
#include "assets/FrameBoundsInUse.h"
#include "assets/VisibleBox.h"
#include "tests/assets/Fixtures.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

const std::filesystem::path DataDir = QUOP_DATA_DIR;

TEST(RealData, TheModuleHoldsEveryStripAndCroak) {
    const TResourceModule module = TResourceModule::Open(DataDir / "data.dll");
    const test::TLoadOutcome outcome = test::LoadEverything(module);
    EXPECT_EQ(outcome.Failed, std::vector<std::string>{})
        << (outcome.Messages.empty() ? "" : outcome.Messages[0]);
}

TEST(RealData, FrameBoundsAreTheVisiblePixelsOfEachFrame) {
    const std::filesystem::path rect = DataDir / "Rect.dat";
    if (!std::filesystem::exists(rect)) GTEST_SKIP() << "the generator writes no " << rect;
    const TFrameBoundsTable table = LoadFrameBounds(rect);
    const TStripImages strips = LoadAllStrips(TResourceModule::Open(DataDir / "data.dll"));
    for (int strip = 0; strip < StripCount; ++strip)
        for (int frame = 0; frame < StripFrames[strip]; ++frame)
            EXPECT_EQ(FrameBounds(table, static_cast<TStrip>(strip), frame),
                      VisibleBox(strips[strip], CellSize, frame))
                << StripNames[strip] << " frame " << frame;
}

// Without the frame-bounds file the program measures the same rectangles from the art, so the frog
// is drawn as with a good file.
TEST(RealData, WithoutTheFrameBoundsFileTheArtGivesTheSameTable) {
    const std::filesystem::path rect = DataDir / "Rect.dat";
    if (!std::filesystem::exists(rect)) GTEST_SKIP() << "the generator writes no " << rect;
    const TResourceModule module = TResourceModule::Open(DataDir / "data.dll");
    const TFrameBoundsTable measured = FrameBoundsInUse(
        ReadFrameBounds(DataDir / "no such file"), [&](TStrip strip) { return LoadStrip(module, strip); });
    const TFrameBoundsTable fromFile = LoadFrameBounds(rect);
    for (int i = 0; i < FrameCount; ++i) EXPECT_EQ(measured.Rects[i], fromFile.Rects[i]) << "frame " << i;
}

} // namespace
} // namespace quop
