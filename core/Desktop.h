#pragma once
// The platform operations the creature relies on. One implementation per platform, one scripted
// implementation for tests. Everything runs on the GUI thread and nothing returned is cached.

#include "core/Geometry.h"

namespace quop {

// Capacity of a class-name buffer, terminator included: names compare on at most 99 characters.
inline constexpr int ClassNameBufferSize = 100;

class TDesktop {
public:
    virtual ~TDesktop() = default;

    // Primary screen size in pixels, read anew at each call.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    // The monitors that make up the desktop, at least one; monitor 0 is the primary. A desktop of
    // one screen has just that screen, at the origin.
    virtual int MonitorCount() { return 1; }
    virtual TRect MonitorRect(int /*index*/) { return {0, 0, ScreenWidth(), ScreenHeight()}; }

    // The topmost window under a screen point (the creature's own, another creature's, a child
    // control, the desktop), or NoWindow.
    virtual THandle WindowFromPoint(TPoint point) = 0;

    // What WindowFromPoint would find if the top-level window `skipped` (with its children) were
    // not there: the window beneath it at the point.
    virtual THandle WindowFromPointBeneath(TPoint point, THandle skipped) = 0;

    // The window's outer rectangle in screen pixels; false when the handle names no window.
    virtual bool GetWindowRect(THandle window, TRect& rect) = 0;

    // Writes the class name, truncated to size - 1 characters and terminated; returns its length.
    // An empty name (0) when there is no window.
    virtual int GetClassNameA(THandle window, char* buffer, int size) = 0;

    // Pointer position in screen pixels; throws std::runtime_error when the platform cannot give it.
    virtual TPoint CursorPos() = 0;

    // Starts the named WAVE resource of the resource module playing in the background, cutting off
    // a sound still playing. Failures are not reported.
    virtual void PlaySoundA(const char* resourceName) = 0;

    // Shows (and activates) a window at its current place and size.
    virtual void ShowWindow(THandle window) = 0;

    // Opens an address with the user's default program, maximised; the result is ignored.
    virtual void ShellExecuteA(THandle owner, const char* address) = 0;
};

} // namespace quop
