// sway's window source against a stand-in for sway's IPC socket: what it asks, what wakes a
// sleeping creature, and how long it may go unasked.

#include "desktop/wayland/SwaySource.h"
#include "desktop/wayland/SwayTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quop {
namespace {

constexpr std::uint32_t Subscribe = 2;

std::string Tree(int x) {
    return R"({"type": "root", "nodes": [{"type": "output", "name": "HEADLESS-1", "nodes": [
        {"type": "workspace", "name": "1", "nodes": [], "floating_nodes": [
          {"id": 20, "type": "floating_con", "app_id": "shelf", "visible": true,
           "rect": {"x": )" +
           std::to_string(x) + R"(, "y": 900, "width": 300, "height": 60}}]}]}]})";
}

// Answers GET_TREE with a floating window at FShelfX, and SUBSCRIBE as told; keeps the subscribed
// connections so the test can send events on them.
class TFakeSway {
public:
    explicit TFakeSway(bool acceptsSubscription) : FAccepts(acceptsSubscription) {
        FPath = std::filesystem::temp_directory_path() / ("quop-fake-sway-" + std::to_string(getpid()));
        std::filesystem::remove(FPath);
        FListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, FPath.c_str());
        bind(FListener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(FListener, 4);
        FThread = std::thread([this] { Serve(); });
    }
    ~TFakeSway() {
        FStop = true;
        FThread.join();
        for (int fd : FConnections) close(fd);
        close(FListener);
        std::filesystem::remove(FPath);
    }
    const char* Path() const { return FPath.c_str(); }
    std::atomic<int> FShelfX{100};
    std::atomic<int> FTreesAsked{0};

    // An event to every subscribed connection (sway's events have the type's high bit set).
    void SendEvent() {
        std::lock_guard lock(FMutex);
        const std::string event = SwayRequest(0x80000003u, R"({"change": "close"})");
        for (int fd : FSubscribed) send(fd, event.data(), event.size(), MSG_NOSIGNAL);
    }
    void HangUpSubscribed() {
        std::lock_guard lock(FMutex);
        for (int fd : FSubscribed) shutdown(fd, SHUT_RDWR);
    }

private:
    void Serve() {
        std::vector<pollfd> fds;
        while (!FStop) {
            fds.assign(1, {FListener, POLLIN, 0});
            for (int fd : FConnections) fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents) FConnections.push_back(accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC));
            for (std::size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) Answer(fds[i].fd);
        }
    }
    void Answer(int fd) {
        char header[SwayHeaderSize];
        if (recv(fd, header, sizeof header, MSG_WAITALL) != static_cast<ssize_t>(sizeof header)) return;
        const auto length = SwayPayloadLength(std::string_view(header, sizeof header));
        std::uint32_t type = 0;
        std::memcpy(&type, header + 10, sizeof type);
        std::string payload(length.value_or(0), '\0');
        if (!payload.empty()) recv(fd, payload.data(), payload.size(), MSG_WAITALL);
        std::string answer;
        if (type == SwayGetTree) {
            ++FTreesAsked;
            answer = SwayRequest(type, Tree(FShelfX));
        } else if (type == Subscribe) {
            answer = SwayRequest(type, FAccepts ? R"({"success": true})" : R"({"success": false})");
            std::lock_guard lock(FMutex);
            if (FAccepts) FSubscribed.push_back(fd);
        }
        send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    bool FAccepts;
    std::filesystem::path FPath;
    int FListener = -1;
    std::vector<int> FConnections;
    std::vector<int> FSubscribed;
    std::mutex FMutex;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

bool Readable(int descriptor, int timeoutMs) {
    pollfd fd{descriptor, POLLIN, 0};
    return poll(&fd, 1, timeoutMs) == 1;
}

TEST(SwaySource, AskedEveryAwakeTickWokenByEvents) {
    TFakeSway sway(true);
    auto source = TSwaySource::Connect(sway.Path());
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->Refresh());
    ASSERT_EQ(source->Windows().size(), 1u);
    EXPECT_EQ(source->Windows()[0].Rect.Left, 100);
    // A floating window's move comes with no event: only asking finds it.
    sway.FShelfX = 200;
    EXPECT_TRUE(source->Refresh());
    EXPECT_EQ(source->Windows()[0].Rect.Left, 200);
    EXPECT_FALSE(source->Refresh());
    const int asked = sway.FTreesAsked;
    // Between ticks: the events sway does send wake the creature and leave news for the next ask.
    ASSERT_GE(source->WakeDescriptor(), 0);
    EXPECT_FALSE(Readable(source->WakeDescriptor(), 0));
    EXPECT_FALSE(source->HasNews());
    sway.SendEvent();
    sway.SendEvent();
    ASSERT_TRUE(Readable(source->WakeDescriptor(), 2000));
    source->TakeWake();
    EXPECT_TRUE(source->HasNews());
    EXPECT_EQ(sway.FTreesAsked, asked); // waking asks nothing
    source->Refresh();
    EXPECT_FALSE(source->HasNews());
    // It may sleep a few ticks, never long: the moves that come with no event are seen that late.
    EXPECT_GT(source->TicksUnasked(), 0);
    EXPECT_LE(source->TicksUnasked(), 10);
    // Sway gone from the events' connection: asked at every tick from then on.
    sway.HangUpSubscribed();
    ASSERT_TRUE(Readable(source->WakeDescriptor(), 2000));
    source->TakeWake();
    EXPECT_TRUE(source->HasNews());
    EXPECT_EQ(source->WakeDescriptor(), -1);
    EXPECT_EQ(source->TicksUnasked(), 0);
}

TEST(SwaySource, WithoutEventsAskedAtEveryTick) {
    TFakeSway sway(false);
    auto source = TSwaySource::Connect(sway.Path());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->WakeDescriptor(), -1);
    EXPECT_EQ(source->TicksUnasked(), 0);
    EXPECT_TRUE(source->Refresh());
}

TEST(SwaySource, NoSwayNoSource) {
    EXPECT_FALSE(TSwaySource::Connect(nullptr));
    EXPECT_FALSE(TSwaySource::Connect(""));
    EXPECT_FALSE(TSwaySource::Connect("/nonexistent/sway-ipc.sock"));
}

} // namespace
} // namespace quop
