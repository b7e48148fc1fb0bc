#pragma once
// A dialog model with a recording host, in a directory of its own for the settings file.

#include "settings/Form2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace quop::test {

// Records what the dialog asked of the platform, one line per call.
class TRecordingHost final : public TForm2Host {
public:
    std::vector<std::string> Calls;

    void SetCreatureStayOnTop(bool stayOnTop) override {
        Calls.push_back(stayOnTop ? "StayOnTop(true)" : "StayOnTop(false)");
    }
    void ShowCreatureWindow() override { Calls.push_back("Show"); }
    void CloseCreatureWindow() override { Calls.push_back("Close"); }
    void HideDialog() override { Calls.push_back("Hide"); }
    void OpenAddress(const std::string& address) override { Calls.push_back("Open " + address); }
    void ShowMessage(const std::string& text) override { Calls.push_back("Message " + text); }
};

using TCalls = std::vector<std::string>;

// Names each case of a parameterised test after its Name field.
struct ByName {
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.Name;
    }
};

// The six boxes in file order as "1"/"0", e.g. "111110" for the initial states.
inline std::string States(const TForm2& form) {
    std::string states;
    for (const TCheckBox* box :
         {&form.cHang, &form.cTop, &form.cMegm, &form.cHit, &form.cNemegym, &form.cNemsemmi})
        states += box->Checked() ? '1' : '0';
    return states;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

// A fresh directory per test, removed afterwards; the model's file is Cfg inside it.
class TSettingsTest : public ::testing::Test {
protected:
    ~TSettingsTest() override {
        std::error_code error;
        std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(Dir, error);
    }

    const std::filesystem::path Dir = FreshDirectory();
    const std::filesystem::path Cfg = Dir / "quop.cfg";
    TRecordingHost Host;
    TForm2 Form{Host, Cfg.string()};

private:
    static std::filesystem::path FreshDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "quop-settings-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                           "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

} // namespace quop::test
