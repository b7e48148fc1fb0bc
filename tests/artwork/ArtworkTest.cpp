// The strips and the frame-bounds file as the program loads them: geometry of the cell, the
// transparent colour, the ground line and the poses that follow one another on screen.

#include "tests/artwork/GeneratedData.h"

#include "core/Creature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace quop {

inline void PrintTo(const TRect& r, std::ostream* out) {
    *out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace test {
namespace {

constexpr int GroundLine = 81; // a grounded frame's lowest visible row is the one above
constexpr int NearBlack = 12;  // a visible pixel darker than this in every channel is a halo
constexpr int OutlineBrightest = 120;

bool Visible(std::uint32_t rgb) {
    return (rgb & 0xffffffu) != 0;
}
int Red(std::uint32_t rgb) {
    return int(rgb >> 16 & 0xff);
}
int Green(std::uint32_t rgb) {
    return int(rgb >> 8 & 0xff);
}
int Blue(std::uint32_t rgb) {
    return int(rgb & 0xff);
}

TRect VisibleBox(const TFrame& f) {
    TRect box = {f.Cell, f.Cell, 0, 0};
    for (int y = 0; y < f.Cell; ++y)
        for (int x = 0; x < f.Cell; ++x)
            if (Visible(f.At(x, y)))
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box.Right == 0 ? TRect{} : box;
}

int VisibleCount(const TFrame& f) {
    int count = 0;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) count += Visible(f.At(x, y));
    return count;
}

// Black pixels the cell's border cannot reach through black four-neighbours: holes in the frog.
std::vector<TPoint> EnclosedBlack(const TFrame& f) {
    const int cell = f.Cell;
    std::vector<char> reached(std::size_t(cell * cell), 0);
    std::vector<TPoint> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= cell || y >= cell || reached[y * cell + x] || Visible(f.At(x, y))) return;
        reached[y * cell + x] = 1;
        todo.push_back({x, y});
    };
    for (int i = 0; i < cell; ++i) visit(i, 0), visit(i, cell - 1), visit(0, i), visit(cell - 1, i);
    while (!todo.empty()) {
        const TPoint p = todo.back();
        todo.pop_back();
        visit(p.X + 1, p.Y), visit(p.X - 1, p.Y), visit(p.X, p.Y + 1), visit(p.X, p.Y - 1);
    }
    std::vector<TPoint> holes;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            if (!reached[y * cell + x] && !Visible(f.At(x, y))) holes.push_back({x, y});
    return holes;
}

// The frames at each size the module stores: the quality rules hold for both.
struct TSize {
    const char* Name;
    TFrame (*Frame)(TStrip, int);
    int Cell;
};
const TSize Sizes[] = {{"100 %", FrameOf, CellSize}, {"200 %", DoubleFrameOf, DoubleCellSize}};

TEST(Artwork, StripsStackTheirFramesInOneColumnOfCells) {
    for (int s = 0; s < StripCount; ++s) {
        const TStripImage& strip = Generated().Strips[s];
        EXPECT_EQ(strip.Width, CellSize) << StripNames[s];
        EXPECT_EQ(strip.Height, CellSize * StripFrames[s]) << StripNames[s];
        const TStripImage& twice = Generated().DoubleStrips[s];
        EXPECT_EQ(twice.Width, DoubleCellSize) << StripNames[s];
        EXPECT_EQ(twice.Height, DoubleCellSize * StripFrames[s]) << StripNames[s];
    }
}

// A backend places a 200 % frame in a window twice the 100 % one; feet and falling frames keep
// their rows, doubled.
TEST(Artwork, EachDoubleFrameLiesInsideTwiceItsBoundsAndEndsOnTwiceItsBottom) {
    for (const auto [strip, k] : AllFrames()) {
        const TRect normal = FrameBounds(Generated().Bounds, strip, k);
        const TRect twice = VisibleBox(DoubleFrameOf(strip, k));
        EXPECT_GE(twice.Left, 2 * normal.Left) << NameOf(strip, k);
        EXPECT_GE(twice.Top, 2 * normal.Top) << NameOf(strip, k);
        EXPECT_LE(twice.Right, 2 * normal.Right) << NameOf(strip, k);
        EXPECT_EQ(twice.Bottom, 2 * normal.Bottom) << NameOf(strip, k);
        // Drawn at the size, not a stretched copy: it fills nearly all of the doubled box.
        EXPECT_GE(twice.Right - twice.Left, 2 * (normal.Right - normal.Left) - 3) << NameOf(strip, k);
        EXPECT_GE(twice.Bottom - twice.Top, 2 * (normal.Bottom - normal.Top) - 3) << NameOf(strip, k);
    }
}

TEST(Artwork, FrameBoundsAreEachFramesExactVisibleBox) {
    EXPECT_EQ(Generated().BoundsValues, 4 * FrameCount);
    EXPECT_EQ(Generated().BoundsLines, std::vector<int>(FrameCount, 4)); // one rectangle a line
    for (const auto [strip, k] : AllFrames())
        EXPECT_EQ(FrameBounds(Generated().Bounds, strip, k), VisibleBox(FrameOf(strip, k)))
            << NameOf(strip, k);
}

