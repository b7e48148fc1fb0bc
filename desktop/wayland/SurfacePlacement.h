#pragma once
// How the creature's surface takes its place on the desktop: the role it is given and how it is
// moved. On KWin and sway it is a layer-shell surface moved by its margins on its output; on GNOME
// an ordinary window that the Shell's extension moves when asked over the session bus.

#include "core/Geometry.h"

#include <cstdint>

struct wl_surface;

namespace quop {

struct TWlOutput;

// What the role's events tell the creature's window.
class TSurfaceRoleEvents {
public:
    virtual ~TSurfaceRoleEvents() = default;
    // A configure that the next commit answers.
    virtual void Configured(std::uint32_t serial) = 0;
    // The role is gone (its output went away): the next paint makes the surface anew.
    virtual void ClosedByCompositor() = 0;
    // The desktop asks the creature to go, as a window manager's close request.
    virtual void CloseRequested() = 0;
};

class TSurfacePlacement {
public:
    virtual ~TSurfacePlacement() = default;
    // Gives the new surface its role on the output, at the rectangle (logical pixels); commits
    // nothing.
    virtual void Make(wl_surface* surface, const TWlOutput& output, const TRect& rect,
                      TSurfaceRoleEvents& events) = 0;
    // Answers a configure, before the commit that follows it.
    virtual void Acknowledge(std::uint32_t serial) = 0;
    // Sizes and places the surface at the rectangle, before the commit that shows it there.
    virtual void Move(const TRect& rect) = 0;
    // Ends the role, before the surface goes.
    virtual void Drop() = 0;
    // Whether the surface stays on its output: one crossing to another moves on a new surface.
    virtual bool OnOneOutput() const = 0;
    // Whether the surface shows at the rectangle, as it was put there, as far as is known; when
    // not, the next paint moves it there again.
    virtual bool ShowsAt(const TRect&) const { return true; }
    // "Always on top": above every window or beneath them, from the next move on. Whether the
    // surface must be made anew for it.
    virtual bool SetAbove(bool above) = 0;
};

} // namespace quop
