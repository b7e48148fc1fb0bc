#include "desktop/linux/FrameImages.h"

#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "assets/ResourceModule.h"
#include "assets/Strips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quop::test {
namespace {

constexpr std::uint32_t Green = 0x2a9d3c;
constexpr std::uint32_t Dark = 0x010101; // the darkest outline colour is still not black

// A strip of `frames` cells; `paint(frame, x, y)` gives each pixel's colour.
template <typename TPaint> TStripImage Strip(int frames, TPaint paint) {
    TStripImage image{CellSize, CellSize * frames, {}};
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x)
                image.Pixels[static_cast<std::size_t>((f * CellSize + y) * CellSize + x)] = paint(f, x, y);
    return image;
}

// Which cell pixels the outline covers, counting overlaps.
std::vector<int> Coverage(std::span<const TShapeRect> outline) {
    std::vector<int> covered(CellSize * CellSize, 0);
    for (const TShapeRect& r : outline)
        for (int y = r.Y; y < r.Y + r.Height; ++y)
            for (int x = r.X; x < r.X + r.Width; ++x) ++covered[static_cast<std::size_t>(y * CellSize + x)];
    return covered;
}

// The outline covers exactly the non-black pixels, once each, in y-x bands as the server expects.
void ExpectOutlineOf(const TStripImage& image, int frame, std::span<const TShapeRect> outline) {
    const std::vector<int> covered = Coverage(outline);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            const int expected = image.At(x, frame * CellSize + y) != 0 ? 1 : 0;
            ASSERT_EQ(covered[static_cast<std::size_t>(y * CellSize + x)], expected)
                << "frame " << frame << " pixel " << x << "," << y;
        }
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const TShapeRect& a = outline[i - 1];
        const TShapeRect& b = outline[i];
        const bool sameBand = a.Y == b.Y;
        if (sameBand) {
            EXPECT_EQ(a.Height, b.Height) << "a band has one height";
            EXPECT_LT(a.X + a.Width, b.X) << "runs of a band are sorted and apart";
        } else {
            EXPECT_GE(b.Y, a.Y + a.Height) << "bands follow each other downward";
        }
    }
}

