#pragma once
// The X desktop's monitors, read from RandR (and Xinerama) at start and again after the server
// says they changed: a laptop docked or undocked, a monitor added with xrandr.

#include "core/Geometry.h"
#include "desktop/x11/XConnection.h"

#include <xcb/xcb.h>

#include <vector>

namespace quop {

class TX11Monitors {
public:
    explicit TX11Monitors(TXConnection& connection) : FX(connection) {}

    // Asks the server to report changes on the desktop connection and reads the monitors.
    void Start();
    // An event read on the desktop connection; a change of monitors or of the screen is noted.
    void Seen(const xcb_generic_event_t& event);
    // Reads the monitors again if a change was noted since the last reading.
    void Refresh();

    // Primary first; never empty once started (the whole screen at least).
    const std::vector<TRect>& Current() const { return FMonitors; }

private:
    void Read();

    TXConnection& FX;
    std::vector<TRect> FMonitors;
    std::uint8_t FRandrEvents = 0; // first event code of RandR, 0 without it
    bool FRandr = false;
    bool FXinerama = false;
    bool FStale = true;
};

} // namespace quop
