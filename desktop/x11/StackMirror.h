#pragma once
// The desktop's top-level windows as the window queries of a tick see them: stacking order, outer
// rectangles (the window manager's frame included), visibility and class names.
//
// Kept current from the root's structure events on the desktop connection, which nobody waits on:
// each tick reads what has piled up since the last one. The server is asked (pipelined: all
// requests out, then all replies) only about windows that are new or changed their class, so a
// tick on a quiet desktop costs no round trip at all.

#include "desktop/linux/WindowStack.h"
#include "desktop/x11/TopLevels.h"
#include "desktop/x11/XConnection.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quop {

class TStackMirror {
public:
    explicit TStackMirror(TXConnection& connection) : FX(connection) {}

    // Starts watching the root and reads the tree as it is.
    void Start();
    // The creature's own window: its rectangle is always the creature's current bounds, and its
    // exposures go to onExpose (with the sequence number of the request after which they happened).
    void Watch(THandle own, std::function<TRect()> ownBounds, std::function<void(std::uint32_t)> onExpose);

    // Reads the events that have piled up and asks about new windows; once a tick. Every event read
    // is shown to `seen` first, for the others that follow the desktop.
    void Sync();
    void OnEvent(std::function<void(const xcb_generic_event_t&)> seen) { FSeen = std::move(seen); }
    // The windows as of the last Sync.
    const TWindowStack& Current();

    std::uint64_t RoundTrips() const { return FRoundTrips; }

private:
    struct TClient {
        xcb_window_t TopLevel = XCB_WINDOW_NONE; // its frame, or itself when not reparented
        xcb_window_t Climb = XCB_WINDOW_NONE;    // while its frame is being found: the window reached
        bool TooDeep = false;
        bool Stale = true; // class and extents to be read
        std::string Class;
        bool HasGtkExtents = false;
        TRect GtkExtents; // invisible shadow margins: left, top, right, bottom
        bool HasFrameExtents = false;
        TRect FrameExtents;     // the manager's visible decorations: left, top, right, bottom
        bool PlaceStale = true; // where it lies in its frame, to be read
        std::optional<TRect> InFrame;
    };

    void Apply(const xcb_generic_event_t& event);
    void ReadTree();
    void FetchTopLevels();
    void FetchClientList();
    void FetchClients();
    void FindFrames();
    void FetchPlaces();
    void Compose();

    TXConnection& FX;
    TTopLevels FTopLevels;
    std::unordered_map<xcb_window_t, TClient> FClients;
    std::vector<xcb_window_t> FClientList;
    bool FManaged = false; // a window manager publishes its client list
    bool FClientListStale = true;
    bool FStackStale = true;
    std::uint32_t FIgnoreBefore = 0; // events older than the tree read at start

    THandle FOwn = NoWindow;
    TRect FOwnBounds;
    std::function<TRect()> FOwnBoundsNow;
    std::function<void(std::uint32_t)> FOnExpose;
    std::function<void(const xcb_generic_event_t&)> FSeen;

    TWindowStack FStack;
    std::uint64_t FRoundTrips = 0;
    const std::string FNoClass;
};

} // namespace quop
