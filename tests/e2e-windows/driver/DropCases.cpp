// Drops: held above a window's top edge and let go without a throw, from near and far, the
// creature lands on that edge every time, its feet on it.

#include "Creatures.h"
#include "Harness.h"
#include "Input.h"
#include "OwnWindow.h"

#include <algorithm>
#include <optional>
#include <string>

namespace e2e {

namespace {

// Heights of the creature's window bottom above the edge when let go, and where along the edge.
constexpr int DropHeights[] = {5, 40, 120, 250, 400};
constexpr int DropXs[] = {300, 700};

// The line the creature comes to rest on, of the two; nothing when it rests on neither in time.
// Half a second without a move: under load its ticks can come more than 100 ms apart, and a frog
// in mid-hop then keeps its place between two looks as one at rest does.
std::optional<int> LineOfRest(HWND creature, int edge, int screenBottom) {
    RECT last{};
    ULONGLONG since = 0;
    std::optional<int> line;
    WaitFor(15000, [&] {
        const RECT r = RectOf(creature);
        const ULONGLONG now = ::GetTickCount64();
        if (!::EqualRect(&r, &last)) since = now;
        last = r;
        line.reset();
        for (const int l : {edge, screenBottom})
            if (r.bottom >= l - BandAbove && r.bottom <= l + BandBelow) line = l;
        return line && now - since >= 500;
    });
    return line;
}

// The lowest row of the rectangle, above the line, where the screen shows anything but the
// desktop's background (sampled beside the rectangle, row by row); nothing when every row is bare.
std::optional<int> LowestShownRow(const RECT& r, int line) {
    HDC screen = ::GetDC(nullptr);
    std::optional<int> lowest;
    for (int y = std::min<int>(r.bottom, line) - 1; y >= r.top && !lowest; --y) {
        const COLORREF background = ::GetPixel(screen, r.left - 3, y);
        for (int x = r.left; x < r.right && !lowest; ++x)
            if (::GetPixel(screen, x, y) != background) lowest = y;
    }
    ::ReleaseDC(nullptr, screen);
    return lowest;
}

// Holds the creature resting on a line, carries it so that its window's bottom is `height` above
// the edge with its middle at x, and lets go where the pointer is, which is no throw.
bool DropFrom(HWND creature, int line, int edge, int height, int x, std::string& failure) {
    if (!Grab(creature, line)) {
        failure = "a press on it did not hold it";
        return false;
    }
    RECT r = RectOf(creature);
    const POINT to{PointerAt().x + x - CentreOf(r).x, PointerAt().y + edge - height - r.bottom};
    if (!DragTo(creature, to, failure)) return false;
    // Its held pose has bounds of its own: the last step puts the bottom exactly.
    WaitForStill(creature, 3000);
    r = RectOf(creature);
    if (r.bottom != edge - height &&
        !DragTo(creature, {PointerAt().x, PointerAt().y + edge - height - r.bottom}, failure))
        return false;
    LeftUp();
    return true;
}

void DropsLandOnTheWindowFeetOnItsEdge(const TWorld& world, TCheck& check) {
    constexpr int edge = 600;
    // Wider than the screen, so that its own hops cannot take it off the window between drops.
    TPlatform platform(world.Work + "\\idle.exe", RECT{-300, edge, 1324, 700});
    TCreatureProcess quop(world.Full);
    const auto seen = [&] {
        return quop.Seen() + ", the window's top edge at " + std::to_string(platform.Top());
    };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;
    if (!check.Expect(platform.Top() == edge, "the window to drop onto is not in place", seen)) return;

    std::optional<int> line = LineOfRest(creature, edge, world.ScreenHeight);
    bool measuredOnScreen = false;
    for (const int x : DropXs) {
        for (const int height : DropHeights) {
            const std::string drop = "let go " + std::to_string(height) +
                                     " px above the window's top edge at x " + std::to_string(x);
            if (!check.Expect(line.has_value(), drop + ": before it, it rested nowhere", seen)) return;
            std::string failure;
            if (!check.Expect(DropFrom(creature, *line, edge, height, x, failure), drop + ": " + failure,
                              seen)) {
                ReleaseLeft();
                line = LineOfRest(creature, edge, world.ScreenHeight);
                continue;
            }
            line = LineOfRest(creature, edge, world.ScreenHeight);
            if (!check.Expect(line == edge,
                              drop + ": it came to rest " +
                                  (line ? std::string("on the screen's bottom") : std::string("nowhere")) +
                                  ", not on the window",
                              seen))
                continue;
            // Feet on the edge: the window is the frog's visible bounding box, so the gap between
            // its bottom and the edge is the gap under the feet.
            const RECT r = RectOf(creature);
            const long gap = edge - r.bottom;
            check.Expect(gap == 0 || gap == 1, drop + ": its window's bottom is " + std::to_string(gap) +
                                                   " px above the edge, not 0 or 1; at " + Text(r));
            if (measuredOnScreen) continue;
            // Once from the screen's pixels, with the frame held still while they are read.
            measuredOnScreen = true;
            std::optional<int> lowest;
            RECT shown{};
            {
                THeldStill held(::GetWindowThreadProcessId(creature, nullptr));
                shown = RectOf(creature);
                lowest = LowestShownRow(shown, edge);
            }
            check.Expect(lowest && (edge - (*lowest + 1) == 0 || edge - (*lowest + 1) == 1),
                         drop + ": on the screen its lowest row is " +
                             (lowest ? std::to_string(*lowest) : std::string("not found")) + ", the edge " +
                             std::to_string(edge) + ", its window " + Text(shown));
            RequestScreenshot(world, "frog-dropped-on-window");
        }
    }
}

} // namespace

std::vector<TCase> DropCases() {
    return {
        {"drops from 5 to 400 px above a window land on its top edge, feet on it",
         DropsLandOnTheWindowFeetOnItsEdge},
    };
}

} // namespace e2e
