// Inputs that once broke a reader (most found by the fuzzers in tests/fuzz). Each file must load
// or be reported as the readers promise.

#include "assets/FrameBoundsFile.h"
#include "tests/assets/Fixtures.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

using namespace quop::test;

std::vector<std::filesystem::path> Regressions(const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUOP_REGRESSION_DIR))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Regressions, ModulesLoadOrReportEachResource) {
    for (const std::filesystem::path& file : Regressions(".dll")) {
        SCOPED_TRACE(file.filename().string());
        const TLoadOutcome outcome = LoadEverything(TResourceModule::Open(file));
        for (std::size_t i = 0; i < outcome.Failed.size(); ++i)
            EXPECT_TRUE(outcome.Messages[i].starts_with("Resource " + outcome.Failed[i] + " "))
                << outcome.Messages[i];
    }
}

TEST(Regressions, FrameBoundsFilesLoad) {
    for (const std::filesystem::path& file : Regressions(".dat")) {
        SCOPED_TRACE(file.filename().string());
        LoadFrameBounds(file);
    }
}

} // namespace
} // namespace quop
