#include "desktop/wayland/SwaySource.h"

#include "desktop/wayland/SwayTree.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quop {

namespace {

// A compositor that does not answer within this keeps the creature on the windows it knew.
constexpr int AnswerTimeoutMs = 500;
// A tree larger than this is no answer of sway's.
constexpr std::uint32_t MaxAnswer = 64u << 20;

bool WriteAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReadAll(int socket, char* into, std::size_t size) {
    while (size > 0) {
        pollfd fd{socket, POLLIN, 0};
        const int ready = poll(&fd, 1, AnswerTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = recv(socket, into, size, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The answer's payload; empty when sway did not answer in time or the socket broke.
std::string Ask(int socket, std::uint32_t type, std::string_view payload = {}) {
    if (socket < 0 || !WriteAll(socket, SwayRequest(type, payload))) return {};
    std::string header(SwayHeaderSize, '\0');
    if (!ReadAll(socket, header.data(), header.size())) return {};
    const auto length = SwayPayloadLength(header);
    if (!length || *length > MaxAnswer) return {};
    std::string answer(*length, '\0');
    if (!ReadAll(socket, answer.data(), answer.size())) return {};
    return answer;
}

int ConnectTo(const char* socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(socketPath) >= sizeof address.sun_path) return -1;
    std::strcpy(address.sun_path, socketPath);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The events that may change where windows show (outputs come over the Wayland connection).
constexpr std::string_view Subscription = R"(["window","workspace"])";
constexpr std::uint32_t SwaySubscribe = 2;

// How long a creature may sleep on sway without asking: a floating window's move is seen this late.
constexpr int SwayTicksUnasked = 10;

} // namespace

std::unique_ptr<TSwaySource> TSwaySource::Connect(const char* socketPath) {
    if (socketPath == nullptr || *socketPath == '\0') return nullptr;
    const int fd = ConnectTo(socketPath);
    if (fd < 0) return nullptr;
    std::unique_ptr<TSwaySource> source(new TSwaySource(fd));
    // A socket that gives no tree is not sway's.
    if (Ask(fd, SwayGetTree).empty()) return nullptr;
    // Without its events the creature asks on every tick, as it must without them.
    const int events = ConnectTo(socketPath);
    const std::string answer = Ask(events, SwaySubscribe, Subscription);
    if (answer.find("true") != std::string::npos && fcntl(events, F_SETFL, O_NONBLOCK) == 0) {
        source->FEvents = events;
    } else if (events >= 0) {
        close(events);
    }
    return source;
}

TSwaySource::~TSwaySource() {
    if (FSocket >= 0) close(FSocket);
    if (FEvents >= 0) close(FEvents);
}

void TSwaySource::TakeWake() {
    if (FEvents < 0) return;
    // What changed is read from the tree: the events themselves are not needed.
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(FEvents, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) {
            FNews = true;
            continue;
        }
        // Closed or broken: sway is gone, or is asked at every tick from now on.
        if (got == 0 || errno != EAGAIN) {
            close(FEvents);
            FEvents = -1;
            FNews = true;
        }
        return;
    }
}

int TSwaySource::TicksUnasked() const {
    return FEvents >= 0 ? SwayTicksUnasked : 0;
}

bool TSwaySource::Refresh() {
    FNews = false;
    const std::string answer = Ask(FSocket, SwayGetTree);
    if (answer.empty()) {
        // A half-read answer would put the next one out of step: talk no more.
        if (FSocket >= 0) close(FSocket);
        FSocket = -1;
        return false;
    }
    const auto tree = ParseJson(answer);
    if (!tree) return false;
    std::vector<TListedWindow> windows = SwayWindows(*tree);
    if (windows == FWindows) return false;
    FWindows = std::move(windows);
    return true;
}

} // namespace quop
