#pragma once
// Which of the Linux backends runs: Wayland where the compositor offers a layer shell (or, on GNOME,
// the Shell extension places the frog's window) and tells where the windows are, X11 (directly or
// through XWayland) otherwise. QUOP_BACKEND=x11|wayland overrides the choice.

#include <optional>
#include <string>
#include <string_view>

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
    bool ShellExtension = false; // GNOME Shell's extension places the frog's ordinary window
};

// What the frog says on GNOME when the Shell extension (its uuid) is not enabled: it runs through
// XWayland, or, with QUOP_BACKEND=wayland, not at all. Says how to enable it.
std::string ShellExtensionNotEnabled(std::string_view uuid, bool waylandForced);
// ... and when the extension speaks another version of its interface than this frog's.
std::string ShellExtensionOtherVersion(std::string_view uuid, unsigned version, unsigned ours,
                                       bool waylandForced);

// Without a window source, XWayland serves better where there is one: the frog then still sees
// the X programs' windows and keeps everything the X11 backend has.
TBackend ChooseBackend(std::optional<TBackend> forced, const TSessionOffer& offer);

} // namespace quop
