#pragma once
// The desktop's top-level windows at one moment, bottom to top, as one tick's window queries see
// them. Kept free of X so hit-testing is tested without a display.

#include "core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quop {

struct TStackedWindow {
    THandle Handle = NoWindow;
    TRect Rect;                             // outer rectangle, the window manager's frame included
    const std::string* ClassName = nullptr; // never null once pushed; empty when the window has none
};

class TWindowStack {
public:
    // Forgets the windows but keeps the storage, so rebuilding every tick allocates nothing.
    void Clear() { FWindows.clear(); }
    // Puts a window above all windows pushed so far.
    void PushTop(THandle handle, const TRect& rect, const std::string& className);

    // The topmost window whose rectangle holds the point, or NoWindow; `skipped` is looked through.
    THandle WindowAt(TPoint point, THandle skipped = NoWindow) const;
    // The window with this handle, or null.
    const TStackedWindow* Find(THandle handle) const;
    // Whether a window above this one (not of the skipped class) overlaps it.
    bool CoveredByOthers(THandle handle, std::string_view skippedClass) const;

    const std::vector<TStackedWindow>& Windows() const { return FWindows; }

private:
    std::vector<TStackedWindow> FWindows; // bottom first
};

// What a window manager says about one of its windows; each part may be missing.
struct TFrameParts {
    std::optional<TRect> Client;      // the client window on the screen
    std::optional<TRect> Decorations; // its visible frame around the client: left, top, right, bottom
    std::optional<TRect> Margins;     // invisible shadow margins the client draws itself (same order)
};

// The part of a managed window's frame that shows. Some managers keep invisible borders for resizing
// inside their frame and count only the title bar and visible edges as decorations; there the
// client and its decorations say where the window shows, not the frame. A client drawing its own
// decorations keeps invisible shadow margins inside its window.
TRect VisibleRect(const TRect& frame, const TFrameParts& parts);

// Whether the rectangle holds the point; Right and Bottom are exclusive.
constexpr bool Contains(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

constexpr bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace quop
