#pragma once
// Which of the Linux backends runs: Wayland where the compositor offers a layer shell and tells
// where the windows are, X11 (directly or through XWayland) otherwise. QUOP_BACKEND=x11|wayland
// overrides the choice.

#include <optional>
#include <string>

namespace quop {

enum class TBackend { X11, Wayland };

struct TBackendRequest {
    std::optional<TBackend> Forced; // none: chosen by what the session offers
    std::string Error;              // set when the variable names no backend
};

// QUOP_BACKEND's value (null when it is not set).
TBackendRequest ParseBackendVariable(const char* value);

// What the session offers.
struct TSessionOffer {
    bool WaylandDisplay = false; // WAYLAND_DISPLAY is set
    bool LayerShell = false;     // the compositor offers layer-shell surfaces
    bool WindowSource = false;   // and a way to know where the windows are
    bool XDisplay = false;       // DISPLAY is set (XWayland, or an X session)
};

// Without a window source, XWayland serves better where there is one: the frog then still sees
// the X programs' windows and keeps everything the X11 backend has.
TBackend ChooseBackend(std::optional<TBackend> forced, const TSessionOffer& offer);

} // namespace quop
