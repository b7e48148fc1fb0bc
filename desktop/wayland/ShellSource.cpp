#include "desktop/wayland/ShellSource.h"

#include "desktop/wayland/FrogRegistry.h"

namespace quop {

TShellSource::TShellSource(TShellBus& bus, std::function<bool(pid_t)> skip)
    : FBus(bus), FSkip(std::move(skip)) {}

bool TShellSource::Refresh() {
    FBus.Dispatch();
    if (FBus.TakeChanged()) {
        // Not answered in time: the windows as they were, asked again at the next change.
        if (auto listed = FBus.GetWindows()) FListed = std::move(*listed);
        // What came while the answer was awaited waits in the connection's queue, where no
        // descriptor tells of it.
        FBus.Dispatch();
    }
    // Filtered every time: which processes are creatures changes without any word of the Shell's.
    std::vector<TListedWindow> windows;
    windows.reserve(FListed.size());
    for (const TShellWindow& window : FListed) {
        // An id the handles cannot hold apart from the registry's is no window of the extension's.
        if (window.Id == 0 || window.Id >= FrogHandleBase) continue;
        if (window.Rect.Right <= window.Rect.Left || window.Rect.Bottom <= window.Rect.Top) continue;
        if (window.Pid != 0 && FSkip(static_cast<pid_t>(window.Pid))) continue;
        windows.push_back({static_cast<THandle>(window.Id), window.Rect, window.ClassName});
    }
    const bool changed = windows != FWindows;
    FWindows = std::move(windows);
    return changed;
}

std::optional<std::uint32_t> TShellSource::DoubleClickMs() const {
    const std::optional<int> ms = FBus.DoubleClickTime();
    if (!ms || *ms <= 0) return std::nullopt;
    return static_cast<std::uint32_t>(*ms);
}

} // namespace quop
