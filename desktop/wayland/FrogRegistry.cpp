#include "desktop/wayland/FrogRegistry.h"

#include "core/Creature.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quop {

namespace {

constexpr std::size_t MaxRecord = 64;

bool Alive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

std::optional<pid_t> PidOf(const std::string& name) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

std::optional<std::string> ReadSmall(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    char buffer[MaxRecord];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got <= 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(got));
}

} // namespace

std::optional<std::filesystem::path> FrogRegistryDirectory(const char* runtimeDirectory,
                                                           const char* display) {
    if (runtimeDirectory == nullptr || *runtimeDirectory != '/') return std::nullopt;
    std::string name = "quop-frogs-";
    // A display named by a path becomes one file name.
    for (const char* c = display && *display ? display : "wayland-0"; *c; ++c) name += *c == '/' ? '_' : *c;
    return std::filesystem::path(runtimeDirectory) / name;
}

std::string FrogRecord(const TRect& rect) {
    return std::to_string(rect.Left) + ' ' + std::to_string(rect.Top) + ' ' + std::to_string(rect.Right) +
           ' ' + std::to_string(rect.Bottom) + '\n';
}

std::optional<TRect> ParseFrogRecord(std::string_view text) {
    std::int32_t values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::int32_t& value : values) {
        while (at < end && *at == ' ') ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    if (at == end || *at != '\n' || at + 1 != end) return std::nullopt;
    const TRect rect{values[0], values[1], values[2], values[3]};
    if (rect.Right < rect.Left || rect.Bottom < rect.Top) return std::nullopt;
    return rect;
}

TFrogRegistry::TFrogRegistry(std::filesystem::path directory, pid_t own)
    : FDirectory(std::move(directory)), FOwn(own) {
    mkdir(FDirectory.c_str(), 0700);
    // Records arrive by rename and leave by removal; the half-written files beside them are not
    // watched.
    FWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FWatch >= 0 && inotify_add_watch(FWatch, FDirectory.c_str(), IN_MOVED_TO | IN_DELETE) < 0) {
        close(FWatch);
        FWatch = -1;
    }
}

TFrogRegistry::~TFrogRegistry() {
    if (FWatch >= 0) close(FWatch);
    std::error_code error;
    std::filesystem::remove(FDirectory / std::to_string(FOwn), error);
}

void TFrogRegistry::Publish(const TRect& rect) {
    if (FPublished == rect) return;
    FPublished = rect;
    // Written beside and renamed over, so a reader never sees half a record.
    const std::filesystem::path file = FDirectory / std::to_string(FOwn);
    const std::filesystem::path fresh = FDirectory / ("." + std::to_string(FOwn) + ".new");
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string record = FrogRecord(rect);
    const bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    close(fd);
    if (!written || rename(fresh.c_str(), file.c_str()) != 0) FPublished.reset();
    // Its own echo read at once, so it wakes nothing.
    TakeWake();
}

bool TFrogRegistry::Refresh() {
    FNews = false;
    std::vector<TListedWindow> windows;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FDirectory, error)) {
        const std::string name = entry.path().filename().string();
        const auto pid = PidOf(name);
        if (!pid || *pid == FOwn) continue;
        if (!Alive(*pid)) {
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        const auto text = ReadSmall(entry.path());
        const auto rect = text ? ParseFrogRecord(*text) : std::nullopt;
        if (rect) windows.push_back({FrogHandleBase + static_cast<THandle>(*pid), *rect, CreatureClassName});
    }
    std::sort(windows.begin(), windows.end(),
              [](const TListedWindow& a, const TListedWindow& b) { return a.Handle < b.Handle; });
    if (windows == FWindows) return false;
    FWindows = std::move(windows);
    return true;
}

void TFrogRegistry::TakeWake() {
    if (FWatch < 0) return;
    const std::string own = std::to_string(FOwn);
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(FWatch, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // This creature's own moves are no news to it.
            if (event->len == 0 || own != event->name) FNews = true;
            at += sizeof(inotify_event) + event->len;
        }
    }
}

bool TFrogRegistry::IsFrog(pid_t pid) const {
    const THandle handle = FrogHandleBase + static_cast<THandle>(pid);
    return std::any_of(FWindows.begin(), FWindows.end(),
                       [handle](const TListedWindow& window) { return window.Handle == handle; });
}

} // namespace quop
