#pragma once
// What the end-to-end cases of the creature window's looks read off the screen: the pixels shown,
// a window's input shape and depth, the order in which windows were shown, a backdrop of the
// test's own with a known picture, and programs (a compositor) started and stopped by the case.

#include "tests/e2e-x11/E2eDesktop.h"

#include <xcb/xcb.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace quop::e2e {

// The screen's pixels in the rectangle as 0x00RRGGBB, rows from the top.
struct TPicture {
    TRect Rect;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t At(int x, int y) const { // screen coordinates
        return Pixels[static_cast<std::size_t>((y - Rect.Top) * (Rect.Right - Rect.Left) + x - Rect.Left)];
    }
    friend bool operator==(const TPicture&, const TPicture&) = default;
};
TPicture Grab(TE2eDesktop& desktop, const TRect& rect);
// Grabs until the picture stays the same a while (a compositor has caught up), or the time is up.
TPicture GrabSteady(TE2eDesktop& desktop, const TRect& rect, std::chrono::milliseconds limit);

// Where a press reaches the window: its input region, in window coordinates.
std::vector<TRect> InputRegion(TE2eDesktop& desktop, xcb_window_t window);
std::vector<TRect> BoundingRegion(TE2eDesktop& desktop, xcb_window_t window);
bool Holds(const std::vector<TRect>& region, TPoint p);
int DepthOf(TE2eDesktop& desktop, xcb_window_t window);
// Whether a compositing manager owns the screen's _NET_WM_CM_S0.
bool CompositorRuns(TE2eDesktop& desktop);

// The windows shown on the root, in order, from the root's structure events on a connection of
// its own; started before the creature so that its first showing is seen.
class TShowings {
public:
    TShowings();
    ~TShowings();
    struct TShowing {
        xcb_window_t Window;
        TRect Rect;                              // where it was when shown
        std::vector<xcb_window_t> ShownSameRect; // windows already shown exactly there
    };
    // Reads what has come; the showings of the window so far.
    std::vector<TShowing> Of(xcb_window_t window);

private:
    void Read();
    xcb_connection_t* FConnection;
    std::map<xcb_window_t, TRect> FRects;
    std::map<xcb_window_t, bool> FShown;
    std::vector<TShowing> FShowings;
};

// A managed, undecorated window of the test's own, tiled with a picture that has no black, that
// notes presses on it.
class TBackdrop {
public:
    TBackdrop(TE2eDesktop& desktop, const TRect& rect);
    ~TBackdrop();
    // Whether a left press reached it since the last call.
    bool Pressed();

private:
    xcb_connection_t* FConnection;
    xcb_window_t FWindow;
    xcb_pixmap_t FTile;
};

// A helper program (a compositor) started by the case and ended by it.
class TProgram {
public:
    explicit TProgram(const std::vector<std::string>& argv);
    ~TProgram() { Stop(); }
    void Stop();

private:
    int FPid = -1;
};

// Stops the process until Resume (or the end of the scope): the picture stays as it is.
class TFrozen {
public:
    explicit TFrozen(int pid);
    ~TFrozen();

private:
    int FPid;
};

} // namespace quop::e2e
