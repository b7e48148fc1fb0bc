#pragma once
// The windows KWin shows, from its window-management protocol: every window's place, state and
// process come as events, and the stacking order as a list, so the creature never asks. KWin
// offers the protocol only to programs whose installed desktop entry names it
// (X-KDE-Wayland-Interfaces=org_kde_plasma_window_management).

#include "desktop/wayland/WindowSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <unordered_map>

struct org_kde_plasma_window_management;
struct org_kde_plasma_window;

namespace quop {

class TPlasmaSource final : public TWindowSource {
public:
    // Windows of processes `skip` names (the creature itself, the other creatures that the
    // registry lists) are left out.
    TPlasmaSource(org_kde_plasma_window_management* manager, std::function<bool(pid_t)> skip);
    ~TPlasmaSource() override;
    TPlasmaSource(const TPlasmaSource&) = delete;
    TPlasmaSource& operator=(const TPlasmaSource&) = delete;

    const char* Name() const override { return "KWin's window management"; }
    bool Refresh() override;
    const std::vector<TListedWindow>& Windows() const override { return FWindows; }
    bool HasNews() const override { return FDirty; }
    // KDE's, from its kdeglobals files.
    std::optional<std::uint32_t> DoubleClickMs() const override;

    struct TWindow {
        TPlasmaSource* Source = nullptr;
        org_kde_plasma_window* Proxy = nullptr;
        THandle Handle = NoWindow;
        TRect Rect;
        std::string AppId;
        pid_t Pid = 0;
        bool Minimized = false;
        bool Ready = false; // its initial state arrived
    };
    // The protocol's events; not for callers.
    void WindowCreated(const char* uuid);
    void StackingOrder(const char* uuids);
    void WindowChanged() { FDirty = true; }
    void WindowGone(TWindow& window);

private:
    org_kde_plasma_window_management* FManager;
    std::function<bool(pid_t)> FSkip;
    std::unordered_map<std::string, std::unique_ptr<TWindow>> FByUuid;
    std::vector<std::string> FOrder; // bottom to top
    THandle FNextHandle = 1;
    bool FDirty = true;
    std::vector<TListedWindow> FWindows;
};

} // namespace quop
