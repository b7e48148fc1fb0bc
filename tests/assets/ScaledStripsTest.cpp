// The strips at the desktop's scale: which scales exist, which art each is made from, and what
// happens when the module's 200 % art is missing or broken.

#include "assets/ScaledStrips.h"
#include "assets/Resample.h"
#include "tests/assets/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quop {
namespace {

struct TScaleCase {
    double Requested, Supported;
    int Cell;
};

const TScaleCase ScaleCases[] = {
    {-1, 1, 128},
    {0, 1, 128},
    {1, 1, 128},
    {1.124, 1, 128},
    {1.125, 1.25, 160},
    {1.25, 1.25, 160},
    {1.374, 1.25, 160},
    {1.5, 1.5, 192},
    {1.6, 1.5, 192},
    {1.7, 1.75, 224},
    {1.874, 1.75, 224},
    {1.875, 2, 256},
    {2, 2, 256},
    {2.24, 2, 256},
    {2.25, 2.5, 320},
    {2.5, 2.5, 320},
    {2.74, 2.5, 320},
    {2.75, 3, 384},
    {3, 3, 384},
    {4.5, 3, 384},
    {std::numeric_limits<double>::infinity(), 3, 384},
    {std::numeric_limits<double>::quiet_NaN(), 1, 128},
};

TEST(ScaledStrips, AnyFactorMapsToTheNearestSupportedScale) {
    for (const TScaleCase& c : ScaleCases) {
        EXPECT_EQ(SupportedScale(c.Requested), c.Supported) << c.Requested;
        EXPECT_EQ(ScaledCellSize(c.Requested), c.Cell) << c.Requested;
    }
}

// The "scaled" fixture module: 100 % strips; 200 % art good for quop_1 only (quop_2's is no coded
// strip, quop_3's has 100 % cells, quop_4's too few frames, the others none).
class ScaledFixture : public ::testing::Test {
protected:
    const TResourceModule Module = test::OpenFixture("scaled");
    const TStripImages Normal = LoadAllStrips(Module);

    static TStripImage StoredDouble() {
        const test::TFixtureCodedStrip& coded = test::FixtureCodedStrips().at(0);
        TStripImage image{coded.Cell, coded.Cell * coded.Frames, {}};
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                image.Pixels.push_back(test::DoubleFixturePixel(coded, x, y));
        return image;
    }
};

TEST_F(ScaledFixture, AtOneTheStripsAreThe100PercentOnes) {
    const TStripImages strips = LoadStripsAt(Module, 1);
    for (int s = 0; s < StripCount; ++s) EXPECT_TRUE(strips[s].Pixels == Normal[s].Pixels) << StripNames[s];
}

TEST_F(ScaledFixture, AtTwoTheStored200PercentArtElseThe100PercentDoubled) {
    const TStripImages strips = LoadStripsAt(Module, 2);
    EXPECT_TRUE(strips[stQuop1].Pixels == StoredDouble().Pixels);
    for (int s = stQuop2; s < StripCount; ++s) {
        const TStripImage doubled = ResampleCells(Normal[s], CellSize, DoubleCellSize);
        EXPECT_EQ(strips[s].Width, DoubleCellSize) << StripNames[s];
        EXPECT_TRUE(strips[s].Pixels == doubled.Pixels) << StripNames[s];
    }
}

TEST_F(ScaledFixture, BetweenAndBeyondResampledFromThe200PercentArt) {
    const TStripImage stored = StoredDouble();
    for (double scale : {1.25, 1.5, 1.75, 2.5, 3.0}) {
        const int cell = ScaledCellSize(scale);
        const TStripImages strips = LoadStripsAt(Module, scale);
        EXPECT_TRUE(strips[stQuop1].Pixels == ResampleCells(stored, DoubleCellSize, cell).Pixels) << scale;
        // The square of the stored art, in its frame's own colour, where the stored art has it.
        const int middle = cell / 2;
        EXPECT_EQ(strips[stQuop1].At(middle, 3 * cell + middle), test::DoubleFixtureColour(3)) << scale;
        EXPECT_TRUE(strips[stQuop5].Pixels == ResampleCells(Normal[stQuop5], CellSize, cell).Pixels) << scale;
        for (int s = 0; s < StripCount; ++s) {
            EXPECT_EQ(strips[s].Width, cell) << scale << " " << StripNames[s];
            EXPECT_EQ(strips[s].Height, cell * (Normal[s].Height / CellSize))
                << scale << " " << StripNames[s];
        }
    }
}

struct TMissingCase {
    const char* Module;
    const char* Message;
};

TEST(ScaledStrips, AMissing100PercentStripFailsAtEveryScale) {
    for (const TMissingCase& c : {TMissingCase{"absent", "Resource quop_1 not found"},
                                  TMissingCase{"no_quop_4", "Resource quop_4 not found"}})
        for (double scale : SupportedScales) {
            const TResourceModule module = test::OpenFixture(c.Module);
            try {
                LoadStripsAt(module, scale);
                ADD_FAILURE() << c.Module << " at " << scale << " loaded";
            } catch (const TResourceError& error) {
                EXPECT_STREQ(error.what(), c.Message) << c.Module << " at " << scale;
            }
        }
}

} // namespace
} // namespace quop
