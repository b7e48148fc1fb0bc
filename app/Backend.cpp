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
    const bool placed = offer.LayerShell || offer.ShellExtension;
    if (placed && offer.WindowSource) return TBackend::Wayland;
    if (offer.XDisplay) return TBackend::X11;
    return placed ? TBackend::Wayland : TBackend::X11;
}

namespace {

std::string Meanwhile(bool waylandForced) {
    return waylandForced ? ", which QUOP_BACKEND=wayland needs"
                         : ": the frog runs through XWayland and stands only on X11 windows";
}

} // namespace

std::string ShellExtensionNotEnabled(std::string_view uuid, bool waylandForced) {
    const std::string name(uuid);
    return "quop: the GNOME Shell extension " + name + " is not enabled" + Meanwhile(waylandForced) +
           ". Enable it once with `gnome-extensions enable " + name +
           "` (just installed: log out and in first, so the shell finds it).";
}

std::string ShellExtensionOtherVersion(std::string_view uuid, unsigned version, unsigned ours,
                                       bool waylandForced) {
    return "quop: the GNOME Shell extension " + std::string(uuid) + " speaks version " +
           std::to_string(version) + " of its interface, this frog version " + std::to_string(ours) +
           Meanwhile(waylandForced) +
           ". Install the frog and the extension from one package, then log out and in.";
}

} // namespace quop
