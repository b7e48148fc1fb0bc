// Where the Linux program finds its data and its module: beside it, else in the installed tree
// around its directory, wherever that tree was unpacked.

#include "app/ProgramFiles.h"
#include "assets/DataPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace quop {
namespace {

namespace fs = std::filesystem;

// An installed tree under a scratch root, unpacked as the package lays it out (prefix usr), with a current
// directory of its own that holds nothing.
class InstalledTree : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(Root);
        fs::create_directories(Games);
        fs::create_directories(Share / "data");
        fs::create_directories(Root / "work");
        Previous = fs::current_path();
        fs::current_path(Root / "work");
    }
    void TearDown() override {
        fs::current_path(Previous);
        fs::remove_all(Root);
    }

    const fs::path Root = fs::path(testing::TempDir()) / ("quop tree é " + std::to_string(::getpid()));
    const fs::path Games = Root / "usr" / QUOP_TEST_PROGRAM_DIR;
    const fs::path Share = Root / "usr" / QUOP_TEST_DATA_DIR;
    fs::path Previous;
};

TEST_F(InstalledTree, DataComesFromTheSharedDirectoryBesideTheProgramsOne) {
    std::ofstream(Share / "data" / "Rect.dat") << "1 2 3 4";
    EXPECT_EQ(FindDataFile("data\\Rect.dat", DataDirectories(Games)), Share / "data" / "Rect.dat");

    // An unpacked folder or the build tree: the copy beside the program wins.
    fs::create_directories(Games / "data");
    std::ofstream(Games / "data" / "Rect.dat") << "5 6 7 8";
    EXPECT_EQ(FindDataFile("data\\Rect.dat", DataDirectories(Games)), Games / "data" / "Rect.dat");
}

TEST_F(InstalledTree, TheModuleIsLookedForBesideThenInThePrivateLibraryDirectory) {
    const std::vector<fs::path> expected = {Games, Root / "usr" / QUOP_TEST_MODULE_DIR};
    EXPECT_EQ(ModuleDirectories(Games), expected);
}

TEST(ProgramFiles, NoProgramDirectoryNoPlaces) {
    EXPECT_TRUE(DataDirectories({}).empty());
    EXPECT_TRUE(ModuleDirectories({}).empty());
}

} // namespace
} // namespace quop
