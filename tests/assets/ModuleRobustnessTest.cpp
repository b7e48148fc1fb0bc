// Truncated and corrupted copies of good modules: the readers must load a resource or report it,
// never read outside the file or throw anything else.

#include "tests/assets/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace quop {
namespace {

using namespace quop::test;

// Where one resource's data lies in the module's file.
struct TExtent {
    std::string Name;
    std::size_t Begin = 0;
    std::size_t End = 0;
};

std::vector<TExtent> ExtentsOf(const TResourceModule& module) {
    std::vector<TExtent> extents;
    const auto add = [&](TResourceId type, std::string_view name) {
        const std::span<const std::byte> data = module.Find(type, name).value();
        const auto begin = static_cast<std::size_t>(data.data() - module.Bytes().data());
        extents.push_back({std::string(name), begin, begin + data.size()});
    };
    for (const char* strip : StripNames) add(RtBitmap, strip);
    for (std::string_view wave : WaveNames) add(RtWave, wave);
    return extents;
}

std::size_t FirstData(const std::vector<TExtent>& extents) {
    std::size_t first = SIZE_MAX;
    for (const TExtent& extent : extents) first = std::min(first, extent.Begin);
    return first;
}

class ModuleRobustness : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        File = ReadBytes(FixturePath(std::string(GetParam()) + ".dll"));
        const TResourceModule module = TResourceModule::FromBytes(File);
        ASSERT_TRUE(module.HoldsResources());
        Extents = ExtentsOf(module);
    }

    std::vector<std::byte> File;
    std::vector<TExtent> Extents;
};

TEST_P(ModuleRobustness, ATruncatedModuleLoadsExactlyTheResourcesItStillHoldsWhole) {
    // Every length through the headers and directory, and every length around each resource's ends.
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n <= FirstData(Extents) + 64 && n <= File.size(); ++n) lengths.insert(n);
    for (const TExtent& extent : Extents)
        for (std::size_t edge : {extent.Begin, extent.Begin + 40, extent.End})
            for (std::size_t n = edge > 8 ? edge - 8 : 0; n <= edge + 8 && n <= File.size(); ++n)
                lengths.insert(n);

    for (std::size_t length : lengths) {
        const std::vector<std::byte> truncated(File.begin(),
                                               File.begin() + static_cast<std::ptrdiff_t>(length));
        const TLoadOutcome outcome = LoadEverything(TResourceModule::FromBytes(truncated));
        for (const TExtent& extent : Extents) {
            const bool whole = extent.End <= length;
            const bool loaded = std::count(outcome.Loaded.begin(), outcome.Loaded.end(), extent.Name) == 1;
            ASSERT_EQ(loaded, whole) << extent.Name << " with the file cut to " << length << " bytes";
        }
        for (const std::string& message : outcome.Messages)
            ASSERT_TRUE(message.ends_with(" not found"))
                << message << " with the file cut to " << length << " bytes";
    }
}

TEST_P(ModuleRobustness, CorruptedBytesAreLoadedOrReportedNeverMisread) {
    // Flips land where the structure is: headers, directory, and the start of each resource.
    std::vector<std::size_t> targets;
    for (std::size_t i = 0; i < FirstData(Extents); ++i) targets.push_back(i);
    for (const TExtent& extent : Extents)
        for (std::size_t i = extent.Begin; i < std::min(extent.End, extent.Begin + 64); ++i)
            targets.push_back(i);

    std::mt19937 random(20240611);
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::byte> corrupted = File;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            corrupted[targets[random() % targets.size()]] ^= static_cast<std::byte>(1 + random() % 255);
        const TLoadOutcome outcome = LoadEverything(TResourceModule::FromBytes(corrupted));
        for (std::size_t i = 0; i < outcome.Failed.size(); ++i)
            ASSERT_TRUE(outcome.Messages[i].starts_with("Resource " + outcome.Failed[i] + " "))
                << "round " << round << ": " << outcome.Messages[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleRobustness, testing::Values("mono", "mono_pe32"));

} // namespace
} // namespace quop
