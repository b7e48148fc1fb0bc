// The art's scale and the buffers' sizes for a surface at each preferred scale, and for an output's
// whole scale where the compositor tells no fractional one.

#include "desktop/wayland/BufferScale.h"

#include "assets/ScaledStrips.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

// One frame's visible box (about [21, 30, 107, 128) of a 128 logical pixel cell) as the art at each
// scale has it, and what the surface then shows: the logical pixels it touches, the buffer pixels
// those touch, and their exact part of that buffer (256ths of a buffer pixel).
TEST(BufferScale, PreferredScalePicksTheArtAndTheBuffer) {
    struct TCase {
        std::uint32_t Preferred120;
        int Numerator, Denominator, CellPixels;
        TRect Art;     // buffer pixels of the frame's box in the art's cell
        TRect Logical; // the surface's box in the cell, logical pixels
        int BufferWidth, BufferHeight;
        TRect Source;
    };
    constexpr int W = 256; // a whole buffer pixel
    const TCase cases[] = {
        {120, 1, 1, 128, {21, 30, 107, 128}, {21, 30, 107, 128}, 86, 98, {0, 0, 86 * W, 98 * W}},
        // 125 %, and 120 % drawn from the finer art above it.
        {150, 5, 4, 160, {26, 37, 134, 160}, {20, 29, 108, 128}, 110, 124, {0, W / 4, 110 * W, 124 * W}},
        {144, 5, 4, 160, {26, 37, 134, 160}, {20, 29, 108, 128}, 110, 124, {0, W / 4, 110 * W, 124 * W}},
        // 150 %, and 130 %.
        {180, 3, 2, 192, {31, 45, 161, 192}, {20, 30, 108, 128}, 132, 147, {0, 0, 132 * W, 147 * W}},
        {156, 3, 2, 192, {31, 45, 161, 192}, {20, 30, 108, 128}, 132, 147, {0, 0, 132 * W, 147 * W}},
        {210, 7, 4, 224, {36, 52, 188, 224}, {20, 29, 108, 128}, 154, 174, {0, 3 * W / 4, 154 * W, 174 * W}},
        {240, 2, 1, 256, {42, 60, 214, 256}, {21, 30, 107, 128}, 172, 196, {0, 0, 172 * W, 196 * W}},
        {270, 5, 2, 320, {52, 75, 268, 320}, {20, 30, 108, 128}, 220, 245, {0, 0, 220 * W, 245 * W}}, // 225 %
        {360, 3, 1, 384, {63, 90, 321, 384}, {21, 30, 107, 128}, 258, 294, {0, 0, 258 * W, 294 * W}},
        // 400 %: the largest art there is; nothing told: 100 %.
        {480, 3, 1, 384, {63, 90, 321, 384}, {21, 30, 107, 128}, 258, 294, {0, 0, 258 * W, 294 * W}},
        {0, 1, 1, 128, {21, 30, 107, 128}, {21, 30, 107, 128}, 86, 98, {0, 0, 86 * W, 98 * W}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Preferred120);
        const TBufferScale scale = FractionalBufferScale(c.Preferred120);
        EXPECT_EQ(scale, (TBufferScale{c.Numerator, c.Denominator, true}));
        EXPECT_EQ(ScaledCellSize(scale.Factor()), c.CellPixels);
        const TRect logical = scale.LogicalBox(c.Art);
        EXPECT_EQ(logical, c.Logical);
        const TRect buffer = scale.BufferBox(logical);
        EXPECT_EQ(buffer.Right - buffer.Left, c.BufferWidth);
        EXPECT_EQ(buffer.Bottom - buffer.Top, c.BufferHeight);
        // Every pixel of the art is on the buffer.
        EXPECT_TRUE(buffer.Left <= c.Art.Left && buffer.Top <= c.Art.Top && buffer.Right >= c.Art.Right &&
                    buffer.Bottom >= c.Art.Bottom);
        // The part shown is exactly the logical box at the art's scale: the compositor shows the art
        // pixel for pixel at that scale.
        const TRect source = scale.SourceOf(logical);
        EXPECT_EQ(source, c.Source);
        EXPECT_EQ((source.Right - source.Left) * c.Denominator,
                  (logical.Right - logical.Left) * c.Numerator * W);
        EXPECT_EQ((source.Bottom - source.Top) * c.Denominator,
                  (logical.Bottom - logical.Top) * c.Numerator * W);
        // The whole cell stays the whole cell.
        EXPECT_EQ(scale.LogicalBox({0, 0, c.CellPixels, c.CellPixels}), (TRect{0, 0, 128, 128}));
    }
}

// What the start-up guesses from an output's mode and logical size.
TEST(BufferScale, OutputScaleFromModeAndLogicalSize) {
    EXPECT_EQ(OutputScale120(1920, 1536, 1280, 1024), 180u);
    EXPECT_EQ(OutputScale120(1600, 1280, 1280, 1024), 150u);
    // Turned: the mode as the panel has it, the logical size as the desktop does.
    EXPECT_EQ(OutputScale120(1920, 1536, 1024, 1280), 180u);
    EXPECT_EQ(OutputScale120(1280, 1024, 1024, 1280), 120u);
    EXPECT_EQ(OutputScale120(1280, 1024, 1280, 1024), 120u);
    EXPECT_EQ(OutputScale120(0, 0, 1280, 1024), 0u);
    EXPECT_EQ(OutputScale120(1920, 1080, 0, 0), 0u);
}

// Without fractional scales the buffer's own scale, a whole one, brings it to its logical size.
TEST(BufferScale, WholeOutputScaleIsTheBuffersScale) {
    struct TCase {
        int OutputScale;
        int Numerator;
    };
    for (const TCase c : {TCase{1, 1}, TCase{2, 2}, TCase{3, 3}, TCase{4, 3}, TCase{0, 1}}) {
        SCOPED_TRACE(c.OutputScale);
        EXPECT_EQ(WholeBufferScale(c.OutputScale), (TBufferScale{c.Numerator, 1, false}));
    }
    // Grown to whole logical pixels, as a buffer of that scale must be.
    EXPECT_EQ(WholeBufferScale(2).LogicalBox({41, 59, 213, 256}), (TRect{20, 29, 107, 128}));
    EXPECT_EQ(WholeBufferScale(2).BufferBox({20, 29, 107, 128}), (TRect{40, 58, 214, 256}));
}

} // namespace
} // namespace quop
