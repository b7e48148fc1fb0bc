#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quop {
namespace {

namespace fs = std::filesystem;

TEST(DataPath, EitherSlashSeparates) {
    const struct {
        const char* Name;
        fs::path Expected;
    } cases[] = {
        {"data\\Rect.dat", fs::path("data") / "Rect.dat"},
        {"data/data.dll", fs::path("data") / "data.dll"},
        {"quop.cfg", fs::path("quop.cfg")},
        {"data\\\\deep/er\\x.bin", fs::path("data") / "deep" / "er" / "x.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeDataPath(c.Name), c.Expected) << c.Name;
}

// A scratch folder with a "work" directory made current, an "exe" directory and a "share"
// directory beside it; the previous current directory comes back at the end.
class DataFolders : public testing::Test {
protected:
    void SetUp() override {
        Root = fs::path(testing::TempDir()) /
               ("quop_data_path_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(Root / "work" / "data");
        fs::create_directories(Root / "exe" / "data");
        fs::create_directories(Root / "share" / "data");
        Previous = fs::current_path();
        fs::current_path(Root / "work");
    }
    void TearDown() override {
        fs::current_path(Previous);
        fs::remove_all(Root);
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path Root;
    fs::path Previous;
};

// Which copy is found, for each set of places that hold the file: the current directory first,
// then the directories in their order; where none has it, the current directory's name.
TEST_F(DataFolders, TheCurrentDirectoryFirstThenEachDirectoryInTurn) {
    const fs::path relative = fs::path("data") / "Rect.dat";
    const fs::path exe = Root / "exe", share = Root / "share";
    const struct {
        const char* Case;
        std::vector<fs::path> Holders;
        fs::path Expected;
    } cases[] = {
        {"in none", {}, relative},
        {"in the last directory only", {share}, share / relative},
        {"in both directories", {exe, share}, exe / relative},
        {"everywhere", {".", exe, share}, relative},
    };
    for (const auto& c : cases) {
        for (const fs::path& place : {fs::path("."), exe, share}) fs::remove(place / relative);
        for (const fs::path& holder : c.Holders) Write(holder / relative, "");
        EXPECT_EQ(FindDataFile("data\\Rect.dat", {exe, fs::path(), share}), c.Expected) << c.Case;
    }
    EXPECT_EQ(FindDataFile("data\\Rect.dat", {}), relative) << "no directories";
}

// A module that cannot be used says where the program looked and what it found there, up to the
// file it took.
TEST_F(DataFolders, SaysWhereItLookedAndWhatItFound) {
    const fs::path relative = fs::path("data") / "data.dll";
    const fs::path work = Root / "work", exe = Root / "exe", share = Root / "share";
    const auto at = [&](const fs::path& place) { return (place / relative).string(); };
    const struct {
        const char* Case;
        std::function<void()> Make;
        std::string Said;
    } cases[] = {
        {"missing everywhere", [] {},
         "tried " + at(work) + " (missing), " + at(exe) + " (missing), " + at(share) + " (missing)"},
        {"empty beside the program", [&] { Write(exe / relative, ""); },
         "tried " + at(work) + " (missing), " + at(exe) + " (empty)"},
        {"a folder in the current directory", [&] { fs::create_directory(work / relative); },
         "tried " + at(work) + " (a folder)"},
        {"taken but broken", [&] { Write(share / relative, "MZ, but no more"); },
         "tried " + at(work) + " (missing), " + at(exe) + " (missing), " + at(share) + " (not a module)"},
        {"not readable",
         [&] {
             Write(exe / relative, "MZ");
             fs::permissions(exe / relative, fs::perms::none);
         },
         "tried " + at(work) + " (missing), " + at(exe) + " (not readable)"},
    };
    for (const auto& c : cases) {
        for (const fs::path& place : {work, exe, share}) fs::remove_all(place / relative);
        c.Make();
        if (std::string(c.Case) == "not readable" && std::ifstream(exe / relative).is_open())
            continue; // root
        EXPECT_EQ(DescribeDataFileSearch("data/data.dll", {exe, share}, "not a module"), c.Said) << c.Case;
    }
}

// What a message names: every place in the order looked at, in full, each once (the program's own
// folder is often the current one), whether or not the file is there.
TEST_F(DataFolders, ThePlacesLookedAtAreNamedInFullInOrderEachOnce) {
    const fs::path relative = fs::path("data") / "data.dll";
    const fs::path work = fs::current_path(), exe = Root / "exe";
    const struct {
        const char* Case;
        std::vector<fs::path> Directories;
        std::vector<fs::path> Expected;
    } cases[] = {
        {"no directories", {}, {work / relative}},
        {"another program folder", {exe}, {work / relative, exe / relative}},
        {"started in the program's folder", {work}, {work / relative}},
        {"the same folder named twice, once roundabout",
         {exe, exe / ".." / "exe", fs::path()},
         {work / relative, exe / relative}},
        {"a relative directory, from the current one",
         {fs::path("..") / "exe"},
         {work / relative, exe / relative}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFilePlaces("data/data.dll", c.Directories), c.Expected) << c.Case;
}

TEST_F(DataFolders, TheFrameBoundsFileLoadsByItsWindowsName) {
    Write(fs::path("data") / "Rect.dat", "1 2 3 4");
    const TFrameBoundsTable table = LoadFrameBounds(FindDataFile(FrameBoundsFileName, {Root / "exe"}));
    EXPECT_EQ(table.Rects[0], (TRect{1, 2, 3, 4}));
}

} // namespace
} // namespace quop
