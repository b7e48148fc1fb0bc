// The creatures' registry: its place, its records, and what one creature sees of the others.

#include "desktop/wayland/FrogRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quop {
namespace {

TEST(FrogRegistry, Directory) {
    EXPECT_EQ(FrogRegistryDirectory("/run/user/1000", "wayland-1"), "/run/user/1000/quop-frogs-wayland-1");
    EXPECT_EQ(FrogRegistryDirectory("/run/user/1000", "/tmp/sock/w"),
              "/run/user/1000/quop-frogs-_tmp_sock_w");
    EXPECT_EQ(FrogRegistryDirectory("/run/user/1000", nullptr), "/run/user/1000/quop-frogs-wayland-0");
    EXPECT_FALSE(FrogRegistryDirectory(nullptr, "wayland-1"));
    EXPECT_FALSE(FrogRegistryDirectory("relative", "wayland-1"));
}

TEST(FrogRegistry, Records) {
    const TRect rect{-20, 5, 40, 1021};
    EXPECT_EQ(FrogRecord(rect), "-20 5 40 1021\n");
    EXPECT_EQ(ParseFrogRecord(FrogRecord(rect)), rect);
    for (const char* text : {"", "1 2 3\n", "1 2 3 4", "1 2 3 4\nx", "a 2 3 4\n", "5 2 3 4\n", "1 2 3 4 5\n"})
        EXPECT_FALSE(ParseFrogRecord(text)) << text;
}

class FrogRegistryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FDirectory = std::filesystem::temp_directory_path() /
                     ("quop-registry-test-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FDirectory);
    }
    void TearDown() override { std::filesystem::remove_all(FDirectory); }

    std::filesystem::path FDirectory;
};

// A process id that names no process: a child that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FrogRegistryFiles, EachSeesTheOthersNotItself) {
    const pid_t parent = getppid(); // alive, and not this process
    TFrogRegistry own(FDirectory, getpid());
    TFrogRegistry other(FDirectory, parent);
    own.Publish({10, 20, 60, 80});
    other.Publish({100, 200, 160, 280});
    EXPECT_TRUE(own.Refresh());
    const std::vector<TListedWindow> expected = {
        {FrogHandleBase + static_cast<THandle>(parent), {100, 200, 160, 280}, "TQuop"}};
    EXPECT_EQ(own.Windows(), expected);
    EXPECT_TRUE(own.IsFrog(parent));
    EXPECT_FALSE(own.IsFrog(getpid()));
    EXPECT_FALSE(own.Refresh()); // nothing changed
    other.Publish({101, 200, 161, 280});
    EXPECT_TRUE(own.Refresh());
    EXPECT_EQ(own.Windows().at(0).Rect.Left, 101);
}

TEST_F(FrogRegistryFiles, AnEndedCreaturesFileGoesAway) {
    TFrogRegistry own(FDirectory, getpid());
    const pid_t ended = EndedProcess();
    std::ofstream(FDirectory / std::to_string(ended)) << "1 2 3 4\n";
    std::ofstream(FDirectory / "not-a-pid") << "1 2 3 4\n";
    std::ofstream(FDirectory / std::to_string(getppid())) << "garbage\n";
    own.Refresh();
    EXPECT_TRUE(own.Windows().empty());
    EXPECT_FALSE(std::filesystem::exists(FDirectory / std::to_string(ended)));
}

TEST_F(FrogRegistryFiles, ItsOwnFileGoesWithIt) {
    {
        TFrogRegistry own(FDirectory, getpid());
        own.Publish({1, 2, 3, 4});
        EXPECT_TRUE(std::filesystem::exists(FDirectory / std::to_string(getpid())));
    }
    EXPECT_FALSE(std::filesystem::exists(FDirectory / std::to_string(getpid())));
}

bool Readable(int descriptor) {
    pollfd fd{descriptor, POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
}

// A sleeping creature is woken when another one comes, moves or goes, and not by its own moves.
TEST_F(FrogRegistryFiles, OthersWakeItItsOwnMovesDoNot) {
    TFrogRegistry own(FDirectory, getpid());
    ASSERT_GE(own.WakeDescriptor(), 0);
    own.Publish({1, 2, 3, 4});
    own.Publish({5, 2, 7, 4});
    EXPECT_FALSE(Readable(own.WakeDescriptor()));
    EXPECT_FALSE(own.HasNews());
    {
        TFrogRegistry other(FDirectory, getppid());
        other.Publish({100, 200, 160, 280});
        EXPECT_TRUE(Readable(own.WakeDescriptor()));
        own.TakeWake();
        EXPECT_FALSE(Readable(own.WakeDescriptor()));
        EXPECT_TRUE(own.HasNews());
        EXPECT_TRUE(own.Refresh());
        EXPECT_FALSE(own.HasNews());
        other.Publish({100, 200, 160, 280}); // the same place: nothing written
        EXPECT_FALSE(Readable(own.WakeDescriptor()));
        other.Publish({101, 200, 161, 280});
        own.Publish({9, 2, 11, 4}); // reading its own echo keeps the other's news
        EXPECT_TRUE(own.HasNews());
        own.Refresh();
    }
    own.TakeWake();
    EXPECT_TRUE(own.HasNews()); // its file went with it
}

} // namespace
} // namespace quop
