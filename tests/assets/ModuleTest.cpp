#include "tests/assets/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace quop {
namespace {

using namespace quop::test;

TEST(ResourceModule, EveryStripAndCroakOfAGoodModuleLoadsAsPacked) {
    // 24-bit; 32-bit with and without masks, 16, 8, 4 bits, both row orders; 1-bit as PE32+ and PE32.
    for (const char* name : {"deep24", "mixed", "mono", "mono_pe32"}) {
        SCOPED_TRACE(name);
        const TResourceModule module = OpenFixture(name);
        const TStripImages strips = LoadAllStrips(module);
        for (int strip = 0; strip < StripCount; ++strip) {
            const TDibSpec spec = FixtureSpec(FixtureModule(name), StripNames[strip]).value();
            const TStripImage& image = strips[strip];
            ASSERT_EQ(image.Width, CellSize) << StripNames[strip];
            ASSERT_EQ(image.Height, spec.Height) << StripNames[strip];
            int wrong = 0;
            for (int y = 0; y < image.Height; ++y)
                for (int x = 0; x < image.Width; ++x) wrong += image.At(x, y) != ExpectedPixel(spec, x, y);
            EXPECT_EQ(wrong, 0) << StripNames[strip] << ": pixels unlike the bitmap packed";
        }
        for (int seed = 1; seed <= FixtureWaveCount; ++seed)
            EXPECT_EQ(LoadWave(module, WaveNames[seed - 1]), MakeWaveFile(seed)) << WaveNames[seed - 1];
    }
}

TEST(ResourceModule, NamesAndTypesMatchWithoutRegardToCase) {
    const TResourceModule module = OpenFixture("mono");
    const struct {
        TResourceId Type;
        std::string_view Name;
        bool Found;
    } cases[] = {
        {RtBitmap, "quop_1", true},  {RtBitmap, "QUOP_9", true},   {RtBitmap, "Quop_5", true},
        {RtWave, "brekeke1", true},  {"wave", "BREKEKE3", true},   {"Wave", "Brekeke2", true},
        {RtBitmap, "quop_7", false}, {RtBitmap, "quop_", false},   {RtBitmap, "quop_10", false},
        {RtBitmap, "", false},       {RtBitmap, "quop_1 ", false}, {RtBitmap, "brekeke1", false},
        {RtWave, "quop_1", false},   {"BITMAP", "quop_1", false},  {std::uint16_t{10}, "quop_1", false},
        {"WAV", "brekeke1", false},  {"WAVES", "brekeke1", false},
    };
    for (const auto& c : cases) {
        const std::string label =
            std::string(c.Name) + (std::holds_alternative<std::uint16_t>(c.Type)
                                       ? " of type " + std::to_string(std::get<std::uint16_t>(c.Type))
                                       : " of type " + std::string(std::get<std::string_view>(c.Type)));
        EXPECT_EQ(module.Find(c.Type, c.Name).has_value(), c.Found) << label;
    }
}

TEST(ResourceModule, FaultsAreReportedNamingTheResource) {
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "quop_empty.dll";
    std::ofstream(empty, std::ios::binary).flush();
    const auto strips = [](const TResourceModule& m) { LoadAllStrips(m); };
    const auto strip = [](TStrip s) { return [s](const TResourceModule& m) { LoadStrip(m, s); }; };
    const auto wave = [](std::string_view w) { return [w](const TResourceModule& m) { LoadWave(m, w); }; };
    const struct {
        const char* Name;
        std::filesystem::path Module;
        std::function<void(const TResourceModule&)> Load;
        std::string Resource;
        std::string Message;
    } cases[] = {
        {"missing module", FixturePath("absent.dll"), strips, "quop_1", "Resource quop_1 not found"},
        {"empty file", empty, strips, "quop_1", "Resource quop_1 not found"},
        {"a bitmap, not a module", FixturePath("mono_quop_1.bmp"), strips, "quop_1",
         "Resource quop_1 not found"},
        {"a text, not a module", FixturePath("mono.rc"), strips, "quop_1", "Resource quop_1 not found"},
        {"a directory", FixturePath(""), strips, "quop_1", "Resource quop_1 not found"},
        {"missing module, a sound", FixturePath("absent.dll"), wave("brekeke2"), "brekeke2",
         "Resource brekeke2 not found"},
        {"strip missing", FixturePath("no_quop_4.dll"), strips, "quop_4", "Resource quop_4 not found"},
        {"127 pixels wide", FixturePath("narrow.dll"), strip(stQuop1), "quop_1",
         "Resource quop_1 is not a 128-pixel strip of 12 frames"},
        {"four frames of five", FixturePath("four_frames.dll"), strip(stQuop3), "quop_3",
         "Resource quop_3 is not a 128-pixel strip of 5 frames"},
        {"no sounds at all", FixturePath("narrow.dll"), wave("brekeke3"), "brekeke3",
         "Resource brekeke3 not found"},
        {"not a RIFF WAVE", FixturePath("not_wave.dll"), wave("brekeke1"), "brekeke1",
         "Resource brekeke1 is not a RIFF WAVE sound"},
        {"a bitmap by a sound's name", FixturePath("not_wave.dll"), wave("brekeke2"), "brekeke2",
         "Resource brekeke2 not found"},
    };
    for (const auto& c : cases) {
        const TResourceModule module = TResourceModule::Open(c.Module);
        try {
            c.Load(module);
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const TResourceError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Name;
            EXPECT_EQ(error.Resource(), c.Resource) << c.Name;
        }
    }
    std::filesystem::remove(empty);
}

TEST(ResourceModule, EveryStripButTheMissingOneLoadsOnItsOwn) {
    const TResourceModule module = OpenFixture("no_quop_4");
    const TLoadOutcome outcome = LoadEverything(module);
    EXPECT_EQ(outcome.Loaded,
              (std::vector<std::string>{"quop_1", "quop_2", "quop_3", "quop_5", "quop_6", "quop_9"}));
}

} // namespace
} // namespace quop
