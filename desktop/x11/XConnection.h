#pragma once
// The process's connections to the X server, the screen, the visuals the creature can be drawn in
// (24-bit, and 32-bit with alpha where the screen has one), and the atoms the backend names.
// Backend-private: includes XCB.
//
// Two connections, so that only what needs an answer at once wakes the program between ticks:
// - the pointer connection owns the creature window and receives its pointer events and close
//   requests; the loop waits on it;
// - the desktop connection watches the root's children, receives the creature window's exposures,
//   and carries all drawing. Nobody waits on it: each tick reads what has piled up, so other
//   programs' (and other creatures') windows moving about never wake this one.

#include "desktop/linux/FrameImages.h"

#include <xcb/xcb.h>

#include <stdexcept>
#include <string>

namespace quop {

// The display cannot be opened or the connection broke.
class TDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What to throw when xcb_connect failed for $DISPLAY (null or empty: not set).
TDisplayError CannotOpenDisplay(const char* display);

struct TAtoms {
    xcb_atom_t WM_PROTOCOLS, WM_DELETE_WINDOW, WM_STATE, UTF8_STRING, _NET_WM_NAME, _NET_WM_PID,
        _NET_WM_STATE, _NET_WM_STATE_ABOVE, _NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER,
        _NET_WM_WINDOW_TYPE, _NET_WM_WINDOW_TYPE_UTILITY, _NET_CLIENT_LIST_STACKING, _GTK_FRAME_EXTENTS,
        _NET_FRAME_EXTENTS, _XSETTINGS_SETTINGS, XSettingsOwner, CompositorOwner;
};

// A visual to draw the creature in, with what a window and a pixmap of it need.
struct TDrawingVisual {
    xcb_visualid_t Visual = 0;
    std::uint8_t Depth = 0;
    xcb_colormap_t Colormap = 0;
    TPixelLayout Layout;
};

class TXConnection {
public:
    // Opens $DISPLAY; throws TDisplayError when that fails or the screen has no 24-bit true-colour
    // visual.
    TXConnection();
    ~TXConnection();
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    xcb_connection_t* Get() const { return FConnection; }
    xcb_connection_t* Desktop() const { return FDesktop; }
    const xcb_screen_t& Screen() const { return *FScreen; }
    xcb_window_t Root() const { return FScreen->root; }
    int FileDescriptor() const { return xcb_get_file_descriptor(FConnection); }

    // The 24-bit visual, shaped to the art where nothing composites the screen; the 32-bit one with
    // alpha for a screen a compositing manager draws (only when HasAlphaVisual).
    const TDrawingVisual& Drawing(bool alpha) const { return alpha && HasAlphaVisual() ? FAlpha : FOpaque; }
    bool HasAlphaVisual() const { return FAlpha.Depth == 32; }
    const TAtoms& Atoms() const { return FAtoms; }

    // The root's size, kept current from its configure events.
    int RootWidth() const { return FRootWidth; }
    int RootHeight() const { return FRootHeight; }
    void RootResized(int width, int height) {
        FRootWidth = width;
        FRootHeight = height;
    }

    // Sends what is buffered on both; throws TDisplayError once a connection has broken (the server
    // ended, the session was left), naming the display.
    void Flush();
    void ThrowIfBroken() const;
    // Waits until the server has handled everything sent on the pointer connection, so the desktop
    // connection may use what it made.
    void SyncPointerConnection();

private:
    std::string FDisplayName; // as the user named it, for messages
    void ChooseVisual();
    void ChooseAlphaVisual();
    xcb_colormap_t ColormapFor(xcb_visualid_t visual);
    void InternAtoms(int screenNumber);

    xcb_connection_t* FConnection = nullptr;
    xcb_connection_t* FDesktop = nullptr;
    const xcb_screen_t* FScreen = nullptr;
    TDrawingVisual FOpaque;
    TDrawingVisual FAlpha;
    TAtoms FAtoms{};
    int FRootWidth = 0;
    int FRootHeight = 0;
};

} // namespace quop
