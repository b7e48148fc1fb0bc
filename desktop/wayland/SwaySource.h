#pragma once
// The windows sway shows, asked over its IPC socket ($SWAYSOCK) on every awake tick: sway sends no
// event when a floating window moves, so the tree is asked for (a fraction of a millisecond). The
// events sway does send (windows coming, going, changing workspace or output) wake a sleeping
// creature; for the moves it does not, the creature sleeps through only a few ticks at a time.

#include "desktop/wayland/WindowSource.h"

#include <memory>
#include <string>

namespace quop {

class TSwaySource final : public TWindowSource {
public:
    // Null when there is no sway socket to talk to.
    static std::unique_ptr<TSwaySource> Connect(const char* socketPath);
    ~TSwaySource() override;
    TSwaySource(const TSwaySource&) = delete;
    TSwaySource& operator=(const TSwaySource&) = delete;

    const char* Name() const override { return "sway's IPC"; }
    bool Refresh() override;
    const std::vector<TListedWindow>& Windows() const override { return FWindows; }
    int WakeDescriptor() const override { return FEvents; }
    void TakeWake() override;
    bool HasNews() const override { return FNews; }
    int TicksUnasked() const override;

private:
    explicit TSwaySource(int socket) : FSocket(socket) {}

    int FSocket = -1;
    int FEvents = -1; // a second connection, subscribed to sway's events
    bool FNews = false;
    std::vector<TListedWindow> FWindows;
};

} // namespace quop
