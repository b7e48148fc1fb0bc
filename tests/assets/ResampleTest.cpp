// Resizing strips for the desktop's scale: edges stay hard, no dark fringe, cells stay apart.

#include "assets/Resample.h"
#include "assets/VisibleBox.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace quop {
namespace {

constexpr std::uint32_t Red = 0xC83C28;

// A cell of `cell` pixels per frame, black but for a square [from, to) of `colour` in each frame
// listed.
TStripImage Squares(int cell, int frames, int from, int to, std::uint32_t colour, std::set<int> in) {
    TStripImage image{cell, cell * frames, std::vector<std::uint32_t>(std::size_t(cell * cell * frames))};
    for (int f : in)
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x) image.Pixels[std::size_t((f * cell + y) * cell + x)] = colour;
    return image;
}

// Edges of the square fall inside target pixels: each is the square's colour or black, nothing
// between, and the square keeps its place and size.
TEST(Resample, AHardEdgedSquareKeepsHardEdgesAtOneAndAHalf) {
    const TStripImage scaled = ResampleCells(Squares(128, 2, 33, 95, Red, {0, 1}), 128, 192);
    ASSERT_EQ(scaled.Width, 192);
    ASSERT_EQ(scaled.Height, 384);
    std::set<std::uint32_t> colours(scaled.Pixels.begin(), scaled.Pixels.end());
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0, Red}));
    for (int frame = 0; frame < 2; ++frame) {
        const TRect box = VisibleBox(scaled, 192, frame);
        EXPECT_NEAR(box.Left, 33 * 1.5, 1) << frame;
        EXPECT_NEAR(box.Top, 33 * 1.5, 1) << frame;
        EXPECT_NEAR(box.Right, 95 * 1.5, 1) << frame;
        EXPECT_NEAR(box.Bottom, 95 * 1.5, 1) << frame;
    }
}

// A frame's edge next to the next cell's black never blurs across, at a scale whose target
// pixels straddle source pixels.
TEST(Resample, CellsStayApart) {
    const TStripImage source = Squares(128, 3, 0, 128, Red, {1});
    for (int to : {160, 192, 224, 320, 384}) {
        const TStripImage scaled = ResampleCells(source, 128, to);
        for (int frame : {0, 2})
            EXPECT_EQ(VisibleBox(scaled, to, frame), TRect{}) << to << " frame " << frame;
        EXPECT_EQ(VisibleBox(scaled, to, 1), (TRect{0, 0, to, to})) << to;
    }
}

struct TQuadCase {
    const char* Name;
    std::array<std::uint32_t, 4> Source; // a 2 x 2 cell
    std::uint32_t Expected;              // its one pixel at half the size
};

const TQuadCase QuadCases[] = {
    {"nothing opaque", {0, 0, 0, 0}, 0},
    {"a quarter opaque", {Red, 0, 0, 0}, 0},
    {"half opaque: the opaque colour, not darkened", {Red, 0, 0, Red}, Red},
    {"three quarters: the mean of the opaque ones only", {0x100000, 0x200000, 0, 0x300000}, 0x200000},
    {"all opaque", {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000}, 0x800080},
    {"a mean that rounds to black stays opaque", {0x010000, 0x000100, 0x000001, 0}, 0x010101},
};

TEST(Resample, APixelIsOpaqueWhenHalfItsAreaIsAndTakesTheMeanOfTheOpaqueOnes) {
    for (const TQuadCase& c : QuadCases) {
        const TStripImage source{2, 2, {c.Source.begin(), c.Source.end()}};
        const TStripImage scaled = ResampleCells(source, 2, 1);
        ASSERT_EQ(scaled.Pixels.size(), 1u) << c.Name;
        EXPECT_EQ(scaled.Pixels[0], c.Expected) << c.Name;
    }
}

// Twice the size from the 100 % strips: every pixel becomes two by two, exactly.
TEST(Resample, DoublingCopiesEachPixel) {
    TStripImage source{3, 6, {}};
    for (std::uint32_t i = 0; i < 18; ++i) source.Pixels.push_back(i % 4 ? i * 0x0F0F0F : 0);
    const TStripImage scaled = ResampleCells(source, 3, 6);
    ASSERT_EQ(scaled.Height, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(scaled.At(x, y), source.At(x / 2, y / 2)) << x << ", " << y;
}

TEST(VisibleBox, IsTheBoxOfAFramesNonBlackPixelsInCellCoordinates) {
    TStripImage strip = Squares(8, 3, 0, 0, Red, {});
    strip.Pixels[std::size_t((8 + 2) * 8 + 5)] = Red; // frame 1, (5, 2)
    strip.Pixels[std::size_t((8 + 6) * 8 + 1)] = Red; // frame 1, (1, 6)
    EXPECT_EQ(VisibleBox(strip, 8, 0), TRect{});
    EXPECT_EQ(VisibleBox(strip, 8, 1), (TRect{1, 2, 6, 7}));
    EXPECT_EQ(VisibleBox(strip, 8, 2), TRect{});
}

} // namespace
} // namespace quop
