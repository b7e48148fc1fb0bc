// GLib's sources run from a loop that is not GLib's: what is due shortens the wait, descriptors
// are watched by the caller's poll, and what became ready is dispatched.

#include "settings/gtk/MainContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glib-unix.h>
#include <unistd.h>
#include <vector>

namespace quop::test {
namespace {

// One turn of the program's loop: prepare, wait at most `limitMs` as the view allows, dispatch.
void Turn(TMainContext& context, int limitMs, int capacity = 8) {
    std::array<pollfd, 8> fds{};
    int timeoutMs = -1;
    const int count = context.Prepare(fds.data(), capacity, timeoutMs);
    const int wait = timeoutMs < 0 ? limitMs : std::min(timeoutMs, limitMs);
    poll(fds.data(), static_cast<nfds_t>(count), wait);
    context.Dispatch(fds.data(), count);
}

gboolean Count(gpointer counter) {
    ++*static_cast<int*>(counter);
    return G_SOURCE_REMOVE;
}

gboolean CountFd(gint, GIOCondition, gpointer counter) {
    return Count(counter);
}

class MainContext : public ::testing::Test {
protected:
    TMainContext Context;
    int Runs = 0;
    std::vector<guint> Sources;
    ~MainContext() override {
        for (guint id : Sources) {
            if (GSource* source = g_main_context_find_source_by_id(nullptr, id)) g_source_destroy(source);
        }
    }
};

TEST_F(MainContext, AnIdleSourceMakesTheWaitZeroAndRuns) {
    Sources.push_back(g_idle_add(&Count, &Runs));
    std::array<pollfd, 8> fds{};
    int timeoutMs = -1;
    const int count = Context.Prepare(fds.data(), 8, timeoutMs);
    EXPECT_EQ(timeoutMs, 0);
    Context.Dispatch(fds.data(), count);
    EXPECT_EQ(Runs, 1);
}

TEST_F(MainContext, ATimeoutShortensTheWaitAndRunsWhenDue) {
    Sources.push_back(g_timeout_add(30, &Count, &Runs));
    std::array<pollfd, 8> fds{};
    int timeoutMs = -1;
    const int count = Context.Prepare(fds.data(), 8, timeoutMs);
    EXPECT_GE(timeoutMs, 0);
    EXPECT_LE(timeoutMs, 30);
    Context.Dispatch(fds.data(), count);
    EXPECT_EQ(Runs, 0) << "ran before it was due";
    for (int turn = 0; turn < 20 && Runs == 0; ++turn) Turn(Context, 50);
    EXPECT_EQ(Runs, 1);
}

TEST_F(MainContext, AReadableDescriptorIsWatchedAndDispatched) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Sources.push_back(g_unix_fd_add(pipeFds[0], G_IO_IN, &CountFd, &Runs));
    Turn(Context, 0);
    EXPECT_EQ(Runs, 0) << "ran with nothing to read";
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
    Turn(Context, 1000);
    EXPECT_EQ(Runs, 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

// Descriptors the loop has no room for are not forgotten: the wait stays short.
TEST_F(MainContext, WithoutRoomForItsDescriptorsTheWaitIsShort) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Sources.push_back(g_unix_fd_add(pipeFds[0], G_IO_IN, &CountFd, &Runs));
    std::array<pollfd, 1> fds{};
    int timeoutMs = -1;
    const int count = Context.Prepare(fds.data(), 0, timeoutMs);
    EXPECT_EQ(count, 0);
    EXPECT_GE(timeoutMs, 0);
    EXPECT_LE(timeoutMs, 10);
    Context.Dispatch(fds.data(), count);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

} // namespace
} // namespace quop::test