// A frame touching its cell's edge was cut off; a tiny one lost the frog.
TEST(Artwork, EveryFrameShowsAWholeFrogInsideItsCell) {
    for (const auto [strip, k] : AllFrames()) {
        const TFrame f = FrameOf(strip, k);
        const TRect box = VisibleBox(f);
        EXPECT_GT(VisibleCount(f), 1000) << NameOf(strip, k);
        EXPECT_TRUE(box.Left > 0 && box.Top > 0 && box.Right < CellSize && box.Bottom < CellSize)
            << NameOf(strip, k);
    }
}

// Small frames keep the creature's window small.
TEST(Artwork, TheSittingFrogIsModestlySized) {
    for (const auto& [strip, k] : {std::pair{stQuop1, 0}, {stQuop5, 9}}) {
        const TRect box = VisibleBox(FrameOf(strip, k));
        EXPECT_GE(box.Right - box.Left, 40) << NameOf(strip, k);
        EXPECT_LE(box.Right - box.Left, 75) << NameOf(strip, k);
        EXPECT_LE(box.Bottom - box.Top, 70) << NameOf(strip, k);
    }
}

// The motion step's side probes look 30 px either side of the centre; a resting frog wider than
// that would hide every window there behind its own.
TEST(Artwork, RestingPosesLeaveTheSideProbesOutsideTheFrog) {
    const TFrameId resting[] = {{stQuop1, 0}, {stQuop2, 0}, {stQuop3, 0}, {stQuop4, 0},
                                {stQuop5, 9}, {stQuop6, 0}, {stQuop9, 0}};
    for (const TFrameId& id : resting) {
        const TRect box = VisibleBox(FrameOf(id.Strip, id.Frame));
        EXPECT_GT(box.Left, CellAnchor - 30) << NameOf(id.Strip, id.Frame);
        EXPECT_LE(box.Right, CellAnchor + 30) << NameOf(id.Strip, id.Frame);
    }
}

TEST(Artwork, NoTransparentHoleInsideTheFrog) {
    for (const TSize& size : Sizes)
        for (const auto [strip, k] : AllFrames()) {
            const std::vector<TPoint> holes = EnclosedBlack(size.Frame(strip, k));
            EXPECT_TRUE(holes.empty()) << size.Name << " " << NameOf(strip, k) << ": " << holes.size()
                                       << " pure black pixels enclosed, first at (" << holes.front().X << ", "
                                       << holes.front().Y << ")";
        }
}

TEST(Artwork, NoNearBlackPixelsToHaloTheSilhouette) {
    for (const TSize& size : Sizes)
        for (const auto [strip, k] : AllFrames()) {
            const TFrame f = size.Frame(strip, k);
            int dark = 0;
            for (int y = 0; y < f.Cell; ++y)
                for (int x = 0; x < f.Cell; ++x) {
                    const std::uint32_t c = f.At(x, y);
                    dark += Visible(c) && Red(c) < NearBlack && Green(c) < NearBlack && Blue(c) < NearBlack;
                }
            EXPECT_EQ(dark, 0) << size.Name << " " << NameOf(strip, k);
        }
}

// The silhouette's edge is a dark outline, so the frog reads on light and dark desktops alike.
TEST(Artwork, TheSilhouetteHasADarkOutline) {
    for (const TSize& size : Sizes)
        for (const auto [strip, k] : AllFrames()) {
            const TFrame f = size.Frame(strip, k);
            int edge = 0, dark = 0;
            for (int y = 1; y < f.Cell - 1; ++y)
                for (int x = 1; x < f.Cell - 1; ++x) {
                    const std::uint32_t c = f.At(x, y);
                    if (!Visible(c)) continue;
                    if (Visible(f.At(x - 1, y)) && Visible(f.At(x + 1, y)) && Visible(f.At(x, y - 1)) &&
                        Visible(f.At(x, y + 1)))
                        continue;
                    ++edge;
                    dark += std::max({Red(c), Green(c), Blue(c)}) <= OutlineBrightest;
                }
            EXPECT_GE(dark, edge * 95 / 100) << size.Name << " " << NameOf(strip, k) << ": " << dark << " of "
                                             << edge << " edge pixels dark";
        }
}

struct TGroundCase {
    TStrip Strip;
    std::set<int> Airborne;
};

// The hop leaves the ground from frame 3 to frame 8; every other frame stands on the ground line.
const TGroundCase GroundCases[] = {
    {stQuop1, {3, 4, 5, 6, 7, 8}},
    {stQuop2, {3, 4, 5, 6, 7, 8}},
    {stQuop3, {}},
    {stQuop4, {}},
    {stQuop5, {}},
    {stQuop6, {}},
    {stQuop9, {}},
};

