// A missing or broken settings module: a right-click then does nothing, so the program says once,
// on stderr, that the settings dialog is unavailable and why. A module cut short is found out
// before the dynamic linker maps it (which would end the program with SIGBUS).

#include "desktop/linux/SettingsModule.h"
#include "desktop/linux/ModuleFile.h"
#include "settings/Form2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace quop {
namespace {

namespace fs = std::filesystem;

class TQuietHost final : public TForm2Host {
public:
    void SetCreatureStayOnTop(bool) override {}
    void ShowCreatureWindow() override {}
    void CloseCreatureWindow() override {}
    void HideDialog() override {}
    void OpenAddress(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
};

// The first `bytes` of a file (all of it when negative), written as another.
void CopyBytes(const fs::path& from, const fs::path& to, long bytes) {
    std::ifstream in(from, std::ios::binary);
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes >= 0) data.resize(static_cast<std::size_t>(bytes));
    std::ofstream(to, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

long FileSize(const fs::path& path) {
    return static_cast<long>(fs::file_size(path));
}

struct TBrokenModule {
    std::string Name;
    // Puts a module (or none) into the folder.
    std::function<void(const fs::path& module)> Make;
    // How the line goes on after "quop: the settings dialog is unavailable: " (its start: sizes
    // depend on the build); "@" stands for the module's path, "%" for its folder.
    std::string Says;
};

void PrintTo(const TBrokenModule& broken, std::ostream* out) {
    *out << broken.Name;
}

class BrokenSettingsModule : public testing::TestWithParam<TBrokenModule> {
protected:
    ~BrokenSettingsModule() override { fs::remove_all(Folder); }
    const fs::path Folder = fs::temp_directory_path() / ("quop-module-" + std::to_string(getpid()));
};

TEST_P(BrokenSettingsModule, SaysOnceThatTheDialogIsUnavailableAndWhy) {
    const TBrokenModule& broken = GetParam();
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    broken.Make(Folder / SettingsViewModule);
    TQuietHost host;
    TForm2 model(host, "");
    TSettingsModule module({Folder});
    module.SetModel(model);

    testing::internal::CaptureStderr();
    EXPECT_EQ(module.View(), nullptr);
    EXPECT_EQ(module.View(), nullptr) << "a second right-click";
    const std::string said = testing::internal::GetCapturedStderr();

    std::string expected = "quop: the settings dialog is unavailable: " + broken.Says;
    if (const auto at = expected.find('@'); at != std::string::npos)
        expected.replace(at, 1, (Folder / SettingsViewModule).string());
    if (const auto at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, Folder.string());
    EXPECT_TRUE(said.starts_with(expected)) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line, once: " << said;
    EXPECT_TRUE(said.ends_with("\n")) << said;
}

const fs::path RealModule = QUOP_TEST_SETTINGS_MODULE;
const fs::path ModuleWithoutEntry = QUOP_TEST_MODULE_WITHOUT_ENTRY;

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenSettingsModule,
    testing::Values(
        TBrokenModule{"Missing", [](const fs::path&) {}, "libquop_settings_view.so is in none of %"},
        TBrokenModule{"Empty", [](const fs::path& m) { CopyBytes(RealModule, m, 0); },
                      "@: the file is empty"},
        TBrokenModule{"CutInTheHeader", [](const fs::path& m) { CopyBytes(RealModule, m, 20); },
                      "@: the file is cut short (20 of at least 64 bytes)"},
        TBrokenModule{"CutInHalf",
                      [](const fs::path& m) { CopyBytes(RealModule, m, FileSize(RealModule) / 2); },
                      "@: the file is cut short"},
        TBrokenModule{"CutByOneByte",
                      [](const fs::path& m) { CopyBytes(RealModule, m, FileSize(RealModule) - 1); },
                      "@: the file is cut short"},
        TBrokenModule{"NotALibrary",
                      [](const fs::path& m) { std::ofstream(m) << "a text file, not a library\n"; },
                      "@: the file is no shared library"},
        TBrokenModule{"WithoutTheEntryPoint", [](const fs::path& m) { CopyBytes(ModuleWithoutEntry, m, -1); },
                      "@: undefined symbol: QuopCreateSettingsView3"}),
    [](const testing::TestParamInfo<TBrokenModule>& param) { return param.param.Name; });

TEST(ModuleFile, AWholeModuleHasNoProblem) {
    EXPECT_EQ(ModuleFileProblem(RealModule), std::nullopt);
    EXPECT_EQ(ModuleFileProblem(ModuleWithoutEntry), std::nullopt);
}

} // namespace
} // namespace quop
