#include "desktop/wayland/SwaySource.h"

#include "desktop/wayland/SwayTree.h"

#include <cerrno>
#include <cstring>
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

} // namespace

std::unique_ptr<TSwaySource> TSwaySource::Connect(const char* socketPath) {
    if (socketPath == nullptr || *socketPath == '\0') return nullptr;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(socketPath) >= sizeof address.sun_path) return nullptr;
    std::strcpy(address.sun_path, socketPath);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<TSwaySource> source(new TSwaySource(fd));
    // A socket that gives no tree is not sway's.
    if (source->Ask(SwayGetTree).empty()) return nullptr;
    return source;
}

TSwaySource::~TSwaySource() {
    if (FSocket >= 0) close(FSocket);
}

std::string TSwaySource::Ask(std::uint32_t type) {
    if (FSocket < 0 || !WriteAll(FSocket, SwayRequest(type))) return {};
    std::string header(SwayHeaderSize, '\0');
    if (!ReadAll(FSocket, header.data(), header.size())) return {};
    const auto length = SwayPayloadLength(header);
    if (!length || *length > MaxAnswer) return {};
    std::string payload(*length, '\0');
    if (!ReadAll(FSocket, payload.data(), payload.size())) return {};
    return payload;
}

bool TSwaySource::Refresh() {
    const std::string answer = Ask(SwayGetTree);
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