TEST(Artwork, GroundedFramesStandOnTheGroundLineAndAirborneOnesAreAboveIt) {
    for (const TSize& size : Sizes) {
        const int ground = GroundLine * size.Cell / CellSize;
        for (const TGroundCase& c : GroundCases)
            for (int k = 0; k < StripFrames[c.Strip]; ++k) {
                const int bottom = VisibleBox(size.Frame(c.Strip, k)).Bottom;
                if (c.Airborne.contains(k)) {
                    EXPECT_LT(bottom, ground) << size.Name << " " << NameOf(c.Strip, k);
                } else {
                    EXPECT_EQ(bottom, ground) << size.Name << " " << NameOf(c.Strip, k);
                }
            }
    }
}

// The Windows end-to-end driver presses a frog standing still 10 px left of its window's centre
// (pure black would let the press through to what lies below) and, holding it, moves the pointer
// 20 px to the right over it, in whatever pose it is held.
TEST(Artwork, AGripLeftOfTheCentreStaysOnTheFrogFromRestToHold) {
    for (const TGroundCase& c : GroundCases)
        for (int k = 0; k < StripFrames[c.Strip]; ++k) {
            if (c.Airborne.contains(k)) continue;
            const TRect box = VisibleBox(FrameOf(c.Strip, k));
            const TPoint grip = {(box.Left + box.Right) / 2 - 10, (box.Top + box.Bottom) / 2};
            EXPECT_TRUE(Visible(FrameOf(c.Strip, k).At(grip.X, grip.Y))) << NameOf(c.Strip, k);
            for (int b = 0; b < BehaviourSlots; ++b) {
                if (!IsBehaviour(b)) continue;
                const TFrameChoice held = FrameFor(static_cast<TBehaviour>(b), 0);
                for (int x = grip.X; x <= grip.X + 20; ++x)
                    EXPECT_TRUE(Visible(FrameOf(held.Strip, held.Frame).At(x, grip.Y)))
                        << "pressed as " << NameOf(c.Strip, k) << ", held as "
                        << NameOf(held.Strip, held.Frame) << ", x " << x;
            }
        }
}

struct TMirrorCase {
    TStrip Right, Left;
};

TEST(Artwork, RightFacingStripsMirrorTheLeftFacingOnes) {
    for (const auto& [right, left] : {TMirrorCase{stQuop2, stQuop1}, {stQuop4, stQuop3}, {stQuop6, stQuop5}})
        for (int k = 0; k < StripFrames[left]; ++k) {
            const TFrame r = FrameOf(right, k), l = FrameOf(left, k);
            int differ = 0;
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x) differ += r.At(x, y) != l.At(CellSize - 1 - x, y);
            EXPECT_EQ(differ, 0) << NameOf(right, k);
        }
}

// The eyes sit at the front of the head: in the left-facing sit the top rows lean left.
TEST(Artwork, TheLeftFacingFrogLooksLeft) {
    for (TStrip strip : {stQuop1, stQuop3, stQuop5}) {
        const TFrame f = FrameOf(strip, 0);
        const TRect box = VisibleBox(f);
        long sum = 0, count = 0;
        for (int y = box.Top; y < box.Top + 10; ++y)
            for (int x = 0; x < CellSize; ++x)
                if (Visible(f.At(x, y))) sum += x, ++count;
        ASSERT_GT(count, 0);
        EXPECT_LT(double(sum) / count, (box.Left + box.Right) / 2.0) << StripNames[strip];
    }
}

struct TMeetCase {
    TStrip StripA;
    int FrameA;
    TStrip StripB;
    int FrameB;
    int MostDiffering; // pixels visible in one frame only; 0 also asks for the same colours
};

// Where the program switches from one strip to another, or an animation returns to rest, the
// frames shown one after the other match, so the frog does not jump.
const TMeetCase MeetCases[] = {
    {stQuop1, 0, stQuop3, 0, 0},    // sit, croak
    {stQuop1, 0, stQuop5, 0, 0},    // sit, turn to the viewer
    {stQuop2, 0, stQuop6, 0, 0},    // the same facing right
    {stQuop5, 8, stQuop5, 9, 0},    // turned, resting front pose
    {stQuop5, 9, stQuop9, 0, 0},    // front pose, idle sequence
    {stQuop9, 19, stQuop9, 0, 0},   // the idle sequence ends where it began
    {stQuop5, 9, stQuop6, 9, 40},   // the front pose is nearly symmetric
    {stQuop1, 11, stQuop1, 0, 150}, // the hop settles back into the sit
};

TEST(Artwork, FramesShownOneAfterAnotherMatch) {
    for (const TMeetCase& c : MeetCases) {
        const TFrame a = FrameOf(c.StripA, c.FrameA), b = FrameOf(c.StripB, c.FrameB);
        int outline = 0, colour = 0;
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x) {
                outline += Visible(a.At(x, y)) != Visible(b.At(x, y));
                colour += a.At(x, y) != b.At(x, y);
            }
        const std::string pair = NameOf(c.StripA, c.FrameA) + " and " + NameOf(c.StripB, c.FrameB);
        EXPECT_LE(outline, c.MostDiffering) << pair;
        if (c.MostDiffering == 0) {
            EXPECT_EQ(colour, 0) << pair;
        }
    }
}

} // namespace
} // namespace test
} // namespace quop
