// Drops: carried above a window's top edge and let go without a throw, from near and far, the
// creature lands on that edge every time, its feet on it.

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

// The lowest row of the window that shows anything, from its bounding shape (what the X server
// shows of it), in screen coordinates; nothing when the shape cannot be read.
std::optional<int> LowestVisibleRow(TE2eDesktop& desktop, xcb_window_t window) {
    const auto rect = desktop.RectOf(window);
    xcb_connection_t* c = desktop.Connection();
    std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> shape(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING),
                                       nullptr),
        &std::free);
    if (!rect || !shape) return std::nullopt;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(shape.get());
    int bottom = 0; // exclusive, relative to the window, clipped to it
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i)
        bottom = std::max(bottom, rects[i].y + rects[i].height);
    bottom = std::min(bottom, rect->Bottom - rect->Top);
    return rect->Top + bottom - 1;
}

// Where a drop ended: resting on the edge or the screen bottom, or nowhere in time.
struct TLanding {
    bool OnEdge = false;
    bool OnBottom = false;
    TRect Rect;
};

// Half a second without a move: under load its ticks can come more than 100 ms apart, and a frog
// in mid-hop then keeps its place between two looks as one at rest does.
TLanding WaitForLanding(TE2eDesktop& desktop, xcb_window_t frog, const std::function<int()>& edge) {
    TLanding landing;
    std::optional<TRect> last;
    int inARow = 0;
    WaitFor(20s, [&] {
        const auto rect = desktop.RectOf(frog);
        landing.Rect = rect.value_or(TRect{});
        landing.OnEdge = rect && StandsOn(desktop, frog, edge());
        landing.OnBottom = rect && StandsOn(desktop, frog, desktop.Height());
        inARow = (landing.OnEdge || landing.OnBottom) && rect == last ? inARow + 1 : 0;
        last = rect;
        return inARow >= 10;
    });
    if (inARow < 10) landing.OnEdge = landing.OnBottom = false;
    return landing;
}

// Moves the held creature so that its window's bottom is at the height (give or take what a
// scale's whole logical pixels allow), then lets go where the pointer is, which is no throw.
bool HoldAndLetGo(TE2eDesktop& desktop, xcb_window_t frog, int bottom, int slack) {
    // Its held pose may show a tick after the last move.
    if (!WaitForStill(desktop, frog, 3s)) return false;
    const auto pointer = desktop.Pointer();
    const auto rect = desktop.RectOf(frog);
    if (!pointer || !rect) return false;
    const int by = bottom - rect->Bottom;
    if (by != 0) {
        desktop.Xdotool({"mousemove", std::to_string(pointer->X), std::to_string(pointer->Y + by)});
        if (!WaitFor(3s, [&] {
                return std::abs(desktop.RectOf(frog).value_or(TRect{}).Bottom - bottom) <= slack;
            }))
            return false;
    }
    desktop.Xdotool({"mouseup", "1"});
    return true;
}

struct TDrops {
    std::vector<int> Heights;
    std::vector<int> Xs;
    int MostGap;         // between the feet and the edge
    int Slack;           // in placing the held creature
    const char* Picture; // the first landing's screenshot
};

// Wide, so that its own hops do not take it off the window between drops.
constexpr TRect WideShelf = {40, 700, 1240, 900};

