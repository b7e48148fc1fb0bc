#include "desktop/wayland/ShellPlacement.h"

#include "core/Creature.h"
#include "xdg-shell-protocol.h"

namespace quop {

namespace {

TSurfaceRoleEvents& Events(void* data) {
    return *static_cast<TSurfaceRoleEvents*>(data);
}

const xdg_surface_listener SurfaceListener = {
    [](void* data, xdg_surface*, std::uint32_t serial) { Events(data).Configured(serial); },
};

// The size mutter suggests is not taken: the creature's window is as large as its picture.
const xdg_toplevel_listener ToplevelListener = {
    .configure = [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    .close = [](void* data, xdg_toplevel*) { Events(data).CloseRequested(); },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

} // namespace

void TShellPlacement::Make(wl_surface* surface, const TWlOutput&, const TRect&, TSurfaceRoleEvents& events) {
    FXdgSurface = xdg_wm_base_get_xdg_surface(FWl.WmBase(), surface);
    xdg_surface_add_listener(FXdgSurface, &SurfaceListener, &events);
    FToplevel = xdg_surface_get_toplevel(FXdgSurface);
    xdg_toplevel_add_listener(FToplevel, &ToplevelListener, &events);
    // What the extension and other creatures know it by.
    xdg_toplevel_set_app_id(FToplevel, CreatureClassName);
    xdg_toplevel_set_title(FToplevel, "Quop");
    FPut.reset();
}

void TShellPlacement::Acknowledge(std::uint32_t serial) {
    if (FXdgSurface) xdg_surface_ack_configure(FXdgSurface, serial);
}

void TShellPlacement::Move(const TRect& rect) {
    if (!FToplevel) return;
    FPut = TPoint{rect.Left, rect.Top};
    FPutAtList = FBus.Lists();
    FBus.PlaceFrog(rect.Left, rect.Top, FAbove);
}

bool TShellPlacement::ShowsAt(const TRect& rect) const {
    if (!FToplevel || !FPut) return true;
    // Put there again only after a list that came since: once for each thing that moved it.
    if (FBus.Lists() == FPutAtList || !FBus.Present()) return true;
    const std::optional<TRect> shown = FBus.OwnFrame();
    return !shown || (shown->Left == rect.Left && shown->Top == rect.Top);
}

bool TShellPlacement::SetAbove(bool above) {
    if (above == FAbove) return false;
    FAbove = above;
    if (FPut) FBus.PlaceFrog(FPut->X, FPut->Y, FAbove);
    return false;
}

void TShellPlacement::Drop() {
    if (FToplevel) xdg_toplevel_destroy(FToplevel);
    if (FXdgSurface) xdg_surface_destroy(FXdgSurface);
    FToplevel = nullptr;
    FXdgSurface = nullptr;
}

} // namespace quop
