// The generator's files: the module holds them unchanged, and a second run makes the same bytes.

#include "tests/artwork/GeneratedData.h"

#include "assets/ScaledStrips.h"
#include "assets/StripCoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace quop::test {
namespace {

std::vector<std::string> GeneratedFiles() {
    std::vector<std::string> files = {"Rect.dat"};
    for (const char* strip : StripNames) {
        files.push_back(std::string(strip) + ".bmp");
        files.push_back(std::string(strip) + "_2x.strip");
    }
    for (int i = 1; i <= 3; ++i) files.push_back("brekeke" + std::to_string(i) + ".wav");
    return files;
}

std::uint32_t Le(const std::vector<std::byte>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::to_integer<std::uint32_t>(b[at + i]);
    return v;
}

// What windres embeds as a BITMAP resource is the file less its 14-byte file header.
TEST(Generator, BitmapsAre24BitBottomUpAndPackedUnchanged) {
    const TResourceModule module = TResourceModule::Open(DataDir / "data.dll");
    for (const char* strip : StripNames) {
        SCOPED_TRACE(strip);
        const std::vector<std::byte> file = ReadFile(DataDir / (std::string(strip) + ".bmp"));
        ASSERT_GT(file.size(), 54u);
        EXPECT_EQ(Le(file, 0, 2), 0x4d42u); // "BM"
        EXPECT_EQ(Le(file, 2, 4), file.size());
        EXPECT_EQ(Le(file, 10, 4), 54u);
        EXPECT_EQ(Le(file, 14, 4), 40u); // BITMAPINFOHEADER
        const auto height = static_cast<std::int32_t>(Le(file, 22, 4));
        EXPECT_GT(height, 0);                                               // bottom-up
        EXPECT_EQ(file.size(), 54 + 3u * CellSize * std::uint32_t(height)); // 128 wide: rows need no padding
        EXPECT_EQ(Le(file, 28, 2), 24u);
        EXPECT_EQ(Le(file, 30, 4), 0u); // BI_RGB
        const auto packed = module.Find(RtBitmap, strip);
        ASSERT_TRUE(packed);
        EXPECT_TRUE(std::equal(packed->begin(), packed->end(), file.begin() + 14, file.end()));
    }
}

// The 200 % art reaches the program as drawn: packed unchanged, and loaded at 2 as it decodes.
TEST(Generator, DoubleStripsArePackedUnchangedAndLoadedAsDrawn) {
    const TResourceModule module = TResourceModule::Open(DataDir / "data.dll");
    for (int s = 0; s < StripCount; ++s) {
        const auto strip = static_cast<TStrip>(s);
        SCOPED_TRACE(StripNames[s]);
        const std::vector<std::byte> file = ReadFile(DataDir / (std::string(StripNames[s]) + "_2x.strip"));
        const auto packed = module.Find(RtRcData, DoubleStripName(strip));
        ASSERT_TRUE(packed);
        EXPECT_TRUE(std::equal(packed->begin(), packed->end(), file.begin(), file.end()));
        const std::optional<TCodedStrip> drawn = DecodeStrip(file, MaxScaledStripPixels);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->Cell, DoubleCellSize);
        EXPECT_EQ(drawn->Frames, StripFrames[s]);
        EXPECT_TRUE(drawn->Image.Pixels == Generated().DoubleStrips[s].Pixels);
    }
}

TEST(Generator, WavesArePackedUnchanged) {
    for (std::size_t i = 0; i < Generated().Croaks.size(); ++i)
        EXPECT_EQ(Generated().Croaks[i], ReadFile(DataDir / ("brekeke" + std::to_string(i + 1) + ".wav")))
            << "brekeke" << i + 1;
}

TEST(Generator, ASecondRunMakesTheSameBytes) {
    const std::filesystem::path again =
        std::filesystem::path(::testing::TempDir()) / ("quop-generated-again-" + std::to_string(getpid()));
    std::filesystem::remove_all(again);
    const std::string command = std::string("\"") + QUOP_GENERATOR + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const std::string& name : GeneratedFiles())
        EXPECT_TRUE(ReadFile(again / name) == ReadFile(DataDir / name)) << name;
    std::filesystem::remove_all(again);
}

} // namespace
} // namespace quop::test
