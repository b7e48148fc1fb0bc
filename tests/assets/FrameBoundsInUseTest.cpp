// The frame bounds the program places its window by: what the frame-bounds file never gave is the
// frame's visible box measured from the art, and every value is clamped to the cell.

#include "assets/FrameBoundsInUse.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace quop {
namespace {

// A strip whose frame k shows one block from (k, 2k) to (100 - k, 90) in its cell.
TStripImage BlockStrip(TStrip strip) {
    TStripImage image{CellSize, CellSize * StripFrames[strip], {}};
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height), 0);
    for (int k = 0; k < StripFrames[strip]; ++k)
        for (int y = 2 * k; y < 90; ++y)
            for (int x = k; x < 100 - k; ++x)
                image.Pixels[static_cast<std::size_t>((k * CellSize + y) * CellSize + x)] = 0x3a7d2c;
    return image;
}

TRect Box(int k) {
    return {k, 2 * k, 100 - k, 90};
}

TFrameBoundsRead Read(const std::string& text) {
    std::istringstream in(text);
    return ReadFrameBounds(in);
}

std::string Repeated(const std::string& rect) {
    std::string text;
    for (int i = 0; i < FrameCount; ++i) text += rect + "\n";
    return text;
}

TEST(FrameBoundsRead, TellsWhichPositionsTheFileGave) {
    const struct {
        const char* Text;
        std::array<bool, 4> Given;
    } cases[] = {
        {"", {false, false, false, false}},
        {"7", {true, false, false, false}},
        {"7 8 x 9", {true, true, false, false}},
        {"1 2 3 4", {true, true, true, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.Text).Given, c.Given) << "'" << c.Text << "'";
}

TEST(FrameBoundsInUse, WhatTheFileNeverGaveIsMeasuredFromTheArt) {
    const struct {
        const char* Case;
        std::string Text;
        // Rectangle k of every strip, from the frame's box.
        std::function<TRect(const TRect& box)> Expected;
    } cases[] = {
        {"missing or empty file", "", [](const TRect& box) { return box; }},
        {"only a Left and a Top", "5 6",
         [](const TRect& box) {
             return TRect{5, 6, box.Right, box.Bottom};
         }},
        {"every position given", Repeated("30 40 90 82"),
         [](const TRect&) {
             return TRect{30, 40, 90, 82};
         }},
    };
    for (const auto& c : cases) {
        int asked = 0;
        const TFrameBoundsTable table = FrameBoundsInUse(Read(c.Text), [&](TStrip strip) {
            ++asked;
            return BlockStrip(strip);
        });
        for (int s = 0; s < StripCount; ++s)
            for (int k = 0; k < StripFrames[s]; ++k)
                EXPECT_EQ(FrameBounds(table, static_cast<TStrip>(s), k), c.Expected(Box(k)))
                    << c.Case << ", " << StripNames[s] << " frame " << k;
        EXPECT_EQ(asked, c.Text == Repeated("30 40 90 82") ? 0 : StripCount)
            << c.Case << ": the art is decoded only when needed, each strip once";
    }
}

TEST(FrameBoundsInUse, EveryValueIsClampedToTheCell) {
    const struct {
        std::string Rect;
        TRect Expected;
    } cases[] = {
        {"0 0 2147483647 2147483647", {0, 0, CellSize, CellSize}},
        {"-2147483648 -2147483648 2147483647 2147483647", {0, 0, CellSize, CellSize}},
        {"-2147483648 -2147483648 -2147483648 -2147483648", {0, 0, 0, 0}},
        {"2147483647 2147483647 -2147483648 -2147483648", {CellSize, CellSize, 0, 0}}, // stays reversed
        {"-5 20 140 82", {0, 20, CellSize, 82}},
        {"36 46 92 82", {36, 46, 92, 82}},
    };
    for (const auto& c : cases) {
        const TFrameBoundsTable table = FrameBoundsInUse(Read(Repeated(c.Rect)), [](TStrip) -> TStripImage {
            ADD_FAILURE();
            return {};
        });
        for (const TRect& rect : table.Rects) EXPECT_EQ(rect, c.Expected) << c.Rect;
    }
}

} // namespace
} // namespace quop
