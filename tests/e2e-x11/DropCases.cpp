// Drops: carried above a window's top edge and let go without a throw, from near and far, the
// creature lands on that edge every time, its feet on it.

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

// Heights of the creature's window bottom above the edge when let go.
constexpr int DropHeights[] = {5, 40, 120, 250, 400};
constexpr int DropXs[] = {420, 860};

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

// Moves the held creature so that its window's bottom is at the height, then lets go where the
// pointer is, which is no throw.
bool HoldAndLetGo(TE2eDesktop& desktop, xcb_window_t frog, int bottom) {
    // Its held pose may show a tick after the last move.
    if (!WaitForStill(desktop, frog, 3s)) return false;
    const auto pointer = desktop.Pointer();
    const auto rect = desktop.RectOf(frog);
    if (!pointer || !rect) return false;
    const int by = bottom - rect->Bottom;
    if (by != 0) {
        desktop.Xdotool({"mousemove", std::to_string(pointer->X), std::to_string(pointer->Y + by)});
        if (!WaitFor(3s, [&] { return desktop.RectOf(frog).value_or(TRect{}).Bottom == bottom; }))
            return false;
    }
    desktop.Xdotool({"mouseup", "1"});
    return true;
}

} // namespace

void CaseDropsLandOnAWindow(const TCaseContext& context) {
    TE2eDesktop desktop;
    // Wide, so that its own hops do not take it off the window between drops.
    const xcb_window_t shelf = desktop.MakeShelf({40, 700, 1240, 900});
    const auto edge = [&] { return desktop.RectOf(desktop.FrameOf(shelf)).value_or(TRect{}).Top; };
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] {
        return Seen(desktop, creature) + ", the window's top edge at " + std::to_string(edge());
    };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    if (!Check(frog.has_value(), "comes to rest on the screen bottom first", seen)) return;

    bool pictured = false;
    for (const int x : DropXs) {
        for (const int height : DropHeights) {
            const std::string drop = "let go " + std::to_string(height) +
                                     " px above the window's top edge at x " + std::to_string(x);
            WaitForLanding(desktop, *frog, edge);
            const int bottom = edge() - height;
            // Carried by the middle of its window: the pointer goes where the middle will be.
            const TRect r = desktop.RectOf(*frog).value_or(TRect{});
            if (!Check(Carry(desktop, *frog, {x, bottom - (r.Bottom - r.Top) / 2}), drop + ": it was carried",
                       seen) ||
                !Check(HoldAndLetGo(desktop, *frog, bottom), drop + ": it was held there and let go", seen)) {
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
            // Feet on the edge: the gap between the lowest visible row and the edge is 0 or 1 px.
            const int top = edge();
            const int gap = top - landing.Rect.Bottom;
            Check(gap == 0 || gap == 1, drop + ": its window's bottom is " + std::to_string(gap) +
                                            " px above the edge " + std::to_string(top) + ", not 0 or 1");
            const auto lowest = LowestVisibleRow(desktop, *frog);
            Check(lowest && (top - (*lowest + 1) == 0 || top - (*lowest + 1) == 1),
                  drop + ": its lowest visible row is " + (lowest ? std::to_string(*lowest) : "unknown") +
                      ", the edge " + std::to_string(top));
            if (!pictured) desktop.Screenshot((context.Pictures / "frog-dropped-on-a-window.png").string());
            pictured = true;
        }
    }
}

} // namespace quop::e2e
