#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "tests/assets/Printers.h"

#include <gtest/gtest.h>

#include <fstream>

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

// A scratch folder with a "work" directory made current and an "exe" directory beside it; the
// previous current directory comes back at the end.
class DataFolders : public testing::Test {
protected:
    void SetUp() override {
        Root = fs::path(testing::TempDir()) /
               ("quop_data_path_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(Root / "work" / "data");
        fs::create_directories(Root / "exe" / "data");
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

TEST_F(DataFolders, TheCurrentDirectoryComesBeforeTheExecutablesDirectory) {
    const fs::path exe = Root / "exe";
    const fs::path relative = fs::path("data") / "Rect.dat";
    EXPECT_EQ(FindDataFile("data\\Rect.dat", exe), relative) << "in neither: the current directory's";
    Write(exe / relative, "");
    EXPECT_EQ(FindDataFile("data\\Rect.dat", exe), exe / relative) << "beside the executable only";
    Write(relative, "");
    EXPECT_EQ(FindDataFile("data\\Rect.dat", exe), relative) << "in both";
    EXPECT_EQ(FindDataFile("data\\Rect.dat", {}), relative) << "no executable directory";
}

TEST_F(DataFolders, TheFrameBoundsFileLoadsByItsWindowsName) {
    Write(fs::path("data") / "Rect.dat", "1 2 3 4");
    const TFrameBoundsTable table = LoadFrameBounds(FindDataFile(FrameBoundsFileName, Root / "exe"));
    EXPECT_EQ(table.Rects[0], (TRect{1, 2, 3, 4}));
}

} // namespace
} // namespace quop
