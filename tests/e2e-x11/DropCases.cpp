// Drops: carried above a window's top edge and let go without a throw, from near and far, the
// creature lands on that edge every time, its feet on it.

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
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

// Drops onto a wide window's top edge, each of which must land on it with its feet on the edge.
void DropOntoAWindow(const TCaseContext& context, TE2eDesktop& desktop, const TDrops& drops) {
    // Wide, so that its own hops do not take it off the window between drops.
    const xcb_window_t shelf = desktop.MakeShelf({40, 700, 1240, 900});
    const auto edge = [&] { return desktop.RectOf(desktop.FrameOf(shelf)).value_or(TRect{}).Top; };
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
}

} // namespace

void CaseDropsLandOnAWindow(const TCaseContext& context) {
    TE2eDesktop desktop;
    DropOntoAWindow(context, desktop,
                    {{5, 40, 120, 250, 400}, {420, 860}, 1, 0, "frog-dropped-on-a-window.png"});
}

// At 200 % (Xft.dpi 192, as xrdb sets it) the frog is twice as large and lands the same way.
void CaseDropsAtDoubleScale(const TCaseContext& context) {
    TE2eDesktop desktop;
    if (!Check(Run({"sh", "-c", "echo 'Xft.dpi: 192' | xrdb -nocpp -merge"}) == 0, "Xft.dpi set to 192"))
        return;
    DropOntoAWindow(context, desktop, {{40, 250}, {640}, 3, 1, "frog-at-200-percent.png"});
}

} // namespace quop::e2e
