#pragma once
// Whether a compositing manager draws the screen (the owner of the screen's _NET_WM_CM_Sn
// selection), and word when one starts or stops, through the XFixes extension's selection events
// on the connection the loop waits on. Backend-private: includes XCB.

#include "desktop/x11/XConnection.h"

#include <chrono>

namespace quop {

class TCompositorWatch {
public:
    explicit TCompositorWatch(TXConnection& connection) : FX(connection) {}

    // Starts listening and asks once; whether a compositor runs now. Without XFixes the answer
    // at start stays.
    bool Start();
    // Takes the event when it tells of a compositor starting or stopping; whether it did.
    bool Handle(const xcb_generic_event_t& event);
    // Whether a compositor draws the screen now. One that has just taken the screen counts only
    // after a moment: it owns the selection before it redirects the windows, and until then the
    // server shows a window's transparent pixels as black.
    bool Composites() const;

private:
    using TClock = std::chrono::steady_clock;
    TXConnection& FX;
    std::uint8_t FFirstEvent = 0;
    bool FListening = false;
    bool FOwned = false;
    TClock::time_point FOwnedSince;
};

} // namespace quop
