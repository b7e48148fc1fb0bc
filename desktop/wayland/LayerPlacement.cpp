#include "desktop/wayland/LayerPlacement.h"

#include "desktop/wayland/LayerShell.h"

#include <algorithm>

namespace quop {

namespace {

TSurfaceRoleEvents& Events(void* data) {
    return *static_cast<TSurfaceRoleEvents*>(data);
}

const zwlr_layer_surface_v1_listener LayerListener = {
    [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t, std::uint32_t) {
        Events(data).Configured(serial);
    },
    [](void* data, zwlr_layer_surface_v1*) { Events(data).ClosedByCompositor(); },
};

// Staying on top, the creature shows above every window; otherwise beneath them, above the
// desktop's background.
zwlr_layer_shell_v1_layer LayerFor(bool above) {
    return above ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
}

} // namespace

void TLayerPlacement::Make(wl_surface* surface, const TWlOutput& output, const TRect& rect,
                           TSurfaceRoleEvents& events) {
    FOutputRect = output.Logical;
    FLayer = zwlr_layer_shell_v1_get_layer_surface(FWl.LayerShell(), surface, output.Output, LayerFor(FAbove),
                                                   "quop");
    FLayerChanged = false;
    zwlr_layer_surface_v1_add_listener(FLayer, &LayerListener, &events);
    zwlr_layer_surface_v1_set_anchor(FLayer,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed against the whole output, whatever panels reserve; it reserves nothing itself.
    zwlr_layer_surface_v1_set_exclusive_zone(FLayer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(FLayer, 0);
    zwlr_layer_surface_v1_set_size(FLayer, static_cast<std::uint32_t>(std::max(1, rect.Right - rect.Left)),
                                   static_cast<std::uint32_t>(std::max(1, rect.Bottom - rect.Top)));
    zwlr_layer_surface_v1_set_margin(FLayer, rect.Top - FOutputRect.Top, 0, 0, rect.Left - FOutputRect.Left);
}

void TLayerPlacement::Acknowledge(std::uint32_t serial) {
    if (FLayer) zwlr_layer_surface_v1_ack_configure(FLayer, serial);
}

void TLayerPlacement::Move(const TRect& rect) {
    if (!FLayer) return;
    if (FLayerChanged) zwlr_layer_surface_v1_set_layer(FLayer, LayerFor(FAbove));
    FLayerChanged = false;
    zwlr_layer_surface_v1_set_size(FLayer, static_cast<std::uint32_t>(rect.Right - rect.Left),
                                   static_cast<std::uint32_t>(rect.Bottom - rect.Top));
    zwlr_layer_surface_v1_set_margin(FLayer, rect.Top - FOutputRect.Top, 0, 0, rect.Left - FOutputRect.Left);
}

bool TLayerPlacement::SetAbove(bool above) {
    if (above == FAbove) return false;
    FAbove = above;
    // A compositor whose layer shell cannot move a surface between layers gets a new surface.
    if (FLayer && zwlr_layer_surface_v1_get_version(FLayer) < ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION)
        return true;
    FLayerChanged = FLayer != nullptr;
    return false;
}

void TLayerPlacement::Drop() {
    if (FLayer) zwlr_layer_surface_v1_destroy(FLayer);
    FLayer = nullptr;
}

} // namespace quop
