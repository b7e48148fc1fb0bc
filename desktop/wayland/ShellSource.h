#pragma once
// The windows GNOME Shell shows, from the frog's extension over the session bus: the list is asked
// for only after the extension said it changed. The frog's own window is left out by its process
// id; other frogs' windows (class TQuop) stay. While the extension is away (disabled, or the
// screen locked) the frog keeps the windows it last knew: when it comes back, they are most
// likely where they were, and the frog stays on the window it stood on.

#include "desktop/wayland/ShellBus.h"
#include "desktop/wayland/WindowSource.h"

#include <functional>
#include <sys/types.h>

namespace quop {

class TShellSource final : public TWindowSource {
public:
    // Windows of processes `skip` names (the frog itself, the creatures the registry lists) are
    // left out.
    TShellSource(TShellBus& bus, std::function<bool(pid_t)> skip);

    const char* Name() const override { return "the GNOME Shell extension"; }
    bool Refresh() override;
    const std::vector<TListedWindow>& Windows() const override { return FWindows; }
    // Every change comes with the extension's word on the session bus: the creature may sleep.
    int WakeDescriptor() const override { return FBus.Fd(); }
    void TakeWake() override { FBus.Dispatch(); }
    bool HasNews() const override { return FBus.Changed(); }
    // GNOME's, as the extension reads it.
    std::optional<std::uint32_t> DoubleClickMs() const override;

private:
    TShellBus& FBus;
    std::function<bool(pid_t)> FSkip;
    std::vector<TShellWindow> FListed; // as the extension gave them
    std::vector<TListedWindow> FWindows;
};

} // namespace quop
