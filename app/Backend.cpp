#include "app/Backend.h"

#include <string_view>

namespace quop {

TBackendRequest ParseBackendVariable(const char* value) {
    const std::string_view name(value ? value : "");
    if (name.empty()) return {};
    if (name == "x11") return {TBackend::X11, {}};
    if (name == "wayland") return {TBackend::Wayland, {}};
    return {std::nullopt, "quop: QUOP_BACKEND must be x11 or wayland, not '" + std::string(name) + "'"};
}

TBackend ChooseBackend(std::optional<TBackend> forced, const TSessionOffer& offer) {
    if (forced) return *forced;
    if (!offer.WaylandDisplay) return TBackend::X11;
    if (offer.LayerShell && offer.WindowSource) return TBackend::Wayland;
    if (offer.XDisplay) return TBackend::X11;
    return offer.LayerShell ? TBackend::Wayland : TBackend::X11;
}

} // namespace quop
