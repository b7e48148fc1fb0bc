// KDE's double-click time from its kdeglobals files: which files, what one file says, and the
// user's file over the system's unless the system's is immutable.

#include "desktop/linux/KdeGlobals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace quop {
namespace {

TEST(KdeGlobals, Files) {
    using TPaths = std::vector<std::filesystem::path>;
    EXPECT_EQ(KdeGlobalsFiles("/c", "/h", "/x:/y"),
              (TPaths{"/c/kdeglobals", "/x/kdeglobals", "/y/kdeglobals"}));
    EXPECT_EQ(KdeGlobalsFiles(nullptr, "/h", nullptr),
              (TPaths{"/h/.config/kdeglobals", "/etc/xdg/kdeglobals"}));
    EXPECT_EQ(KdeGlobalsFiles("", "/h", ""), (TPaths{"/h/.config/kdeglobals", "/etc/xdg/kdeglobals"}));
    EXPECT_EQ(KdeGlobalsFiles("rel", "rel", "rel::/x:"), (TPaths{"/x/kdeglobals"}));
}

TEST(KdeGlobals, OneFile) {
    struct TCase {
        const char* Text;
        std::optional<std::uint32_t> IntervalMs;
        bool Immutable;
    };
    const TCase cases[] = {
        {"[KDE]\nDoubleClickInterval=250\n", 250, false},
        {"[General]\nfont=x\n\n[KDE]\r\nSingleClick=false\r\n DoubleClickInterval = 650 \r\n", 650, false},
        {"# comment\n[KDE][$i]\nDoubleClickInterval=300\n", 300, true},
        {"[KDE]\nDoubleClickInterval[$i]=300\n", 300, true},
        {"[KDE]\nDoubleClickInterval=300\nDoubleClickInterval=500\n", 500, false}, // the last one
        {"[General]\nDoubleClickInterval=300\n", std::nullopt, false},             // another group
        {"[KDE][Sub]\nDoubleClickInterval=300\n", std::nullopt, false},            // a nested group
        {"[KDE]\nDoubleClickIntervalX=300\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=fast\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=-5\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=0\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=400ms\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=99999999999\n", std::nullopt, false},
        {"[KDE]\nDoubleClickInterval=500\n[General]\nDoubleClickInterval=100\n", 500, false},
        {"", std::nullopt, false},
    };
    for (const TCase& c : cases) {
        const TKdeSetting setting = KdeDoubleClickSetting(c.Text);
        EXPECT_EQ(setting.IntervalMs, c.IntervalMs) << c.Text;
        EXPECT_EQ(setting.Immutable, c.Immutable) << c.Text;
    }
}

class KdeGlobalsFilesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        FDirectory = std::filesystem::temp_directory_path() /
                     ("quop-kdeglobals-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FDirectory);
        for (const char* level : {"user", "system1", "system2"})
            std::filesystem::create_directories(FDirectory / level);
    }
    void TearDown() override { std::filesystem::remove_all(FDirectory); }
    // The files, weightiest first, as KdeGlobalsFiles orders them.
    std::vector<std::filesystem::path> Files() const {
        const std::string system =
            (FDirectory / "system1").string() + ":" + (FDirectory / "system2").string();
        return KdeGlobalsFiles((FDirectory / "user").c_str(), nullptr, system.c_str());
    }
    void Write(const char* level, const char* text) const {
        std::ofstream(FDirectory / level / "kdeglobals") << text;
    }

    std::filesystem::path FDirectory;
};

TEST_F(KdeGlobalsFilesOnDisk, TheWeightiestFileThatSaysWins) {
    EXPECT_EQ(KdeDoubleClickMs(Files()), std::nullopt); // no files
    Write("system2", "[KDE]\nDoubleClickInterval=700\n");
    EXPECT_EQ(KdeDoubleClickMs(Files()), 700u);
    Write("system1", "[KDE]\nDoubleClickInterval=600\n");
    EXPECT_EQ(KdeDoubleClickMs(Files()), 600u);
    Write("user", "[General]\nfont=x\n"); // says nothing about it
    EXPECT_EQ(KdeDoubleClickMs(Files()), 600u);
    Write("user", "[KDE]\nDoubleClickInterval=250\n");
    EXPECT_EQ(KdeDoubleClickMs(Files()), 250u);
    // An administrator's immutable setting stands over the user's.
    Write("system2", "[KDE][$i]\nDoubleClickInterval=700\n");
    EXPECT_EQ(KdeDoubleClickMs(Files()), 700u);
}

TEST_F(KdeGlobalsFilesOnDisk, WhatIsNoSettingsFile) {
    std::filesystem::create_directories(FDirectory / "user" / "kdeglobals"); // a folder
    Write("system1", "[KDE]\nDoubleClickInterval=550\n");
    EXPECT_EQ(KdeDoubleClickMs(Files()), 550u);
}

} // namespace
} // namespace quop