// Drops onto a window whose top edge is at edge(), each of which must land on it with its feet on
// the edge.
// Then `then` runs with the frog still there.
void DropOntoAWindow(const TCaseContext& context, TE2eDesktop& desktop, const std::function<int()>& edge,
                     const TDrops& drops, const std::function<void(xcb_window_t)>& then = {}) {
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] {
        return Seen(desktop, creature) + ", the window's top edge at " + std::to_string(edge());
    };
    // First it comes up from below the screen; a leap may carry it onto the window already.
    std::optional<xcb_window_t> frog;
    WaitFor(10s, [&] { return (frog = desktop.CreatureOf(creature.Pid())).has_value(); });
    if (!Check(frog.has_value(), "its window appears", seen)) return;
    const TLanding first = WaitForLanding(desktop, *frog, edge);
    if (!Check(first.OnEdge || first.OnBottom, "comes to rest on the screen bottom or the window first",
               seen))
        return;

    bool pictured = false;
    for (const int x : drops.Xs) {
        for (const int height : drops.Heights) {
            const std::string drop = "let go " + std::to_string(height) +
                                     " px above the window's top edge at x " + std::to_string(x);
            WaitForLanding(desktop, *frog, edge);
            const int bottom = edge() - height;
            // Carried by the middle of its window: the pointer goes where the middle will be.
            const TRect r = desktop.RectOf(*frog).value_or(TRect{});
            if (!Check(Carry(desktop, *frog, {x, bottom - (r.Bottom - r.Top) / 2}), drop + ": it was carried",
                       seen) ||
                !Check(HoldAndLetGo(desktop, *frog, bottom, drops.Slack),
                       drop + ": it was held there and let go", seen)) {
                desktop.Xdotool({"mouseup", "1"});
                continue;
            }
            const TLanding landing = WaitForLanding(desktop, *frog, edge);
            if (!Check(landing.OnEdge,
                       drop + ": it came to rest " +
                           (landing.OnBottom ? "on the screen bottom" : "nowhere in time") +
                           ", not on the window",
                       seen))
                continue;
            // Feet on the edge: the gap between the lowest visible row and the edge is 0 or 1 px
            // (at a scale, one logical pixel).
            const int top = edge();
            const int gap = top - landing.Rect.Bottom;
            const std::string most = std::to_string(drops.MostGap);
            Check(gap >= 0 && gap <= drops.MostGap, drop + ": its window's bottom is " + std::to_string(gap) +
                                                        " px above the edge " + std::to_string(top) +
                                                        ", not 0 to " + most);
            const auto lowest = LowestVisibleRow(desktop, *frog);
            Check(lowest && top - (*lowest + 1) >= 0 && top - (*lowest + 1) <= drops.MostGap,
                  drop + ": its lowest visible row is " + (lowest ? std::to_string(*lowest) : "unknown") +
                      ", the edge " + std::to_string(top));
            if (!pictured) desktop.Screenshot((context.Pictures / drops.Picture).string());
            pictured = true;
        }
    }
    if (then) then(*frog);
}

// A window in a frame, as a window manager makes them.
struct TFramed {
    xcb_window_t Frame;
    xcb_window_t Client;
};

// Plays the window manager: a frame at `frame` holding a client window at `inFrame` (its size the
// frame's less the same border on the right and bottom as on the left), the client said to have
// the visible decorations `decorations` (left, top, right, bottom) and listed as the only managed
// window.
TFramed MakeFramedWindow(TE2eDesktop& desktop, TRect frame, TPoint inFrame, TRect decorations) {
    xcb_connection_t* c = desktop.Connection();
    const TFramed framed{xcb_generate_id(c), xcb_generate_id(c)};
    const std::uint32_t titleBar = 0xd0d0d0;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, framed.Frame, desktop.Root(),
                      static_cast<std::int16_t>(frame.Left), static_cast<std::int16_t>(frame.Top),
                      static_cast<std::uint16_t>(frame.Right - frame.Left),
                      static_cast<std::uint16_t>(frame.Bottom - frame.Top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &titleBar);
    const std::uint32_t inside = 0x3465a4;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, framed.Client, framed.Frame,
                      static_cast<std::int16_t>(inFrame.X), static_cast<std::int16_t>(inFrame.Y),
                      static_cast<std::uint16_t>(frame.Right - frame.Left - 2 * inFrame.X),
                      static_cast<std::uint16_t>(frame.Bottom - frame.Top - inFrame.Y - inFrame.X), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &inside);
    static constexpr char wmClass[] = "shelf\0E2eShelf";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, framed.Client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wmClass, wmClass);
    const std::uint32_t extents[4] = {
        static_cast<std::uint32_t>(decorations.Left), static_cast<std::uint32_t>(decorations.Right),
        static_cast<std::uint32_t>(decorations.Top), static_cast<std::uint32_t>(decorations.Bottom)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, framed.Client, desktop.Atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, desktop.Root(), desktop.Atom("_NET_CLIENT_LIST_STACKING"),
                        XCB_ATOM_WINDOW, 32, 1, &framed.Client);
    xcb_map_window(c, framed.Client);
    xcb_map_window(c, framed.Frame);
    xcb_flush(c);
    return framed;
}