TEST(FrameImages, OutlinesCoverExactlyTheNonBlackPixels) {
    const struct {
        const char* Name;
        std::uint32_t (*Paint)(int, int, int);
    } shapes[] = {
        {"ring",
         [](int, int x, int y) -> std::uint32_t {
             const int dx = x - 64, dy = y - 64, d = dx * dx + dy * dy;
             return d < 40 * 40 && d >= 20 * 20 ? Green : 0;
         }},
        {"diagonal", [](int f, int x, int y) -> std::uint32_t { return x == y + f ? Dark : 0; }},
        {"two blocks with a gap",
         [](int, int x, int y) -> std::uint32_t {
             return (y >= 10 && y < 50 && ((x >= 5 && x < 20) || (x >= 30 && x < 31))) ? Green : 0;
         }},
        {"whole cell", [](int, int, int) -> std::uint32_t { return Dark; }},
        {"edges only",
         [](int, int x, int y) -> std::uint32_t {
             return x == 0 || y == 0 || x == CellSize - 1 || y == CellSize - 1 ? Green : 0;
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        const TStripImage image = Strip(StripFrames[stQuop3], shape.Paint);
        TFrameImages frames{TPixelLayout{}};
        frames.Add(stQuop3, image);
        for (int k = 0; k < StripFrames[stQuop3]; ++k)
            ExpectOutlineOf(image, k, frames.Frame(stQuop3, k).Outline);
    }
}

TEST(FrameImages, KeepsOnlyTheBoundingBoxInTheServersLayout) {
    // One pixel at (10, 20), one at (12, 23): a 3 x 4 box.
    const TStripImage image = Strip(StripFrames[stQuop1], [](int, int x, int y) -> std::uint32_t {
        if (x == 10 && y == 20) return 0x112233;
        if (x == 12 && y == 23) return 0x445566;
        return 0;
    });
    const struct {
        const char* Name;
        TPixelLayout Layout;
        std::vector<std::uint8_t> First; // the bytes of pixel (10, 20)
    } layouts[] = {
        {"BGRX, least significant byte first",
         {4, 0xff0000, 0x00ff00, 0x0000ff, false},
         {0x33, 0x22, 0x11, 0x00}},
        {"XRGB, most significant byte first",
         {4, 0xff0000, 0x00ff00, 0x0000ff, true},
         {0x00, 0x11, 0x22, 0x33}},
        {"RGBX visual", {4, 0x0000ff, 0x00ff00, 0xff0000, false}, {0x11, 0x22, 0x33, 0x00}},
        {"ARGB visual: opaque art, black transparent",
         {4, 0xff0000, 0x00ff00, 0x0000ff, false, 0xff000000},
         {0x33, 0x22, 0x11, 0xff}},
    };
    for (const auto& l : layouts) {
        TFrameImages frames(l.Layout);
        frames.Add(stQuop1, image);
        const TFramePicture picture = frames.Frame(stQuop1, 0);
        EXPECT_EQ(picture.Box, (TRect{10, 20, 13, 24})) << l.Name;
        ASSERT_EQ(picture.Pixels.size(), 3u * 4u * 4u) << l.Name;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<std::uint8_t>(picture.Pixels[i]), l.First[i]) << l.Name << " byte " << i;
        // The last pixel of the box is the second dot; black in between stays black.
        EXPECT_EQ(static_cast<std::uint8_t>(picture.Pixels[4]), 0) << l.Name;
    }
}

TEST(FrameImages, FramesTheStripCannotHoldShowNothing) {
    // A blank frame, and a strip two frames short.
    TFrameImages frames{TPixelLayout{}};
    frames.Add(stQuop5, Strip(StripFrames[stQuop5] - 2,
                              [](int f, int, int) -> std::uint32_t { return f == 1 ? 0 : Green; }));
    EXPECT_TRUE(frames.Frame(stQuop5, 1).Outline.empty());
    EXPECT_TRUE(frames.Frame(stQuop5, 1).Pixels.empty());
    EXPECT_FALSE(frames.Frame(stQuop5, 7).Outline.empty());
    EXPECT_TRUE(frames.Frame(stQuop5, 8).Outline.empty());
    EXPECT_TRUE(frames.Frame(stQuop5, 9).Pixels.empty());
    // Never-added strips are empty, and frame numbers are kept inside the strip.
    EXPECT_TRUE(frames.Frame(stQuop9, 0).Outline.empty());
    EXPECT_EQ(frames.Frame(stQuop5, 99).Box, frames.Frame(stQuop5, 9).Box);
}

TEST(FrameImages, LookalikeFramesShareTheirPixelsAndPlace) {
    // quop_5's frames 1 and 3 look like frame 0 of quop_1; frame 2 differs by one pixel.
    const auto sit = [](int x, int y) -> std::uint32_t {
        return (x - 64) * (x - 64) + (y - 70) * (y - 70) < 900 ? Green : 0;
    };
    TFrameImages frames{TPixelLayout{}};
    frames.Add(stQuop1, Strip(StripFrames[stQuop1], [&](int, int x, int y) { return sit(x, y); }));
    const std::size_t alone = frames.Footprint();
    frames.Add(stQuop5, Strip(StripFrames[stQuop5], [&](int f, int x, int y) -> std::uint32_t {
                   if (f == 1 || f == 3) return sit(x, y);
                   if (f == 2 && x == 64 && y == 70) return Dark;
                   return f == 2 ? sit(x, y) : (x == f && y == f ? Green : 0);
               }));
    const int first = FirstFrameOf(stQuop1);
    EXPECT_EQ(frames.Canonical(stQuop5, 1), first);
    EXPECT_EQ(frames.Canonical(stQuop5, 3), first);
    EXPECT_EQ(frames.Canonical(stQuop5, 2), FirstFrameOf(stQuop5) + 2);
    EXPECT_EQ(frames.Canonical(stQuop5, 0), FirstFrameOf(stQuop5));
    EXPECT_EQ(frames.Frame(stQuop5, 3).Box, frames.Frame(stQuop1, 0).Box);
    EXPECT_EQ(frames.Frame(stQuop5, 3).Outline.size(), frames.Frame(stQuop1, 0).Outline.size());

    // In the atlas a lookalike stands where its original does, and boxes of others do not overlap.
    const TFrameImages::TAtlas atlas = frames.Pack(300);
    EXPECT_EQ(atlas.At[FirstFrameOf(stQuop5) + 1], atlas.At[first]);
    std::vector<TRect> placed;
    for (int s : {stQuop1, stQuop5})
        for (int k = 0; k < StripFrames[s]; ++k) {
            const int index = FirstFrameOf(static_cast<TStrip>(s)) + k;
            if (frames.Canonical(static_cast<TStrip>(s), k) != index) continue;
            const TRect box = frames.Frame(static_cast<TStrip>(s), k).Box;
            const TPoint at = atlas.At[index];
            const TRect r{at.X, at.Y, at.X + box.Right - box.Left, at.Y + box.Bottom - box.Top};
            EXPECT_LE(r.Right, atlas.Width);
            EXPECT_LE(r.Bottom, atlas.Height);
            for (const TRect& other : placed)
                EXPECT_FALSE(r.Left < other.Right && other.Left < r.Right && r.Top < other.Bottom &&
                             other.Top < r.Bottom)
                    << "frame " << index;
            placed.push_back(r);
        }
    EXPECT_LT(frames.Footprint() - alone, 3 * (alone - sizeof frames)) << "two lookalikes kept once";
}

TEST(FrameImages, FramesOfOneOutlineShareIt) {
    const auto disc = [](int x, int y, int cx) { return (x - cx) * (x - cx) + (y - 70) * (y - 70) < 900; };
    TFrameImages frames{TPixelLayout{}};
    // quop_1: a disc; the same disc with a dark eye; the disc a pixel to the right; then empty cells.
    frames.Add(stQuop1, Strip(StripFrames[stQuop1], [&](int f, int x, int y) -> std::uint32_t {
                   if (f >= 3) return 0;
                   if (!disc(x, y, f == 2 ? 65 : 64)) return 0;
                   return f == 1 && x == 60 && y == 66 ? Dark : Green;
               }));
    // quop_3's frame 0 has the eye too, in another colour.
    frames.Add(stQuop3, Strip(StripFrames[stQuop3], [&](int f, int x, int y) -> std::uint32_t {
                   if (f != 0 || !disc(x, y, 64)) return 0;
                   return x == 60 && y == 66 ? 0xffffff : Green;
               }));
    const int first = FirstFrameOf(stQuop1);
    struct TCase {
        TStrip Strip;
        int K;
        int Expected;
    };
    for (const TCase& c : std::initializer_list<TCase>{{stQuop1, 0, first},
                                                       {stQuop1, 1, first},
                                                       {stQuop1, 2, first + 2},
                                                       {stQuop1, 3, first + 3},
                                                       {stQuop1, 4, first + 3},
                                                       {stQuop3, 0, first},
                                                       {stQuop3, 1, first + 3}}) {
        EXPECT_EQ(frames.SameOutline(c.Strip, c.K), c.Expected) << "strip " << c.Strip << " frame " << c.K;
        const auto mine = frames.Frame(c.Strip, c.K).Outline;
        const int s = c.Expected < FirstFrameOf(stQuop3) ? stQuop1 : stQuop3;
        const auto theirs =
            frames.Frame(static_cast<TStrip>(s), c.Expected - FirstFrameOf(static_cast<TStrip>(s))).Outline;
        EXPECT_EQ(mine.data(), theirs.data()) << "kept once: strip " << c.Strip << " frame " << c.K;
    }
    // Sharing the outline is not sharing the pixels.
    EXPECT_NE(frames.Canonical(stQuop1, 1), frames.Canonical(stQuop1, 0));
    EXPECT_NE(frames.Canonical(stQuop3, 0), frames.Canonical(stQuop1, 1));
    const TStripImage eye = Strip(StripFrames[stQuop1], [&](int f, int x, int y) -> std::uint32_t {
        return f == 1 && disc(x, y, 64) ? (x == 60 && y == 66 ? Dark : Green) : 0;
    });
    ExpectOutlineOf(eye, 1, frames.Frame(stQuop1, 1).Outline);
}

TEST(FrameImages, ChannelsOfOtherWidthsScale) {
    const TPixelLayout rgb565{2, 0xf800, 0x07e0, 0x001f, false};
    EXPECT_EQ(ToPixelValue(rgb565, 0xffffff), 0xffffu);
    EXPECT_EQ(ToPixelValue(rgb565, 0xff0000), 0xf800u);
    EXPECT_EQ(ToPixelValue(rgb565, 0x008000), 0x0400u);
    const TPixelLayout deep{4, 0x3ff00000, 0x000ffc00, 0x000003ff, false}; // 10 bits a channel
    EXPECT_EQ(ToPixelValue(deep, 0xff0000), 0x3fc00000u);
    for (std::uint32_t rgb : {0x000000u, 0x010101u, 0x123456u, 0xffffffu, 0xff0000u}) {
        EXPECT_EQ(ToRgb(rgb565, ToPixelValue(rgb565, rgb)) & 0xf8fcf8, rgb & 0xf8fcf8) << std::hex << rgb;
        EXPECT_EQ(ToRgb(deep, ToPixelValue(deep, rgb)), rgb) << std::hex << rgb;
    }
}

// Frames prepared for one visual go to the other when a compositor starts or stops: the colours
// stay, black is transparent exactly where the visual has alpha, and byte order is each layout's.
TEST(FrameImages, PixelsConvertBetweenOpaqueAndAlphaVisuals) {
    const TPixelLayout opaque{4, 0xff0000, 0x00ff00, 0x0000ff, false};
    const TPixelLayout alpha{4, 0xff0000, 0x00ff00, 0x0000ff, false, 0xff000000};
    const TPixelLayout alphaMsbFirst{4, 0x00ff0000, 0x0000ff00, 0x000000ff, true, 0xff000000};
    const std::uint32_t colours[] = {0x000000, 0x010101, 0x2a9d3c, 0xffffff};
    const struct {
        const char* Name;
        const TPixelLayout& From;
        const TPixelLayout& To;
    } cases[] = {
        {"opaque to alpha", opaque, alpha},
        {"alpha to opaque", alpha, opaque},
        {"alpha, byte order swapped", alpha, alphaMsbFirst},
        {"opaque to opaque", opaque, opaque},
    };
    for (const auto& c : cases) {
        TFrameImages from(c.From);
        TFrameImages to(c.To);
        const TStripImage image = Strip(StripFrames[stQuop1], [&](int, int x, int y) -> std::uint32_t {
            return y == 0 && x < 4 ? colours[x] : (x == 0 && y == 1 ? Green : 0);
        });
        from.Add(stQuop1, image);
        to.Add(stQuop1, image);
        const auto source = from.Frame(stQuop1, 0).Pixels;
        std::vector<std::byte> pixels(source.begin(), source.end());
        ConvertPixels(pixels, c.From, c.To);
        const auto expected = to.Frame(stQuop1, 0).Pixels;
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.begin(), expected.end())) << c.Name;
    }
}

