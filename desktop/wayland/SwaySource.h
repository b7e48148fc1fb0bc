#pragma once
// The windows sway shows, asked over its IPC socket ($SWAYSOCK) on every awake tick: sway sends no
// event when a floating window moves, so the tree is asked for (a fraction of a millisecond).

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

private:
    explicit TSwaySource(int socket) : FSocket(socket) {}
    // The answer's payload; empty when sway did not answer in time or the socket broke.
    std::string Ask(std::uint32_t type);

    int FSocket = -1;
    std::vector<TListedWindow> FWindows;
};

} // namespace quop