void MoveInFrame(TE2eDesktop& desktop, xcb_window_t client, TPoint to) {
    const std::uint32_t place[2] = {static_cast<std::uint32_t>(to.X), static_cast<std::uint32_t>(to.Y)};
    xcb_configure_window(desktop.Connection(), client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(desktop.Connection());
}

} // namespace

// The top edge of the frame the window manager put around the window.
std::function<int()> FrameTop(TE2eDesktop& desktop, xcb_window_t window) {
    return [&desktop, window] { return desktop.RectOf(desktop.FrameOf(window)).value_or(TRect{}).Top; };
}

void CaseDropsLandOnAWindow(const TCaseContext& context) {
    TE2eDesktop desktop;
    const xcb_window_t shelf = desktop.MakeShelf(WideShelf);
    DropOntoAWindow(context, desktop, FrameTop(desktop, shelf),
                    {{5, 40, 120, 250, 400}, {420, 860}, 1, 0, "frog-dropped-on-a-window.png"});
}

// At 200 % (Xft.dpi 192, as xrdb sets it) the frog is twice as large and lands the same way.
void CaseDropsAtDoubleScale(const TCaseContext& context) {
    TE2eDesktop desktop;
    if (!Check(Run({"sh", "-c", "echo 'Xft.dpi: 192' | xrdb -nocpp -merge"}) == 0, "Xft.dpi set to 192"))
        return;
    const xcb_window_t shelf = desktop.MakeShelf(WideShelf);
    DropOntoAWindow(context, desktop, FrameTop(desktop, shelf),
                    {{40, 250}, {640}, 3, 1, "frog-at-200-percent.png"});
}

// With no window manager running, the case plays one that keeps invisible resize borders inside its
// frames (as GNOME's does) and names only the visible title bar as the window's decorations. The frog
// stands on the title bar, not on the frame's invisible top, and follows the window when it moves
// inside its frame.
void CaseStandsOnTheVisibleTitleBar(const TCaseContext& context) {
    TE2eDesktop desktop;
    constexpr int Border = 10;   // invisible, all around
    constexpr int TitleBar = 37; // visible, above the window
    const TPoint inFrame{Border, Border + TitleBar};
    const TFramed framed = MakeFramedWindow(desktop, WideShelf, inFrame, {0, TitleBar, 0, 0});
    int titleBarTop = WideShelf.Top + Border;
    const auto edge = [&] { return titleBarTop; };
    DropOntoAWindow(context, desktop, edge, {{40, 250}, {640}, 1, 0, "frog-on-a-visible-title-bar.png"},
                    [&](xcb_window_t frog) {
                        // The window moves down inside its frame, which stays: the frog goes with it.
                        titleBarTop += 6;
                        MoveInFrame(desktop, framed.Client, {inFrame.X, inFrame.Y + 6});
                        Check(WaitForStand(desktop, frog, edge, 10s),
                              "stands on the title bar at " + std::to_string(titleBarTop) +
                                  " after the window went 6 px down in its frame",
                              [&] { return Text(desktop.RectOf(frog).value_or(TRect{})); });
                    });
}

} // namespace quop::e2e