#ifdef QUOP_DATA_DIR
// The generated artwork: every frame's outline is its pixels, and the frame-bounds file, made from
// the same pixels, names the box the window shows.
TEST(FrameImages, RealFramesMatchTheirBoundsFile) {
    const std::filesystem::path data(QUOP_DATA_DIR);
    const TResourceModule module = TResourceModule::Open(data / "data.dll");
    const TFrameBoundsTable bounds = LoadFrameBounds(data / "Rect.dat");
    TFrameImages frames{TPixelLayout{}};
    for (int s = 0; s < StripCount; ++s) {
        const auto strip = static_cast<TStrip>(s);
        const TStripImage image = LoadStrip(module, strip);
        frames.Add(strip, image);
        for (int k = 0; k < StripFrames[s]; ++k) {
            SCOPED_TRACE(std::string(StripNames[s]) + " frame " + std::to_string(k));
            const TFramePicture picture = frames.Frame(strip, k);
            ExpectOutlineOf(image, k, picture.Outline);
            EXPECT_EQ(picture.Box, FrameBounds(bounds, strip, k));
        }
    }
    // Small enough to keep for the process's life: the cells themselves would take 4.6 MiB.
    EXPECT_LT(frames.Footprint(), 3u << 20);
}
#endif

} // namespace
} // namespace quop::test
