#pragma once
// How creatures on one Wayland desktop find each other where the compositor does not list their
// surfaces (sway's tree leaves out layer surfaces): each one keeps a file named by its process id
// in a directory of the session's runtime directory, holding the rectangle it shows at; each reads
// the others' files on its awake ticks, and is woken between them when another one's file changes.
// A file whose process has ended is taken away.

#include "desktop/wayland/WindowSource.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quop {

// The directory for a session, under the runtime directory; none without one. The display's name
// keeps the creatures of two sessions apart.
std::optional<std::filesystem::path> FrogRegistryDirectory(const char* runtimeDirectory, const char* display);

// A file's text and back; a text that is not four integers gives nothing.
std::string FrogRecord(const TRect& rect);
std::optional<TRect> ParseFrogRecord(std::string_view text);

// Handles of the registry's creatures, apart from any compositor's window ids.
inline constexpr THandle FrogHandleBase = THandle{1} << 40;

class TFrogRegistry final : public TWindowSource {
public:
    // Makes the directory (owner only) when it is missing.
    TFrogRegistry(std::filesystem::path directory, pid_t own);
    ~TFrogRegistry() override;
    TFrogRegistry(const TFrogRegistry&) = delete;
    TFrogRegistry& operator=(const TFrogRegistry&) = delete;

    // Where this creature shows now; written only when it changed.
    void Publish(const TRect& rect);
    // The others, as class TQuop, ordered by process id.
    const char* Name() const override { return "the creatures' registry"; }
    bool Refresh() override;
    const std::vector<TListedWindow>& Windows() const override { return FWindows; }
    // Whether a process is one of the creatures found at the last Refresh.
    bool IsFrog(pid_t pid) const;
    // Readable when another creature's file came, changed or went (none where the system watches
    // no directories: then only the awake ticks see them).
    int WakeDescriptor() const override { return FWatch; }
    void TakeWake() override;
    bool HasNews() const override { return FNews; }
    // Unwatched, the others' moves are seen only by looking: a sleeping creature looks now and then.
    int TicksUnasked() const override { return FWatch >= 0 ? INT_MAX : UnwatchedTicksUnasked; }
    static constexpr int UnwatchedTicksUnasked = 10;

private:
    std::filesystem::path FDirectory;
    pid_t FOwn;
    int FWatch = -1;
    bool FNews = false;
    std::optional<TRect> FPublished;
    std::vector<TListedWindow> FWindows;
};

} // namespace quop
