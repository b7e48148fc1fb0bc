#pragma once
// The creature's surface as a layer-shell surface on the overlay layer of one output, above every
// window, taking no keyboard and reserving no room, moved by its margins.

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

private:
    TWaylandConnection& FWl;
    zwlr_layer_surface_v1* FLayer = nullptr;
    TRect FOutputRect;
};

} // namespace quop
