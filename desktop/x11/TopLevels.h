#pragma once
// The root window's children in stacking order, kept current from the server's structure events
// (created, destroyed, configured, mapped, unmapped, reparented, circulated) instead of being
// asked for on every tick. Free of X so the bookkeeping is tested without a display.

#include "core/Geometry.h"

#include <string>
#include <vector>

namespace quop {

struct TTopLevel {
    THandle Window = NoWindow;
    TRect Rect; // outer rectangle, border included
    bool Mapped = false;
    bool OverrideRedirect = false;
    // Filled in by asking the server once the window is mapped; Rect may be partial before.
    bool Fetched = false;
    bool InputOutput = true;
    std::string OwnClass;
};

class TTopLevels {
public:
    // Replaces everything with the tree as read, bottom first.
    void Reset(std::vector<TTopLevel> windows) { FWindows = std::move(windows); }

    void Created(THandle window, const TRect& rect, bool overrideRedirect);
    void Destroyed(THandle window);
    // New geometry; restacked just above `above`, or to the bottom when it is NoWindow.
    void Configured(THandle window, const TRect& rect, THandle above, bool overrideRedirect);
    void Mapped(THandle window, bool overrideRedirect);
    void Unmapped(THandle window);
    // Reparented into the root: on top, its size still to be asked for.
    void Adopted(THandle window, TPoint at, bool overrideRedirect);
    void Circulated(THandle window, bool toTop);
    void Moved(THandle window, TPoint at);

    TTopLevel* Find(THandle window);
    const std::vector<TTopLevel>& Windows() const { return FWindows; }
    std::vector<TTopLevel>& Windows() { return FWindows; }
    // Set by every change, cleared by whoever rebuilds from the list.
    bool Changed() const { return FChanged; }
    void ClearChanged() { FChanged = false; }

private:
    std::size_t IndexOf(THandle window) const;
    void MoveTo(std::size_t from, std::size_t to);

    std::vector<TTopLevel> FWindows; // bottom first
    bool FChanged = true;
};

} // namespace quop
