// Modules whose structures lie: offsets past the end, counts beyond the table, a directory that
// points back at itself, sizes that wrap. Each must read as a module without that resource.

#include "tests/assets/Fixtures.h"
#include "tests/assets/fixtures/TinyModule.h"

#include <gtest/gtest.h>

#include <functional>

namespace quop {
namespace {

using namespace quop::test;
using M = TTinyModule;

TTinyModule MakeStripModule() {
    return MakeTinyModule(MakeDib({CellSize, CellSize * 12, 1}));
}

std::string LoadQuop1(const TTinyModule& module) {
    try {
        LoadStrip(TResourceModule::FromBytes(module.File), stQuop1);
        return "loaded";
    } catch (const TResourceError& error) {
        return error.what();
    }
}

TEST(HostileModule, TheIntactModuleLoads) {
    EXPECT_EQ(LoadQuop1(MakeStripModule()), "loaded");
}

TEST(HostileModule, ALyingStructureReadsAsAMissingResource) {
    constexpr std::uint32_t Subdirectory = 0x80000000u;
    const auto relative = [](std::size_t offset) {
        return static_cast<std::uint32_t>(offset - M::Resources);
    };
    const struct {
        const char* Name;
        std::function<void(TTinyModule&)> Break;
    } cases[] = {
        {"PE header past the end", [](TTinyModule& m) { m.SetU32(0x3C, 0xFFFFFFF0); }},
        {"no PE signature", [](TTinyModule& m) { m.SetU32(M::PeHeader, 0x00004551); }},
        {"unknown optional header", [](TTinyModule& m) { m.SetU16(M::Optional, 0x10C); }},
        {"two data directories", [](TTinyModule& m) { m.SetU32(M::Optional + 108, 2); }},
        {"optional header too short", [](TTinyModule& m) { m.SetU16(M::Coff + 16, 128); }},
        {"no resource directory", [](TTinyModule& m) { m.SetU32(M::Optional + 128, 0); }},
        {"resources outside every section", [](TTinyModule& m) { m.SetU32(M::Optional + 128, 0x9000); }},
        {"no sections", [](TTinyModule& m) { m.SetU16(M::Coff + 2, 0); }},
        {"65535 sections", [](TTinyModule& m) { m.SetU16(M::Coff + 2, 0xFFFF); }},
        {"section data past the end", [](TTinyModule& m) { m.SetU32(M::SectionTable + 20, 0xFFFFFF00); }},
        {"section data too short", [](TTinyModule& m) { m.SetU32(M::SectionTable + 16, 0x20); }},
        {"section memory too short", [](TTinyModule& m) { m.SetU32(M::SectionTable + 8, 0x70); }},
        {"root counts beyond the table, type 2 not among the entries present",
         [](TTinyModule& m) {
             m.SetU16(M::Resources + 12, 0xFFFF), m.SetU16(M::Resources + 14, 0xFFFF),
                 m.SetU32(M::Resources + 16, 3);
         }},
        {"type points back at the root", [](TTinyModule& m) { m.SetU32(M::Resources + 20, Subdirectory); }},
        {"name points back at its own directory",
         [&](TTinyModule& m) { m.SetU32(M::TypeDirectory + 20, Subdirectory | relative(M::TypeDirectory)); }},
        {"type is data, not a directory",
         [&](TTinyModule& m) { m.SetU32(M::Resources + 20, relative(M::DataEntry)); }},
        {"language is a directory",
         [&](TTinyModule& m) { m.SetU32(M::LanguageDirectory + 20, Subdirectory | relative(M::Resources)); }},
        {"no language", [](TTinyModule& m) { m.SetU16(M::LanguageDirectory + 14, 0); }},
        {"name of 65535 characters", [](TTinyModule& m) { m.SetU16(M::NameString, 0xFFFF); }},
        {"name past the end",
         [](TTinyModule& m) { m.SetU32(M::TypeDirectory + 16, Subdirectory | 0x7FFFFFF0); }},
        {"directory past the end",
         [](TTinyModule& m) { m.SetU32(M::TypeDirectory + 20, Subdirectory | 0x7FFFFFF0); }},
        {"data of 4 GiB", [](TTinyModule& m) { m.SetU32(M::DataEntry + 4, 0xFFFFFFFF); }},
        {"data one byte longer than the file",
         [](TTinyModule& m) {
             m.SetU32(M::DataEntry + 4, static_cast<std::uint32_t>(m.File.size() - M::Dib + 1));
         }},
        {"data before the section", [](TTinyModule& m) { m.SetU32(M::DataEntry, M::SectionAddress - 1); }},
        {"data address and size wrap",
         [](TTinyModule& m) { m.SetU32(M::DataEntry, 0xFFFFFFF0), m.SetU32(M::DataEntry + 4, 0x20); }},
    };
    for (const auto& c : cases) {
        TTinyModule module = MakeStripModule();
        c.Break(module);
        EXPECT_EQ(LoadQuop1(module), "Resource quop_1 not found") << c.Name;
    }
}

TEST(HostileModule, ADibThatLiesIsReportedAsUnreadable) {
    TTinyModule module = MakeStripModule();
    module.SetU32(M::Dib + 8, 0x80000000); // a height of -2^31
    EXPECT_EQ(LoadQuop1(module), "Resource quop_1 is not a bitmap that can be read");
    module = MakeStripModule();
    module.SetU32(M::Dib + 4, 0x7FFFFFFF); // 2^31 - 1 pixels wide
    EXPECT_EQ(LoadQuop1(module), "Resource quop_1 is not a bitmap that can be read");
}

} // namespace
} // namespace quop
