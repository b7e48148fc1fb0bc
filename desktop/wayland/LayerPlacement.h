#pragma once
// The creature's surface as a layer-shell surface of one output, taking no keyboard and reserving
// no room, moved by its margins: on the overlay layer, above every window, or on the bottom layer,
// beneath them, when it is not to stay on top.

#include "desktop/wayland/SurfacePlacement.h"
#include "desktop/wayland/WaylandConnection.h"

struct zwlr_layer_surface_v1;

namespace quop {

class TLayerPlacement final : public TSurfacePlacement {
public:
    explicit TLayerPlacement(TWaylandConnection& connection) : FWl(connection) {}
    ~TLayerPlacement() override { Drop(); }
    TLayerPlacement(const TLayerPlacement&) = delete;
    TLayerPlacement& operator=(const TLayerPlacement&) = delete;

    void Make(wl_surface* surface, const TWlOutput& output, const TRect& rect,
              TSurfaceRoleEvents& events) override;
    void Acknowledge(std::uint32_t serial) override;
    void Move(const TRect& rect) override;
    void Drop() override;
    bool OnOneOutput() const override { return true; }
    bool ShowsAt(const TRect&) const override { return !FLayerChanged; }
    bool SetAbove(bool above) override;

private:
    TWaylandConnection& FWl;
    zwlr_layer_surface_v1* FLayer = nullptr;
    TRect FOutputRect;
    bool FAbove = true;
    bool FLayerChanged = false; // the next move puts the surface on the layer FAbove says
};

} // namespace quop
