#pragma once
// The creature's surface on GNOME, which offers no layer shell: an ordinary toplevel window (app
// id TQuop, no decorations: mutter draws none for it), placed by the Shell's extension when asked
// over the session bus. The extension keeps it above other windows without focus, out of the
// overview and the window lists. The window first maps where mutter puts it, before the extension
// can place it: when the window list shows it somewhere else than it was put, it is put again.

#include "desktop/wayland/ShellBus.h"
#include "desktop/wayland/SurfacePlacement.h"
#include "desktop/wayland/WaylandConnection.h"

#include <optional>

struct xdg_surface;
struct xdg_toplevel;

namespace quop {

class TShellPlacement final : public TSurfacePlacement {
public:
    TShellPlacement(TWaylandConnection& connection, TShellBus& bus) : FWl(connection), FBus(bus) {}
    ~TShellPlacement() override { Drop(); }
    TShellPlacement(const TShellPlacement&) = delete;
    TShellPlacement& operator=(const TShellPlacement&) = delete;

    void Make(wl_surface* surface, const TWlOutput& output, const TRect& rect,
              TSurfaceRoleEvents& events) override;
    void Acknowledge(std::uint32_t serial) override;
    void Move(const TRect& rect) override;
    void Drop() override;
    bool OnOneOutput() const override { return false; }
    bool ShowsAt(const TRect& rect) const override;
    bool SetAbove(bool above) override;

private:
    TWaylandConnection& FWl;
    TShellBus& FBus;
    xdg_surface* FXdgSurface = nullptr;
    xdg_toplevel* FToplevel = nullptr;
    std::optional<TPoint> FPut;   // where it was last asked to go
    std::uint64_t FPutAtList = 0; // the window lists that had come by then
    bool FAbove = true;
};

} // namespace quop
